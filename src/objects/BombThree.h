// The small bomb (BOMB_THREE): when it goes the board clears the cells
// within one step of it. The object shows the bomb and its explosion.
// Pooled as "BOMB_THREE".
#pragma once

#include <string>

#include "objects/BoardObject.h"

namespace hexpop {

class BombThree : public BoardObject {
public:
    explicit BombThree(Scene& scene, std::string name = "BOMB_THREE");

    void Init() override;
    void UpdateSprite() override;
    // Bomb and BOMB_THREE_EXPLODE at the object.
    void EffectExplode() override;
};

}  // namespace hexpop
