/*
 * Gives the balloon its one fixed picture and a single pop of sound and effect, which BoardObject
 * triggers both when the balloon is destroyed and when it is replaced.
 */
#include "objects/Balloon.h"

#include <utility>

#include "objects/Effect.h"
#include "platform/SoundPlayer.h"

namespace hexpop {

Balloon::Balloon(Scene& scene, std::string name) : BoardObject(scene, std::move(name)) {}

void Balloon::Init() {
    BoardObject::Init();
    UpdateSprite();
}

void Balloon::UpdateSprite() { m_Sprite.picture = "kind_BALLOON"; }

void Balloon::EffectExplode() {
    SoundPlayer::Play(SoundName::BubbleImpact);
    Effect::Spawn(EFFECT_ID::BALLOON_EXPLODE, Position());
}

void Balloon::EffectDespawn() { EffectExplode(); }

}  // namespace hexpop
