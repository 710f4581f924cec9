#include "objects/BubblePaperPlane.h"

#include <utility>

#include "objects/BubbleLook.h"
#include "objects/Effect.h"
#include "platform/SoundPlayer.h"
#include "progress/QuestProgress.h"

namespace hexpop {

BubblePaperPlane::BubblePaperPlane(Scene& scene, std::string name) : BoardObject(scene, std::move(name)) {
    m_IconSprite.picture = "icon_plane";
}

void BubblePaperPlane::Init() {
    BoardObject::Init();
    m_IconSprite.enabled = true;
    UpdateSprite();
}

void BubblePaperPlane::DelayAppear(float delay, OBJECT_COLOR /*rootColor*/) {
    m_Sprite.enabled = false;
    m_IconSprite.enabled = false;
    StartSequence(coShowSprites(delay, &m_Sprite, &m_IconSprite));
}

void BubblePaperPlane::SetOrder(int32_t order) {
    BoardObject::SetOrder(order);
    m_IconSprite.order = order;
}

void BubblePaperPlane::UpdateSprite() { m_Sprite.picture = BubblePicture(m_Color); }

void BubblePaperPlane::EffectExplode() {
    QuestProgress::CollectedQuestItem(1, QUEST_TYPE::BUBBLE, m_Color);
    SoundPlayer::Play(SoundName::BubblePop);
    Effect::Spawn(EFFECT_ID::EXPLOSIVE, Position());
}

}  // namespace hexpop
