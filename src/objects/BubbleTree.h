// The tree bubble (BUBBLE_TREE): a coloured bubble that turns into a plain
// bubble of its colour on the first hit (the board swaps it) and pops with
// the moss sound. Pooled as "BUBBLE_TREE".
#pragma once

#include <string>

#include "objects/BoardObject.h"

namespace hexpop {

class BubbleTree : public BoardObject {
public:
    explicit BubbleTree(Scene& scene, std::string name = "BUBBLE_TREE");

    void Init() override;
    // Hides the bubble and its icon, both shown again after `delay`.
    void DelayAppear(float delay, OBJECT_COLOR rootColor) override;
    // The icon is drawn at the bubble's order.
    void SetOrder(int32_t order) override;
    void UpdateSprite() override;
    void EffectExplode() override;
    // Replaced by a plain bubble: the same sound and effect as a pop.
    void EffectDespawn() override;

    Sprite m_IconSprite;
};

}  // namespace hexpop
