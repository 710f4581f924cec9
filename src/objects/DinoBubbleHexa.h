// The big dino bubble (DINO_BUBBLE_HEXA): one dino covering its cell and
// the six around it, freed once by a landing shot next to any of its cells,
// an area effect or being cut off. A second collider covers the ring of
// neighbours. It never shakes, and its idle cycle keeps running through
// the break. Pooled as "DINO_BUBBLE_HEXA".
#pragma once

#include <string>

#include "objects/BoardObject.h"
#include "objects/DinoParts.h"

namespace hexpop {

class Collider2D;

class DinoBubbleHexa : public BoardObject {
public:
    // Radius of the second collider, centred on the anchor cell: it reaches
    // the far side of the six neighbouring cells.
    static constexpr float kSubColliderRadius = 1.47f;

    explicit DinoBubbleHexa(Scene& scene, std::string name = "DINO_BUBBLE_HEXA");

    void Init() override;
    void UpdateSprite() override;
    // Hides the warning, MouseBreak, "break" once; the idle cycle goes on.
    void EffectExplode() override;
    void ShowWarningThunderCloud() override;
    void HideWarningThunderCloud() override;
    void HideSubCollier() override;

    bool WarningShown() const { return m_Parts.WarningShown(); }

    DinoParts m_Parts;
    Collider2D* m_SubCollider = nullptr;
};

}  // namespace hexpop
