// The colourless bubble (BUBBLE_NO_COLOR): never matches and reacts to
// nothing next to it; area effects and falling remove it. A rainbow leaves
// it alone. Pooled as "BUBBLE_NO_COLOR".
#pragma once

#include <string>

#include "objects/BoardObject.h"

namespace hexpop {

class BubbleNoColor : public BoardObject {
public:
    explicit BubbleNoColor(Scene& scene, std::string name = "BUBBLE_NO_COLOR");

    void Init() override;
    void UpdateSprite() override;
    // BubblePop and EXPLOSIVE at the object.
    void EffectExplode() override;
};

}  // namespace hexpop
