// The triangle dino bubble (DINO_BUBBLE_TRIANGLE): one dino covering its
// cell and the two cells below; its second collider covers those two and
// goes off with the break ("Break" once). Pooled as
// "DINO_BUBBLE_TRIANGLE".
#pragma once

#include <string>

#include "objects/MultiCellDino.h"

namespace hexpop {

class DinoBubbleTriangle : public MultiCellDino {
public:
    explicit DinoBubbleTriangle(Scene& scene, std::string name = "DINO_BUBBLE_TRIANGLE");
};

}  // namespace hexpop
