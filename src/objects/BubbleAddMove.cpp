/*
 * Configures MoveBubble with a change of three moves and the matching icon, adding no behaviour.
 */
#include "objects/BubbleAddMove.h"

#include <utility>

namespace hexpop {
namespace {

constexpr MoveBubble::Change kChange{3, "icon_add3", 1, 1};

}  // namespace

BubbleAddMove::BubbleAddMove(Scene& scene, std::string name) : MoveBubble(scene, std::move(name), kChange) {}

}  // namespace hexpop
