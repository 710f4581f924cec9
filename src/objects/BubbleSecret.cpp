/*
 * Shows one fixed picture, so nothing drawn here gives a colour away, and uses a single burst for
 * destruction and replacement.
 */
#include "objects/BubbleSecret.h"

#include <utility>

#include "objects/Effect.h"
#include "platform/SoundPlayer.h"

namespace hexpop {

BubbleSecret::BubbleSecret(Scene& scene, std::string name) : BoardObject(scene, std::move(name)) {}

void BubbleSecret::Init() {
    BoardObject::Init();
    UpdateSprite();
}

void BubbleSecret::UpdateSprite() { m_Sprite.picture = "kind_BUBBLE_SECRET"; }

void BubbleSecret::EffectExplode() {
    SoundPlayer::Play(SoundName::BubblePop);
    Effect::Spawn(EFFECT_ID::SCRET_EXPLODE, Position());
}

// Forwards, so a change to the explosion changes the replacement too.
void BubbleSecret::EffectDespawn() { EffectExplode(); }

}  // namespace hexpop
