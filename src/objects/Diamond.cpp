/*
 * Draws one fixed picture and plays the diamond's sound and effect at its position, whether it is
 * destroyed or replaced.
 */
#include "objects/Diamond.h"

#include <utility>

#include "objects/Effect.h"
#include "platform/SoundPlayer.h"

namespace hexpop {

Diamond::Diamond(Scene& scene, std::string name) : BoardObject(scene, std::move(name)) {}

void Diamond::Init() {
    BoardObject::Init();
    UpdateSprite();
}

void Diamond::UpdateSprite() { m_Sprite.picture = "kind_DIAMOND"; }

void Diamond::EffectExplode() {
    SoundPlayer::Play(SoundName::Diamond);
    Effect::Spawn(EFFECT_ID::DIAMOND_EXPLODE, Position());
}

// Forwards, so both endings stay alike when the explosion changes.
void Diamond::EffectDespawn() { EffectExplode(); }

}  // namespace hexpop
