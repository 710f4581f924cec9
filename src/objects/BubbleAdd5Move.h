// The +5 bubble (BUBBLE_ADD_5_MOVE): as the +3 bubble, with five moves and
// a "+5" icon. Pooled as "BUBBLE_ADD_5_MOVE".
#pragma once

#include <string>

#include "objects/MoveBubble.h"

namespace hexpop {

class BubbleAdd5Move : public MoveBubble {
public:
    explicit BubbleAdd5Move(Scene& scene, std::string name = "BUBBLE_ADD_5_MOVE");
};

}  // namespace hexpop
