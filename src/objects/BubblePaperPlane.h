// The paper-plane bubble (BUBBLE_PLANE), made by a pre-game booster: a
// coloured bubble that matches like a plain one; when the board destroys
// it, its area effect sends fire-flies at objects in view. Pooled as
// "BUBBLE_PLANE".
#pragma once

#include <string>

#include "objects/IconBubble.h"

namespace hexpop {

class BubblePaperPlane : public IconBubble {
public:
    explicit BubblePaperPlane(Scene& scene, std::string name = "BUBBLE_PLANE");

    void EffectExplode() override;
};

}  // namespace hexpop
