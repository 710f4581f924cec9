// The triangle bubble (BUBBLE_TRIANGLE): a three-cell bubble, its anchor
// and the two cells below it, with two hit points. Pooled as
// "BUBBLE_TRIANGLE".
#pragma once

#include <string>

#include "objects/MultiCellBubble.h"

namespace hexpop {

class BubbleTriangle : public MultiCellBubble {
public:
    explicit BubbleTriangle(Scene& scene, std::string name = "BUBBLE_TRIANGLE");
};

}  // namespace hexpop
