/*
 * Leaves the flight to PickupFlight and adds the arrival: Setup clears the end type, the sender
 * then sets it, and OnArrive acts on it.
 */
#include "objects/EnergyDot.h"

#include "objects/ObjectField.h"
#include "objects/TargetsPanel.h"

namespace hexpop {

EnergyDot::EnergyDot(Scene& scene, EFFECT_ID id) : PickupFlight(scene, id) {}

void EnergyDot::Setup(OBJECT_COLOR color, Vec3 spawnPos, float speed, float acceleration) {
    SetupFlight(color, spawnPos, speed, acceleration);
    m_EndType = ENERY_DOT_END::NONE;
}

// Without a current targets panel the burst still shows, but no move is added.
void EnergyDot::OnArrive() {
    if (m_EndType != ENERY_DOT_END::ADD_MOVE) return;
    Effect::Spawn(EFFECT_ID::EXPLOSIVE, Position());
    if (TargetsPanel* panel = ObjectField::CurrentTargets()) panel->AddMoves(1);
}

}  // namespace hexpop
