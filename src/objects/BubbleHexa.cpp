/*
 * Configures MultiCellBubble with two pictures, an explosion effect and the hexa sub-collider
 * constant, leaving behaviour to that base.
 */
#include "objects/BubbleHexa.h"

#include <utility>

namespace hexpop {
namespace {

constexpr MultiCellBubble::Look kLook{"kind_BUBBLE_HEXA", "kind_BUBBLE_HEXA_1", EFFECT_ID::BUBBLE_HEXA_EXPLODE,
                                      HEXA_SUB_COLLIDER};

}  // namespace

BubbleHexa::BubbleHexa(Scene& scene, std::string name) : MultiCellBubble(scene, std::move(name), kLook) {}

}  // namespace hexpop
