/*
 * Supplies the tree icon and gives a pop and a swap the same burst, with the moss sound in place
 * of the usual pop.
 */
#include "objects/BubbleTree.h"

#include <utility>

#include "objects/Effect.h"
#include "platform/SoundPlayer.h"

namespace hexpop {

BubbleTree::BubbleTree(Scene& scene, std::string name) : IconBubble(scene, std::move(name), "icon_tree") {}

void BubbleTree::EffectExplode() {
    SoundPlayer::Play(SoundName::Moss);
    Effect::Spawn(EFFECT_ID::BUBBLE_TREE_EXPLODE, Position());
}

void BubbleTree::EffectDespawn() { EffectExplode(); }

}  // namespace hexpop
