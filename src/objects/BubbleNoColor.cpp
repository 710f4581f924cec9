/*
 * Draws one fixed picture without reading the object's colour, and answers destruction with a pop
 * sound and a burst at its position.
 */
#include "objects/BubbleNoColor.h"

#include <utility>

#include "objects/Effect.h"
#include "platform/SoundPlayer.h"

namespace hexpop {

BubbleNoColor::BubbleNoColor(Scene& scene, std::string name) : BoardObject(scene, std::move(name)) {}

void BubbleNoColor::Init() {
    BoardObject::Init();
    UpdateSprite();
}

void BubbleNoColor::UpdateSprite() { m_Sprite.picture = "kind_BUBBLE_NO_COLOR"; }

void BubbleNoColor::EffectExplode() {
    SoundPlayer::Play(SoundName::BubblePop);
    Effect::Spawn(EFFECT_ID::EXPLOSIVE, Position());
}

}  // namespace hexpop
