// The big bomb (BOMB_FIVE): when it goes the board clears the cells within
// two steps of it. The object shows the bomb and its explosion.
// Pooled as "BOMB_FIVE" and, for landed shots, as "BOMB_FIVE_BP": an instance
// built under the name "BOMB_FIVE_BP" shows the shot's picture, while the
// object always carries kind BOMB_FIVE.
#pragma once

#include <string>

#include "objects/BoardObject.h"

namespace hexpop {

class BombFive : public BoardObject {
public:
    explicit BombFive(Scene& scene, std::string name = "BOMB_FIVE");

    void Init() override;
    void UpdateSprite() override;
    // Bomb and BOMB_FIVE_EXPLODE at the object.
    void EffectExplode() override;

private:
    const char* m_Picture;
};

}  // namespace hexpop
