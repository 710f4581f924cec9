// The hexa bubble (BUBBLE_HEXA): a seven-cell bubble, its anchor and the six
// cells around it, with two hit points. It loses one per shot that comes to
// rest next to any of its cells and one per cell an area effect covers; the
// board destroys it at 0 and clears its whole footprint. Nearby landings do
// not shake it. Pooled as "BUBBLE_HEXA".
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "objects/BoardObject.h"
#include "objects/KindTraits.h"

namespace hexpop {

class BubbleHexa : public BoardObject, public HasHitPoints {
public:
    static constexpr int32_t kFullHitPoints = 2;

    explicit BubbleHexa(Scene& scene, std::string name = "BUBBLE_HEXA");

    // Base reset, full hit points, m_SubCollider enabled.
    void Init() override;
    // m_Sprites[0] with 2 hit points, m_Sprites[1] with 1; other values
    // change nothing.
    void UpdateSprite() override;
    // Sound BubblePop and BUBBLE_HEXA_EXPLODE at the object.
    void EffectExplode() override;
    // The object is leaving: a shot no longer meets the rest of it.
    void HideSubCollier() override;

    // One hit point less, with sound BubblePop.
    void TakeDamage() override;
    int32_t HitPoints() const override { return m_HP; }

    // Pictures for 2 and for 1 hit point.
    std::array<std::string, 2> m_Sprites{"kind_BUBBLE_HEXA", "kind_BUBBLE_HEXA_1"};
    // Second collider, on the layer "Bubble", over the rest of the
    // footprint; m_Collider covers the anchor.
    Collider2D* m_SubCollider = nullptr;
    int32_t m_HP = kFullHitPoints;
};

}  // namespace hexpop
