// The tree bubble (BUBBLE_TREE): a coloured bubble that turns into a plain
// bubble of its colour on the first hit (the board swaps it) and pops with
// the moss sound. Pooled as "BUBBLE_TREE".
#pragma once

#include <string>

#include "objects/IconBubble.h"

namespace hexpop {

class BubbleTree : public IconBubble {
public:
    explicit BubbleTree(Scene& scene, std::string name = "BUBBLE_TREE");

    void EffectExplode() override;
    // Replaced by a plain bubble: the same sound and effect as a pop.
    void EffectDespawn() override;
};

}  // namespace hexpop
