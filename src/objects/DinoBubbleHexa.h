// The big dino bubble (DINO_BUBBLE_HEXA): one dino covering its cell and
// the six around it. Its break ("break" once) leaves the second collider
// as it is. Pooled as "DINO_BUBBLE_HEXA".
#pragma once

#include <string>

#include "objects/MultiCellDino.h"

namespace hexpop {

class DinoBubbleHexa : public MultiCellDino {
public:
    explicit DinoBubbleHexa(Scene& scene, std::string name = "DINO_BUBBLE_HEXA");
};

}  // namespace hexpop
