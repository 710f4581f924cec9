// The black hole (BLACK_HOLE): the board lets it swallow a plain shot bubble
// that made no group (BoardObject::BlackHoleEat); the hole itself is not
// harmed. Area effects destroy it; it falls when cut off. Pooled as
// "BLACK_HOLE".
#pragma once

#include <string>

#include "objects/BoardObject.h"

namespace hexpop {

class BlackHole : public BoardObject {
public:
    explicit BlackHole(Scene& scene, std::string name = "BLACK_HOLE");

    void Init() override;
    void UpdateSprite() override;
    // BubblePop and BLACK_HOLE_EXPLODE at the object.
    void EffectExplode() override;
};

}  // namespace hexpop
