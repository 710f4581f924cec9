#include "objects/BubbleAdd5Move.h"

#include <utility>

#include "objects/BubbleConsumeMoveFly.h"
#include "objects/BubbleLook.h"
#include "objects/Effect.h"
#include "platform/SoundPlayer.h"
#include "progress/QuestProgress.h"

namespace hexpop {
namespace {

constexpr int32_t kMoves = 5;
constexpr int32_t kIconType = 2;
constexpr int32_t kEndType = 2;

}  // namespace

BubbleAdd5Move::BubbleAdd5Move(Scene& scene, std::string name) : BoardObject(scene, std::move(name)) {
    m_IconSprite.picture = "icon_add5";
}

void BubbleAdd5Move::Init() {
    BoardObject::Init();
    m_IconSprite.enabled = true;
    UpdateSprite();
}

void BubbleAdd5Move::DelayAppear(float delay, OBJECT_COLOR /*rootColor*/) {
    m_Sprite.enabled = false;
    m_IconSprite.enabled = false;
    StartSequence(coShowSprites(delay, &m_Sprite, &m_IconSprite));
}

void BubbleAdd5Move::SetOrder(int32_t order) {
    BoardObject::SetOrder(order);
    m_IconSprite.order = order;
}

void BubbleAdd5Move::UpdateSprite() { m_Sprite.picture = BubblePicture(m_Color); }

void BubbleAdd5Move::EffectBeforeExplode() { m_MovesGiven = BubbleConsumeMoveFly::GiveMoves(Position(), kMoves); }

void BubbleAdd5Move::EffectExplode() {
    QuestProgress::CollectedQuestItem(1, QUEST_TYPE::BUBBLE, m_Color);
    if (std::exchange(m_MovesGiven, false)) BubbleConsumeMoveFly::Launch(Position(), m_Color, kIconType, kEndType);
    SoundPlayer::Play(SoundName::BubblePop);
    Effect::Spawn(EFFECT_ID::EXPLOSIVE, Position());
}

}  // namespace hexpop
