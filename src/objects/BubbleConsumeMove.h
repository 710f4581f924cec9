// The move-eating bubble (BUBBLE_CONSUME_MOVE): as the +3 bubble, but
// popped high enough it takes three moves, shown by a "-3" icon. A poison
// bubble next to a match turns into one. Pooled as "BUBBLE_CONSUME_MOVE".
#pragma once

#include <string>

#include "objects/MoveBubble.h"

namespace hexpop {

class BubbleConsumeMove : public MoveBubble {
public:
    explicit BubbleConsumeMove(Scene& scene, std::string name = "BUBBLE_CONSUME_MOVE");
};

}  // namespace hexpop
