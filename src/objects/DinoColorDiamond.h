// The diamond colour dino (DINO_COLOR_DIAMOND): a colourless dino that
// counts for the DINO_COLOR target. An area effect or being cut off frees
// it; a match next to it has the board replace it with a DINO_COLOR of the
// match's colour, with the diamond's sparkle. Drawn by its skeleton
// ("Idle1", fidget "Idle2" every 4 s, "break" when freed). Pooled as
// "DINO_COLOR_DIAMOND".
#pragma once

#include <string>

#include "objects/DinoObject.h"

namespace hexpop {

class DinoColorDiamond : public DinoObject {
public:
    explicit DinoColorDiamond(Scene& scene, std::string name = "DINO_COLOR_DIAMOND");

    // Diamond and DIAMOND_EXPLODE where it stood.
    void EffectDespawn() override;
};

}  // namespace hexpop
