/*
 * Flies a move icon to the counter and updates the number shown there on arrival. GiveMoves
 * changes the moves without display, and Launch sends the icon whose OnArrive shows a change. The
 * two are linked only by the caller, so the end type given to Launch must stand for the same
 * number of moves, or display and moves drift apart.
 */
#include "objects/BubbleConsumeMoveFly.h"

#include <cstddef>

#include "core/DebugLog.h"
#include "objects/ObjectField.h"
#include "objects/TargetsPanel.h"
#include "platform/SimplePool.h"

namespace hexpop {
namespace {

constexpr float kIconSpeed = 1;
constexpr float kIconAcceleration = 5;
constexpr float kIconFlight = 2;
constexpr float kHighAboveGun = 1.2f;

TargetsPanel* Panel() { return ObjectField::CurrentTargets(); }

}  // namespace

BubbleConsumeMoveFly::BubbleConsumeMoveFly(Scene& scene) : PickupFlight(scene, EFFECT_ID::BUBBLE_CONSUME_MOVE_FLY) {}

void BubbleConsumeMoveFly::Setup(OBJECT_COLOR color, Vec3 spawnPos, int32_t iconType, float speed, float acceleration) {
    SetupFlight(color, spawnPos, speed, acceleration);
    // With the three default pictures, types 0 to 2 are valid; -1 or 3 leaves the picture empty.
    const bool known = iconType >= 0 && static_cast<std::size_t>(iconType) < m_IconSprites.size();
    m_IconPicture = known ? m_IconSprites[static_cast<std::size_t>(iconType)] : std::string();
    // Drops the end type of a reused icon's previous flight; MovesShown turns -1 into 0, so
    // nothing is shown.
    m_EndType = -1;
}

int32_t BubbleConsumeMoveFly::MovesShown(int32_t endType) {
    switch (endType) {
        case 0: return -3;
        case 1: return 3;
        case 2: return 5;
        default: return 0;
    }
}

BubbleConsumeMoveFly* BubbleConsumeMoveFly::Launch(Vec3 from, OBJECT_COLOR color, int32_t iconType, int32_t endType) {
    TargetsPanel* panel = Panel();
    Effect* effect = Effect::Spawn(EFFECT_ID::BUBBLE_CONSUME_MOVE_FLY, from);
    auto* icon = dynamic_cast<BubbleConsumeMoveFly*>(effect);
    // The cast yields null both for a failed spawn and for an effect of another type; only the
    // latter has to go back to its pool.
    if (!icon) {
        if (effect) {
            DebugLog::LogError("BubbleConsumeMoveFly: pool BUBBLE_CONSUME_MOVE_FLY holds no move icons");
            SimplePool::Despawn(effect);
        }
        if (panel && MovesShown(endType) != 0) panel->AddMovesDisplay(MovesShown(endType));
        return nullptr;
    }
    icon->Setup(color, from, iconType, kIconSpeed, kIconAcceleration);
    // Must follow Setup, which resets the end type, and precede StartMove, so that it is in place
    // whenever the icon arrives.
    icon->m_EndType = endType;
    icon->StartMove(panel ? panel->MovesCounter() : nullptr, kIconFlight);
    return icon;
}

bool BubbleConsumeMoveFly::IsHighEnough(Vec3 at) {
    const ObjectField* field = ObjectField::Current();
    const Node* shooter = field ? field->Shooter() : nullptr;
    // The comparison is strict: with the shooter at y = -4, a bubble at -2.8 does not count but
    // one at -2.5 does.
    return !shooter || at.y > shooter->Position().y + kHighAboveGun;
}

bool BubbleConsumeMoveFly::GiveMoves(Vec3 at, int32_t moves) {
    if (!IsHighEnough(at)) return false;
    if (TargetsPanel* panel = Panel()) panel->AddMovesNoDisplay(moves);
    return true;
}

void BubbleConsumeMoveFly::OnArrive() {
    Effect::Spawn(EFFECT_ID::EXPLOSIVE, Position());
    const int32_t shown = MovesShown(m_EndType);
    if (TargetsPanel* panel = Panel(); panel && shown != 0) panel->AddMovesDisplay(shown);
}

}  // namespace hexpop
