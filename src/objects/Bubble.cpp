#include "objects/Bubble.h"

#include <cstddef>
#include <utility>

#include "flow/GameManager.h"
#include "objects/Effect.h"
#include "platform/SoundPlayer.h"
#include "progress/QuestProgress.h"

namespace hexpop {

Bubble::Bubble(Scene& scene, std::string name) : BoardObject(scene, std::move(name)) {}

void Bubble::Init() {
    BoardObject::Init();
    UpdateSprite();
}

void Bubble::UpdateSprite() {
    const int32_t index = ToInt(m_Color) - 1;
    const GameManager* gm = GameManager::Instance();
    if (gm && index >= 0 && static_cast<std::size_t>(index) < gm->m_BubbleSprites.size())
        m_Sprite.picture = gm->m_BubbleSprites[static_cast<std::size_t>(index)];
    else m_Sprite.picture = "bubble_" + EnumName(m_Color);
}

void Bubble::EffectExplode() {
    SoundPlayer::Play(SoundName::BubblePop);
    Effect::Spawn(EFFECT_ID::EXPLOSIVE, Position());
    QuestProgress::CollectedQuestItem(1, QUEST_TYPE::BUBBLE, m_Color);
}

}  // namespace hexpop
