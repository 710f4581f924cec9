// The look of a coloured bubble shared by the iconed bubble kinds and the
// pickups that fly from them: the bubble palette's picture and tint of each
// colour (entry colour − 1), with fallbacks when there is no palette or no
// entry, so a scene without art still names what to draw.
#pragma once

#include <string>

#include "core/Enums.h"
#include "core/Sequence.h"
#include "platform/Sprite.h"

namespace hexpop {

// m_BubbleSprites[colour − 1], or "bubble_<COLOR>".
std::string BubblePicture(OBJECT_COLOR color);
// m_BubbleColors[colour − 1] as a tint, or opaque white.
Rgba BubbleTint(OBJECT_COLOR color);

// Waits `delay` seconds, then shows both sprites (the bubble and its icon
// of an iconed bubble appearing after a swap). The sprites must belong to
// the node that runs the sequence, so they live as long as it does.
Sequence coShowSprites(float delay, Sprite* bubble, Sprite* icon);

}  // namespace hexpop
