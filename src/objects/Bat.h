// The bat (BAT): eats plain shot bubbles that come to rest next to it. The
// board hits it once per bubble eaten (TakeDamage, then UpdateSprite) and
// sends it off with FlyAway when it has no hit points left. An area effect
// sends it off too (Explode); a bat that is cut off falls like any object.
// Pooled as "BAT".
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "objects/BoardObject.h"
#include "objects/KindTraits.h"

namespace hexpop {

class Bat : public BoardObject, public HasHitPoints, public FliesAway {
public:
    static constexpr int32_t kFullHitPoints = 3;

    explicit Bat(Scene& scene, std::string name = "BAT");

    void Init() override;
    // At the end of the frame: full hit points show m_Sprites[0] at once;
    // 2 show m_Sprites[1] and fewer m_Sprites[2], each 0.2 s later.
    void UpdateSprite() override;
    // What flying off shows: sound Bomb and TORPEDO_EXPLODE at the bat.
    void EffectExplode() override;
    // Flies away at once whatever the delay; ignored once leaving.
    void Explode(float delay) override;

    // One bubble eaten. The board updates the picture itself afterwards.
    void TakeDamage() override;
    int32_t HitPoints() const override { return m_HP; }

    // Leaves the board: stops its sequences and tweens, and 0.2 s later
    // shows EffectExplode and returns to its pool. No score, no report to
    // the targets. Ignored once the bat is leaving.
    void FlyAway() override;

    // Pictures for 3 hit points, 2 hit points, 1 or 0 hit points.
    std::array<std::string, 3> m_Sprites{"kind_BAT_3", "kind_BAT_2", "kind_BAT_1"};
    int32_t m_HP = kFullHitPoints;

private:
    Sequence coUpdateSprite();
    Sequence coFlyAway();
};

}  // namespace hexpop
