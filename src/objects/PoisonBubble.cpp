/*
 * A board object with one fixed picture that leaves with the same sound and effect whether it is
 * destroyed or replaced.
 */
#include "objects/PoisonBubble.h"

#include <utility>

#include "objects/Effect.h"
#include "platform/SoundPlayer.h"

namespace hexpop {

PoisonBubble::PoisonBubble(Scene& scene, std::string name) : BoardObject(scene, std::move(name)) {}

void PoisonBubble::Init() {
    BoardObject::Init();
    UpdateSprite();
}

void PoisonBubble::UpdateSprite() { m_Sprite.picture = "kind_POISON_BUBBLE"; }

void PoisonBubble::EffectExplode() {
    SoundPlayer::Play(SoundName::Bomb);
    Effect::Spawn(EFFECT_ID::TORPEDO_EXPLODE, Position());
}

// Forwards to EffectExplode, so a change there shows in both cases.
void PoisonBubble::EffectDespawn() { EffectExplode(); }

}  // namespace hexpop
