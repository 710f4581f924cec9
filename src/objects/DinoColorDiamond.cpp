/*
 * Keeps the shared dino break for being freed and overrides only the replacement, which plays the
 * diamond's sound and effect without a break animation.
 */
#include "objects/DinoColorDiamond.h"

#include <utility>

#include "objects/Effect.h"
#include "platform/SoundPlayer.h"

namespace hexpop {
namespace {

constexpr DinoLook kLook{"Idle1", "Idle2", "break", DinoPeriodColor};

}  // namespace

DinoColorDiamond::DinoColorDiamond(Scene& scene, std::string name) : DinoObject(scene, std::move(name), kLook) {}

void DinoColorDiamond::EffectDespawn() {
    SoundPlayer::Play(SoundName::Diamond);
    Effect::Spawn(EFFECT_ID::DIAMOND_EXPLODE, Position());
}

}  // namespace hexpop
