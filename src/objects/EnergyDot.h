// An energy dot: a small coloured pickup that flies from where a booster or
// a character sends it to a fixed point on screen. A dot of end type
// ADD_MOVE adds one move when it arrives; with the other end types it only
// arrives and its sender acts. Pooled as "ENERGY_DOT" and "ENERGY_DOT_2"
// (the same class under both effect ids).
#pragma once

#include "objects/PickupFlight.h"

namespace hexpop {

class EnergyDot : public PickupFlight {
public:
    explicit EnergyDot(Scene& scene, EFFECT_ID id = EFFECT_ID::ENERGY_DOT);

    // Places the dot at `spawnPos` with the look of `color`. The end type
    // is cleared: the sender sets it after this.
    void Setup(OBJECT_COLOR color, Vec3 spawnPos, float speed, float acceleration);

    ENERY_DOT_END m_EndType = ENERY_DOT_END::NONE;

protected:
    void OnArrive() override;
};

}  // namespace hexpop
