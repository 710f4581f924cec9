// The dino in a bubble (DINO_BUBBLE): freed also by a shot coming to rest
// next to it, besides area effects and being cut off. Drawn by its
// skeleton ("idle1", fidget "idle2" every 3 s, "break" when freed).
// Pooled as "DINO_BUBBLE".
#pragma once

#include <string>

#include "objects/DinoObject.h"

namespace hexpop {

class DinoBubble : public DinoObject {
public:
    explicit DinoBubble(Scene& scene, std::string name = "DINO_BUBBLE");
};

}  // namespace hexpop
