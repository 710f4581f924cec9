/*
 * Adds a cage burst to the shared dino break, and takes its fidget period from a random draw.
 */
#include "objects/DinoInCage.h"

#include <utility>

#include "objects/Effect.h"

namespace hexpop {
namespace {

constexpr DinoLook kLook{"idle1", "idle2", "break", DinoPeriodInCage};

}  // namespace

DinoInCage::DinoInCage(Scene& scene, std::string name) : DinoObject(scene, std::move(name), kLook) {}

void DinoInCage::EffectExplode() {
    DinoObject::EffectExplode();
    // Comes on top of the base break, which starts first.
    Effect::Spawn(EFFECT_ID::BUBBLE_TREE_EXPLODE, Position());
}

}  // namespace hexpop
