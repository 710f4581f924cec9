// The magnet bubble (BUBBLE_MAGNET): a coloured bubble that matches like a
// plain one; the board counts the magnets popped in a shot and attaches
// new bubbles for them. Its icon stays visible while a swap makes it
// appear. Pooled as "BUBBLE_MAGNET".
#pragma once

#include <string>

#include "objects/BoardObject.h"

namespace hexpop {

class BubbleMagnet : public BoardObject {
public:
    explicit BubbleMagnet(Scene& scene, std::string name = "BUBBLE_MAGNET");

    void Init() override;
    // The icon is drawn at the bubble's order.
    void SetOrder(int32_t order) override;
    void UpdateSprite() override;
    void EffectExplode() override;

    Sprite m_IconSprite;
};

}  // namespace hexpop
