/*
 * Supplies the plane icon and leaves the whole burst to PopLikeABubble, adding nothing of its own.
 */
#include "objects/BubblePaperPlane.h"

#include <utility>

namespace hexpop {

BubblePaperPlane::BubblePaperPlane(Scene& scene, std::string name) : IconBubble(scene, std::move(name), "icon_plane") {}

void BubblePaperPlane::EffectExplode() { PopLikeABubble(); }

}  // namespace hexpop
