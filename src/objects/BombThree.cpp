/*
 * Gives the bomb one fixed picture, set again on each Init, and a sound and effect for its
 * explosion.
 */
#include "objects/BombThree.h"

#include <utility>

#include "objects/Effect.h"
#include "platform/SoundPlayer.h"

namespace hexpop {

BombThree::BombThree(Scene& scene, std::string name) : BoardObject(scene, std::move(name)) {}

void BombThree::Init() {
    BoardObject::Init();
    UpdateSprite();
}

// m_Color plays no part in this picture.
void BombThree::UpdateSprite() { m_Sprite.picture = "kind_BOMB_THREE"; }

void BombThree::EffectExplode() {
    SoundPlayer::Play(SoundName::Bomb);
    Effect::Spawn(EFFECT_ID::BOMB_THREE_EXPLODE, Position());
}

}  // namespace hexpop
