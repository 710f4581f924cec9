// The +3 bubble (BUBBLE_ADD_MOVE): a coloured bubble that matches like a
// plain one and, popped high enough on the field, adds three moves at once;
// a "+3" icon then flies to the moves counter, which shows them when it
// arrives. Pooled as "BUBBLE_ADD_MOVE".
#pragma once

#include <string>

#include "objects/MoveBubble.h"

namespace hexpop {

class BubbleAddMove : public MoveBubble {
public:
    explicit BubbleAddMove(Scene& scene, std::string name = "BUBBLE_ADD_MOVE");
};

}  // namespace hexpop
