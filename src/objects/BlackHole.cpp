/*
 * Gives the hole one fixed picture and its own burst of sound and effect, which BoardObject's
 * sequences play before the object goes back to its pool.
 */
#include "objects/BlackHole.h"

#include <utility>

#include "objects/Effect.h"
#include "platform/SoundPlayer.h"

namespace hexpop {

BlackHole::BlackHole(Scene& scene, std::string name) : BoardObject(scene, std::move(name)) {}

void BlackHole::Init() {
    BoardObject::Init();
    UpdateSprite();
}

void BlackHole::UpdateSprite() { m_Sprite.picture = "kind_BLACK_HOLE"; }

void BlackHole::EffectExplode() {
    SoundPlayer::Play(SoundName::BubblePop);
    Effect::Spawn(EFFECT_ID::BLACK_HOLE_EXPLODE, Position());
}

}  // namespace hexpop
