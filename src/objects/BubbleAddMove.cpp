#include "objects/BubbleAddMove.h"

#include <utility>

#include "objects/BubbleConsumeMoveFly.h"
#include "objects/BubbleLook.h"
#include "objects/Effect.h"
#include "platform/SoundPlayer.h"
#include "progress/QuestProgress.h"

namespace hexpop {
namespace {

constexpr int32_t kMoves = 3;
constexpr int32_t kIconType = 1;
constexpr int32_t kEndType = 1;

}  // namespace

BubbleAddMove::BubbleAddMove(Scene& scene, std::string name) : BoardObject(scene, std::move(name)) {
    m_IconSprite.picture = "icon_add3";
}

void BubbleAddMove::Init() {
    BoardObject::Init();
    m_IconSprite.enabled = true;
    UpdateSprite();
}

void BubbleAddMove::DelayAppear(float delay, OBJECT_COLOR /*rootColor*/) {
    m_Sprite.enabled = false;
    m_IconSprite.enabled = false;
    StartSequence(coShowSprites(delay, &m_Sprite, &m_IconSprite));
}

void BubbleAddMove::SetOrder(int32_t order) {
    BoardObject::SetOrder(order);
    m_IconSprite.order = order;
}

void BubbleAddMove::UpdateSprite() { m_Sprite.picture = BubblePicture(m_Color); }

void BubbleAddMove::EffectBeforeExplode() { m_MovesGiven = BubbleConsumeMoveFly::GiveMoves(Position(), kMoves); }

void BubbleAddMove::EffectExplode() {
    QuestProgress::CollectedQuestItem(1, QUEST_TYPE::BUBBLE, m_Color);
    if (std::exchange(m_MovesGiven, false)) BubbleConsumeMoveFly::Launch(Position(), m_Color, kIconType, kEndType);
    SoundPlayer::Play(SoundName::BubblePop);
    Effect::Spawn(EFFECT_ID::EXPLOSIVE, Position());
}

}  // namespace hexpop
