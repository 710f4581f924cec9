/*
 * Gives the bubble one fixed picture, whatever its colour, and a pop of sound and effect; sending
 * the fire-flies is left to the board.
 */
#include "objects/FireFlyBubble.h"

#include <utility>

#include "objects/Effect.h"
#include "platform/SoundPlayer.h"

namespace hexpop {

FireFlyBubble::FireFlyBubble(Scene& scene, std::string name) : BoardObject(scene, std::move(name)) {}

void FireFlyBubble::Init() {
    BoardObject::Init();
    UpdateSprite();
}

void FireFlyBubble::UpdateSprite() { m_Sprite.picture = "kind_FIRE_FLY_BUBBLE"; }

void FireFlyBubble::EffectExplode() {
    SoundPlayer::Play(SoundName::BubblePop);
    Effect::Spawn(EFFECT_ID::EXPLOSIVE, Position());
}

}  // namespace hexpop
