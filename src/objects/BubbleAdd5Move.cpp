/*
 * Configures MoveBubble with a change of five moves and the matching icon, adding no behaviour.
 */
#include "objects/BubbleAdd5Move.h"

#include <utility>

namespace hexpop {
namespace {

constexpr MoveBubble::Change kChange{5, "icon_add5", 2, 2};

}  // namespace

BubbleAdd5Move::BubbleAdd5Move(Scene& scene, std::string name) : MoveBubble(scene, std::move(name), kChange) {}

}  // namespace hexpop
