// The token a counted object sends to the targets panel: set up with the
// object's kind and colour, it flies to the panel's target picture and
// raises the shown count when it arrives. Pooled as "ORDER_COLLECT"; the
// level flow's OrderCollect implements it.
#pragma once

#include "core/Enums.h"

namespace hexpop {

class Node;

class OrderToken {
public:
    virtual ~OrderToken() = default;
    virtual void Setup(OBJECT_ID id, OBJECT_COLOR color) = 0;
    // Flies to `target` (null: stays where it is and still counts).
    virtual void Fly(Node* target, bool rotate) = 0;
};

}  // namespace hexpop
