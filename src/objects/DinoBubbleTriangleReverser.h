// The upside-down triangle dino bubble (DINO_BUBBLE_TRIANGLE_REVERSER): one
// dino covering its cell and the two cells above, freed once like
// DINO_BUBBLE; when cut off the board explodes it instead of letting it
// fall. A second collider covers the two upper cells. It never shakes, and
// its idle cycle keeps running through the break ("Break" looping). Pooled
// as "DINO_BUBBLE_TRIANGLE_REVERSER".
#pragma once

#include <string>

#include "objects/BoardObject.h"
#include "objects/DinoParts.h"
#include "platform/Vec.h"

namespace hexpop {

class Collider2D;

class DinoBubbleTriangleReverser : public BoardObject {
public:
    // Second collider: centred between the two cells above the anchor and
    // reaching over both.
    static constexpr Vec2 kSubColliderOffset{0, 0.56f};
    static constexpr float kSubColliderRadius = 0.95f;

    explicit DinoBubbleTriangleReverser(Scene& scene, std::string name = "DINO_BUBBLE_TRIANGLE_REVERSER");

    void Init() override;
    void UpdateSprite() override;
    // Turns the second collider off, hides the warning, MouseBreak, "Break"
    // looping; the idle cycle goes on.
    void EffectExplode() override;
    void ShowWarningThunderCloud() override;
    void HideWarningThunderCloud() override;
    void HideSubCollier() override;

    bool WarningShown() const { return m_Parts.WarningShown(); }

    DinoParts m_Parts;
    Collider2D* m_SubCollider = nullptr;
};

}  // namespace hexpop
