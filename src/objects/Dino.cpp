/*
 * Supplies only animation names and the short fidget period; DinoObject does the rest.
 */
#include "objects/Dino.h"

#include <utility>

namespace hexpop {
namespace {

constexpr DinoLook kLook{"idle1", "idle2", "break", DinoPeriodShort};

}  // namespace

Dino::Dino(Scene& scene, std::string name) : DinoObject(scene, std::move(name), kLook) {}

}  // namespace hexpop
