// The upside-down triangle dino bubble (DINO_BUBBLE_TRIANGLE_REVERSER): one
// dino covering its cell and the two cells above; when cut off the board
// explodes it instead of letting it fall. Its second collider covers the
// two upper cells and goes off with the break ("Break" looping). Pooled as
// "DINO_BUBBLE_TRIANGLE_REVERSER".
#pragma once

#include <string>

#include "objects/MultiCellDino.h"

namespace hexpop {

class DinoBubbleTriangleReverser : public MultiCellDino {
public:
    explicit DinoBubbleTriangleReverser(Scene& scene, std::string name = "DINO_BUBBLE_TRIANGLE_REVERSER");
};

}  // namespace hexpop
