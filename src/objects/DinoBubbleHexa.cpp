/*
 * Pairs a dino look with the seven-cell collider for MultiCellDino; both break flags stay off.
 */
#include "objects/DinoBubbleHexa.h"

#include <utility>

namespace hexpop {
namespace {

constexpr DinoLook kLook{"idle1", "idle2", "break", DinoPeriodShort};

}  // namespace

DinoBubbleHexa::DinoBubbleHexa(Scene& scene, std::string name)
    : MultiCellDino(scene, std::move(name), kLook, {HEXA_SUB_COLLIDER, false, false}) {}

}  // namespace hexpop
