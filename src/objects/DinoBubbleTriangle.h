// The triangle dino bubble (DINO_BUBBLE_TRIANGLE): one dino covering its
// cell and the two cells below, freed once like DINO_BUBBLE. A second
// collider covers the two lower cells. It never shakes, and its idle cycle
// keeps running through the break ("Break" once). Pooled as
// "DINO_BUBBLE_TRIANGLE".
#pragma once

#include <string>

#include "objects/BoardObject.h"
#include "objects/DinoParts.h"
#include "platform/Vec.h"

namespace hexpop {

class Collider2D;

class DinoBubbleTriangle : public BoardObject {
public:
    // Second collider: centred between the two cells below the anchor and
    // reaching over both.
    static constexpr Vec2 kSubColliderOffset{0, -0.56f};
    static constexpr float kSubColliderRadius = 0.95f;

    explicit DinoBubbleTriangle(Scene& scene, std::string name = "DINO_BUBBLE_TRIANGLE");

    void Init() override;
    void UpdateSprite() override;
    // Turns the second collider off, hides the warning, MouseBreak, "Break"
    // once; the idle cycle goes on.
    void EffectExplode() override;
    void ShowWarningThunderCloud() override;
    void HideWarningThunderCloud() override;
    void HideSubCollier() override;

    bool WarningShown() const { return m_Parts.WarningShown(); }

    DinoParts m_Parts;
    Collider2D* m_SubCollider = nullptr;
};

}  // namespace hexpop
