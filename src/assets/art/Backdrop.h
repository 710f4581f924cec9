// The level's backdrop, drawn without a picture of the output's size: a
// vertical gradient, one colour along each pixel row, given as bands of
// rows to fill, and faint bubbles over it, each a small picture of its own
// ("backdrop_bubble_<n>") drawn where the backdrop places it. So a frame
// fills the rows and copies the bubbles instead of keeping, and copying, a
// texture as large as the output.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "assets/art/PictureId.h"

namespace hexpop {

// Rows [top, top + rows) of one colour, opaque.
struct BackdropBand {
    int top = 0, rows = 0;
    uint8_t r = 0, g = 0, b = 0;
};

struct BackdropBubble {
    float x = 0, y = 0;  // the centre, as fractions of the backdrop's width and height
    float side = 0;      // the picture's edge in hundredths of the backdrop's shorter edge
    PictureId picture;
};

// The rows of a backdrop `height` pixels tall as runs of one colour, top
// first, each row's colour as painting the gradient gives it (`out` is
// cleared first; nothing for a height below 1).
void BackdropBands(int height, std::vector<BackdropBand>& out);

// The bubbles in drawing order.
std::span<const BackdropBubble> BackdropBubbles();

}  // namespace hexpop
