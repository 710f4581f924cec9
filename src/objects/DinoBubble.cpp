/*
 * Hands DinoObject its animation names and fidget period, and overrides none of its behaviour.
 */
#include "objects/DinoBubble.h"

#include <utility>

namespace hexpop {
namespace {

constexpr DinoLook kLook{"idle1", "idle2", "break", DinoPeriodShort};

}  // namespace

DinoBubble::DinoBubble(Scene& scene, std::string name) : DinoObject(scene, std::move(name), kLook) {}

}  // namespace hexpop
