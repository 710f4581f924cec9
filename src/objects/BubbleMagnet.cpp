#include "objects/BubbleMagnet.h"

#include <utility>

#include "objects/BubbleLook.h"
#include "objects/Effect.h"
#include "platform/SoundPlayer.h"
#include "progress/QuestProgress.h"

namespace hexpop {

BubbleMagnet::BubbleMagnet(Scene& scene, std::string name) : BoardObject(scene, std::move(name)) {
    m_IconSprite.picture = "icon_magnet";
}

void BubbleMagnet::Init() {
    BoardObject::Init();
    m_IconSprite.enabled = true;
    UpdateSprite();
}

void BubbleMagnet::SetOrder(int32_t order) {
    BoardObject::SetOrder(order);
    m_IconSprite.order = order;
}

void BubbleMagnet::UpdateSprite() { m_Sprite.picture = BubblePicture(m_Color); }

void BubbleMagnet::EffectExplode() {
    QuestProgress::CollectedQuestItem(1, QUEST_TYPE::BUBBLE, m_Color);
    SoundPlayer::Play(SoundName::BubblePop);
    Effect::Spawn(EFFECT_ID::EXPLOSIVE, Position());
}

}  // namespace hexpop
