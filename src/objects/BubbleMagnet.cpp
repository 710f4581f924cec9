/*
 * Supplies the magnet icon to IconBubble and pops through the shared PopLikeABubble.
 */
#include "objects/BubbleMagnet.h"

#include <utility>

namespace hexpop {

BubbleMagnet::BubbleMagnet(Scene& scene, std::string name) : IconBubble(scene, std::move(name), "icon_magnet") {}

// Calls BoardObject by name, so any DelayAppear that IconBubble defines is bypassed.
void BubbleMagnet::DelayAppear(float delay, OBJECT_COLOR rootColor) { BoardObject::DelayAppear(delay, rootColor); }

void BubbleMagnet::EffectExplode() { PopLikeABubble(); }

}  // namespace hexpop
