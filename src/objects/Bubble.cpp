/*
 * Draws a bubble in its colour's picture and ties its explosion to a sound, an effect and quest
 * progress.
 */
#include "objects/Bubble.h"

#include <utility>

#include "objects/BubbleLook.h"
#include "objects/Effect.h"
#include "platform/SoundPlayer.h"
#include "progress/QuestProgress.h"

namespace hexpop {

Bubble::Bubble(Scene& scene, std::string name) : BoardObject(scene, std::move(name)) {}

void Bubble::Init() {
    BoardObject::Init();
    // Looks the picture up from m_Color, so Setup must have recorded the colour before Init runs.
    UpdateSprite();
}

void Bubble::UpdateSprite() { m_Sprite.picture = BubblePicture(m_Color); }

void Bubble::EffectExplode() {
    SoundPlayer::Play(SoundName::BubblePop);
    Effect::Spawn(EFFECT_ID::EXPLOSIVE, Position());
    QuestProgress::CollectedQuestItem(1, QUEST_TYPE::BUBBLE, m_Color);
}

}  // namespace hexpop
