#include "objects/BubbleTree.h"

#include <utility>

#include "objects/BubbleLook.h"
#include "objects/Effect.h"
#include "platform/SoundPlayer.h"

namespace hexpop {

BubbleTree::BubbleTree(Scene& scene, std::string name) : BoardObject(scene, std::move(name)) {
    m_IconSprite.picture = "icon_tree";
}

void BubbleTree::Init() {
    BoardObject::Init();
    m_IconSprite.enabled = true;
    UpdateSprite();
}

void BubbleTree::DelayAppear(float delay, OBJECT_COLOR /*rootColor*/) {
    m_Sprite.enabled = false;
    m_IconSprite.enabled = false;
    StartSequence(coShowSprites(delay, &m_Sprite, &m_IconSprite));
}

void BubbleTree::SetOrder(int32_t order) {
    BoardObject::SetOrder(order);
    m_IconSprite.order = order;
}

void BubbleTree::UpdateSprite() { m_Sprite.picture = BubblePicture(m_Color); }

void BubbleTree::EffectExplode() {
    SoundPlayer::Play(SoundName::Moss);
    Effect::Spawn(EFFECT_ID::BUBBLE_TREE_EXPLODE, Position());
}

void BubbleTree::EffectDespawn() { EffectExplode(); }

}  // namespace hexpop
