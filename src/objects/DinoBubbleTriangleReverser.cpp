/*
 * Pairs a dino look with the reversed collider; both flags are set, for collider off and looping
 * break.
 */
#include "objects/DinoBubbleTriangleReverser.h"

#include <utility>

namespace hexpop {
namespace {

constexpr DinoLook kLook{"idle1", "idle2", "Break", DinoPeriodShort};

}  // namespace

DinoBubbleTriangleReverser::DinoBubbleTriangleReverser(Scene& scene, std::string name)
    : MultiCellDino(scene, std::move(name), kLook, {REVERSED_TRIANGLE_SUB_COLLIDER, true, true}) {}

}  // namespace hexpop
