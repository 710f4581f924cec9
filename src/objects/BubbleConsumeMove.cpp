/*
 * Configures MoveBubble with a negative change, so moves are taken, and adds no behaviour itself.
 */
#include "objects/BubbleConsumeMove.h"

#include <utility>

namespace hexpop {
namespace {

constexpr MoveBubble::Change kChange{-3, "icon_take3", 0, 0};

}  // namespace

BubbleConsumeMove::BubbleConsumeMove(Scene& scene, std::string name) : MoveBubble(scene, std::move(name), kChange) {}

}  // namespace hexpop
