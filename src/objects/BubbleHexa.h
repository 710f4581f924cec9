// The hexa bubble (BUBBLE_HEXA): a seven-cell bubble, its anchor and the
// six cells around it, with two hit points. Pooled as "BUBBLE_HEXA".
#pragma once

#include <string>

#include "objects/MultiCellBubble.h"

namespace hexpop {

class BubbleHexa : public MultiCellBubble {
public:
    explicit BubbleHexa(Scene& scene, std::string name = "BUBBLE_HEXA");
};

}  // namespace hexpop
