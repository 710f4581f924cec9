// The second collider of the multi-cell kinds: it covers the cells of the
// footprint beyond the anchor (m_Collider covers the anchor), on the layer
// "Bubble", so a shot meets the whole object. The shapes are shared by the
// bubbles and the dinos of the same footprint.
#pragma once

#include "platform/Vec.h"

namespace hexpop {

class Collider2D;
class Node;

struct SubColliderShape {
    float radius;
    Vec2 offset;  // from the anchor's centre
};

// Centred on the anchor, reaching over the six cells around it.
inline constexpr SubColliderShape HEXA_SUB_COLLIDER{1.47f, {0.0f, 0.0f}};
// Over the two cells below the anchor (about the centre of the three).
inline constexpr SubColliderShape TRIANGLE_SUB_COLLIDER{0.95f, {0.0f, -0.56f}};
// Over the two cells above the anchor.
inline constexpr SubColliderShape REVERSED_TRIANGLE_SUB_COLLIDER{0.95f, {0.0f, 0.56f}};

Collider2D* AddSubCollider(Node& owner, const SubColliderShape& shape);

}  // namespace hexpop
