/*
 * Shows one of two bomb pictures, fixed at construction, and supplies the sound and effect of its
 * explosion.
 */
#include "objects/BombFive.h"

#include "objects/Effect.h"
#include "platform/SoundPlayer.h"

namespace hexpop {

// The base gets a copy of name, not a move, because m_Picture's initializer still reads it
// afterwards.
BombFive::BombFive(Scene& scene, std::string name)
    : BoardObject(scene, name),
      m_Picture(name == "BOMB_FIVE_BP" ? "kind_BOMB_FIVE_BP" : "kind_BOMB_FIVE") {}

void BombFive::Init() {
    BoardObject::Init();
    UpdateSprite();
}

void BombFive::UpdateSprite() { m_Sprite.picture = m_Picture; }

void BombFive::EffectExplode() {
    SoundPlayer::Play(SoundName::Bomb);
    Effect::Spawn(EFFECT_ID::BOMB_FIVE_EXPLODE, Position());
}

}  // namespace hexpop
