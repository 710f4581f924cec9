// The fire-fly bubble (FIRE_FLY_BUBBLE): when it goes the board sends up to
// three fire-flies at random objects in view. Pooled as "FIRE_FLY_BUBBLE".
#pragma once

#include <string>

#include "objects/BoardObject.h"

namespace hexpop {

class FireFlyBubble : public BoardObject {
public:
    explicit FireFlyBubble(Scene& scene, std::string name = "FIRE_FLY_BUBBLE");

    void Init() override;
    void UpdateSprite() override;
    // BubblePop and EXPLOSIVE at the object.
    void EffectExplode() override;
};

}  // namespace hexpop
