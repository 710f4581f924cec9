// The +5 bubble (BUBBLE_ADD_5_MOVE): as the +3 bubble, with five moves and
// a "+5" icon. Pooled as "BUBBLE_ADD_5_MOVE".
#pragma once

#include <string>

#include "objects/BoardObject.h"

namespace hexpop {

class BubbleAdd5Move : public BoardObject {
public:
    explicit BubbleAdd5Move(Scene& scene, std::string name = "BUBBLE_ADD_5_MOVE");

    void Init() override;
    // Hides the bubble and its icon, both shown again after `delay`.
    void DelayAppear(float delay, OBJECT_COLOR rootColor) override;
    // The icon is drawn at the bubble's order.
    void SetOrder(int32_t order) override;
    void UpdateSprite() override;
    // Popped above the shooter: +5 moves at once, without display.
    void EffectBeforeExplode() override;
    void EffectExplode() override;

    Sprite m_IconSprite;

private:
    // The moves were changed by this pop, so its icon is owed to the
    // counter. A pop that skipped EffectBeforeExplode (a ruby flying to
    // the panel) changed nothing and sends no icon.
    bool m_MovesGiven = false;
};

}  // namespace hexpop
