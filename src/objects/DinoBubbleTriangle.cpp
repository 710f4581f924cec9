/*
 * Pairs a dino look with the triangle collider, which is switched off at a break that plays once.
 */
#include "objects/DinoBubbleTriangle.h"

#include <utility>

namespace hexpop {
namespace {

constexpr DinoLook kLook{"idle1", "idle2", "Break", DinoPeriodShort};

}  // namespace

DinoBubbleTriangle::DinoBubbleTriangle(Scene& scene, std::string name)
    : MultiCellDino(scene, std::move(name), kLook, {TRIANGLE_SUB_COLLIDER, true, false}) {}

}  // namespace hexpop
