// A stone (STONE): colourless, reacts to nothing next to it. Only an area
// effect or being cut off removes it; a rainbow turns it into a bubble and
// a thunder cloud cannot spread onto it. Pooled as "STONE".
#pragma once

#include <string>

#include "objects/BoardObject.h"

namespace hexpop {

class Stone : public BoardObject {
public:
    explicit Stone(Scene& scene, std::string name = "STONE");

    void Init() override;
    void UpdateSprite() override;
    // No sound; STONE_EXPLODE at the object.
    void EffectExplode() override;
};

}  // namespace hexpop
