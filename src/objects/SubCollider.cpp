/*
 * Registers a circle for the owner with its scene's physics, on the bubble layer, shifted by the
 * shape's offset.
 */
#include "objects/SubCollider.h"

#include "platform/Collider2D.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"

namespace hexpop {

Collider2D* AddSubCollider(Node& owner, const SubColliderShape& shape) {
    return owner.GetScene().Physics().AddCircle(owner, shape.radius, LayerFromName("Bubble"), shape.offset);
}

}  // namespace hexpop
