/*
 * Keeps the icon sprite in step with the bubble's own: order, hiding and delayed showing go to
 * both, while the colour picks the picture of the bubble alone.
 */
#include "objects/IconBubble.h"

#include <utility>

#include "objects/BubbleLook.h"
#include "objects/Effect.h"
#include "platform/SoundPlayer.h"
#include "progress/QuestProgress.h"

namespace hexpop {

IconBubble::IconBubble(Scene& scene, std::string name, const char* icon) : BoardObject(scene, std::move(name)) {
    m_IconSprite.picture = icon;
}

void IconBubble::Init() {
    BoardObject::Init();
    // DelayAppear may have left the icon hidden when the bubble was last in use.
    m_IconSprite.enabled = true;
    UpdateSprite();
}

void IconBubble::DelayAppear(float delay, OBJECT_COLOR /*rootColor*/) {
    m_Sprite.enabled = false;
    m_IconSprite.enabled = false;
    StartSequence(coShowSprites(delay, &m_Sprite, &m_IconSprite));
}

void IconBubble::SetOrder(int32_t order) {
    BoardObject::SetOrder(order);
    m_IconSprite.order = order;
}

void IconBubble::UpdateSprite() { m_Sprite.picture = BubblePicture(m_Color); }

// The quest item is counted by m_Color, so the colour must still be the bubble's own when this
// runs.
void IconBubble::PopLikeABubble() {
    QuestProgress::CollectedQuestItem(1, QUEST_TYPE::BUBBLE, m_Color);
    SoundPlayer::Play(SoundName::BubblePop);
    Effect::Spawn(EFFECT_ID::EXPLOSIVE, Position());
}

}  // namespace hexpop
