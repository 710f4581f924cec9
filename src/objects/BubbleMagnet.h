// The magnet bubble (BUBBLE_MAGNET): a coloured bubble that matches like a
// plain one; the board counts the magnets popped in a shot and attaches
// new bubbles for them. Its icon stays visible while a swap makes it
// appear. Pooled as "BUBBLE_MAGNET".
#pragma once

#include <string>

#include "objects/IconBubble.h"

namespace hexpop {

class BubbleMagnet : public IconBubble {
public:
    explicit BubbleMagnet(Scene& scene, std::string name = "BUBBLE_MAGNET");

    // Only the bubble waits for `delay`; the icon stays.
    void DelayAppear(float delay, OBJECT_COLOR rootColor) override;
    void EffectExplode() override;
};

}  // namespace hexpop
