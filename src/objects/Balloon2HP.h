// The balloon with two hit points (BALLOON_2HP), drawn by its animation
// player. Only matches hurt it: each shot whose destroyed group touches it
// takes one hit point, and the board pops it at 0; an area effect pops it
// whatever its hit points. Outside the rotating mode it is an anchor like
// the plain balloon. Pooled as "BALLOON_2HP".
#pragma once

#include <cstdint>
#include <string>

#include "objects/KindTraits.h"
#include "objects/SkeletonObject.h"

namespace hexpop {

class Balloon2HP : public SkeletonObject, public HasHitPoints {
public:
    static constexpr int32_t kFullHitPoints = 2;

    explicit Balloon2HP(Scene& scene, std::string name = "BALLOON_2HP");

    void Init() override;
    // At the end of the frame: "idle" looping with 2 hit points, "broke"
    // looping with 1; other values change nothing.
    void UpdateSprite() override;
    // Sound Diamond and BALLOON_2HP_EXPLODE at the balloon.
    void EffectExplode() override;

    // One hit point less, with sound Diamond and BALLOON_2HP_EXPLODE2.
    void TakeDamage() override;
    int32_t HitPoints() const override { return m_HP; }

    int32_t m_HP = kFullHitPoints;

private:
    Sequence coUpdateSprite();
};

}  // namespace hexpop
