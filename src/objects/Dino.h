// The plain dino (DINO): a trapped creature the player frees with an area
// effect or by cutting it off. Drawn by its skeleton ("idle1", fidget
// "idle2" every 3 s, "break" when freed). Pooled as "DINO".
#pragma once

#include <string>

#include "objects/DinoObject.h"

namespace hexpop {

class Dino : public DinoObject {
public:
    explicit Dino(Scene& scene, std::string name = "DINO");
};

}  // namespace hexpop
