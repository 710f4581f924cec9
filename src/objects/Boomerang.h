// The boomerang (BOOMERANG), which exists only as a landed shot: the board
// clears the column above it when it fires; one that did not fire stays as
// a colourless object that explodes or falls. Pooled as "BOOMERANG".
#pragma once

#include <string>

#include "objects/BoardObject.h"

namespace hexpop {

class Boomerang : public BoardObject {
public:
    explicit Boomerang(Scene& scene, std::string name = "BOOMERANG");

    void Init() override;
    void UpdateSprite() override;
    // No sound; EXPLOSIVE at the object.
    void EffectExplode() override;
};

}  // namespace hexpop
