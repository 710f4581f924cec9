#include "objects/MoveBubble.h"

#include <utility>

#include "objects/BubbleConsumeMoveFly.h"
#include "objects/BubbleLook.h"
#include "objects/Effect.h"
#include "platform/SoundPlayer.h"
#include "progress/QuestProgress.h"

namespace hexpop {

MoveBubble::MoveBubble(Scene& scene, std::string name, const Change& change)
    : BoardObject(scene, std::move(name)),
      m_Change(change) {
    m_IconSprite.picture = change.icon;
}

void MoveBubble::Init() {
    BoardObject::Init();
    m_IconSprite.enabled = true;
    UpdateSprite();
}

void MoveBubble::DelayAppear(float delay, OBJECT_COLOR /*rootColor*/) {
    m_Sprite.enabled = false;
    m_IconSprite.enabled = false;
    StartSequence(coShowSprites(delay, &m_Sprite, &m_IconSprite));
}

void MoveBubble::SetOrder(int32_t order) {
    BoardObject::SetOrder(order);
    m_IconSprite.order = order;
}

void MoveBubble::UpdateSprite() { m_Sprite.picture = BubblePicture(m_Color); }

void MoveBubble::EffectBeforeExplode() { m_MovesGiven = BubbleConsumeMoveFly::GiveMoves(Position(), m_Change.moves); }

void MoveBubble::EffectExplode() {
    QuestProgress::CollectedQuestItem(1, QUEST_TYPE::BUBBLE, m_Color);
    if (std::exchange(m_MovesGiven, false))
        BubbleConsumeMoveFly::Launch(Position(), m_Color, m_Change.iconType, m_Change.endType);
    SoundPlayer::Play(SoundName::BubblePop);
    Effect::Spawn(EFFECT_ID::EXPLOSIVE, Position());
}

}  // namespace hexpop
