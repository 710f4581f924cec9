// Base of the multi-cell bubbles (BUBBLE_HEXA, BUBBLE_TRIANGLE): one
// colourless bubble over its anchor and the cells of its footprint, with
// two hit points. It loses one per shot that comes to rest next to any of
// its cells and one per cell an area effect covers; the board destroys it
// at 0 and clears its whole footprint. Nearby landings do not shake the
// hexa. A second collider covers the rest of the footprint.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/Enums.h"
#include "objects/BoardObject.h"
#include "objects/KindTraits.h"
#include "objects/SubCollider.h"

namespace hexpop {

class MultiCellBubble : public BoardObject, public HasHitPoints {
public:
    static constexpr int32_t kFullHitPoints = 2;

    // Base reset, full hit points, m_SubCollider enabled.
    void Init() override;
    // m_Sprites[0] with 2 hit points, m_Sprites[1] with 1; other values
    // change nothing.
    void UpdateSprite() override;
    // Sound BubblePop and the kind's burst at the object.
    void EffectExplode() override;
    // The object is leaving: a shot no longer meets the rest of it.
    void HideSubCollier() override;

    // One hit point less, with sound BubblePop.
    void TakeDamage() override;
    int32_t HitPoints() const override { return m_HP; }

    // Pictures for 2 and for 1 hit point.
    std::array<std::string, 2> m_Sprites;
    Collider2D* m_SubCollider = nullptr;
    int32_t m_HP = kFullHitPoints;

    // How a kind differs: its pictures, its burst and its second collider.
    struct Look {
        const char* full;
        const char* damaged;
        EFFECT_ID burst;
        SubColliderShape sub;
    };

protected:
    MultiCellBubble(Scene& scene, std::string name, const Look& look);

private:
    EFFECT_ID m_Burst;
};

}  // namespace hexpop
