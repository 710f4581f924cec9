// The paper-plane bubble (BUBBLE_PLANE), made by a pre-game booster: a
// coloured bubble that matches like a plain one; when the board destroys
// it, its area effect sends fire-flies at objects in view. Pooled as "BUBBLE_PLANE".
#pragma once

#include <string>

#include "objects/BoardObject.h"

namespace hexpop {

class BubblePaperPlane : public BoardObject {
public:
    explicit BubblePaperPlane(Scene& scene, std::string name = "BUBBLE_PLANE");

    void Init() override;
    // Hides the bubble and its icon, both shown again after `delay`.
    void DelayAppear(float delay, OBJECT_COLOR rootColor) override;
    // The icon is drawn at the bubble's order.
    void SetOrder(int32_t order) override;
    void UpdateSprite() override;
    void EffectExplode() override;

    Sprite m_IconSprite;
};

}  // namespace hexpop
