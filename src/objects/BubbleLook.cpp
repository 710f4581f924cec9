/*
 * Looks up a colour's picture and tint in the current palette, and reveals sprites after a delay.
 * Both lookups go through Entry with the size of their own list, so a colour may have a picture
 * but no tint, or the reverse.
 */
#include "objects/BubbleLook.h"

#include <cstddef>

#include "objects/BubblePalette.h"

namespace hexpop {
namespace {

// Index into the palette's per-colour lists, or -1 outside `size`.
int Entry(OBJECT_COLOR color, std::size_t size) {
    // For a list of six, colour value 1 gives index 0 and 6 gives 5, while 0 and 7 give -1.
    const int32_t index = ToInt(color) - 1;
    return index >= 0 && static_cast<std::size_t>(index) < size ? index : -1;
}

}  // namespace

std::string BubblePicture(OBJECT_COLOR color) {
    if (const BubblePalette* palette = BubblePalette::Current()) {
        const int i = Entry(color, palette->m_BubbleSprites.size());
        if (i >= 0) return palette->m_BubbleSprites[static_cast<std::size_t>(i)];
    }
    return "bubble_" + EnumName(color);
}

Rgba BubbleTint(OBJECT_COLOR color) {
    if (const BubblePalette* palette = BubblePalette::Current()) {
        const int i = Entry(color, palette->m_BubbleColors.size());
        if (i >= 0) {
            const BubblePalette::Color& c = palette->m_BubbleColors[static_cast<std::size_t>(i)];
            // Palette channels run from 0 to 255 and tints from 0 to 1, so 51 becomes 0.2.
            return Rgba{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
        }
    }
    return Rgba{};
}

Sequence coShowSprites(float delay, Sprite* bubble, Sprite* icon) {
    // A zero or negative delay skips the wait, and either sprite may be null.
    if (delay > 0) co_await WaitForSeconds(delay);
    if (bubble) bubble->enabled = true;
    if (icon) icon->enabled = true;
}

}  // namespace hexpop
