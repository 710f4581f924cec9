/*
 * Describes the triangle to MultiCellBubble as data, namely two pictures, an explosion effect and
 * a collider, and overrides no behaviour.
 */
#include "objects/BubbleTriangle.h"

#include <utility>

namespace hexpop {
namespace {

constexpr MultiCellBubble::Look kLook{"kind_BUBBLE_TRIANGLE", "kind_BUBBLE_TRIANGLE_1",
                                      EFFECT_ID::BUBBLE_TRIANGLE_EXPLODE, TRIANGLE_SUB_COLLIDER};

}  // namespace

BubbleTriangle::BubbleTriangle(Scene& scene, std::string name) : MultiCellBubble(scene, std::move(name), kLook) {}

}  // namespace hexpop
