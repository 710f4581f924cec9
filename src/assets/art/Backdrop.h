// The level's backdrop, drawn without a picture of the output's size: a
// vertical gradient, one colour along each pixel row, given as bands of
// rows to fill, faint bubbles over it, each a small picture of its own
// ("backdrop_bubble_<n>") drawn where the backdrop places it, and the side
// walls as fills: a colour per pixel column across the wall, its joints and
// its highlight, as the "wall" picture stretched over the same place shows
// them. So a frame fills rows and columns and copies the bubbles instead of
// keeping, and copying, a texture as large as the output.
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

// A rectangle in output pixels, straight alpha.
struct BackdropFill {
    float x = 0, y = 0, w = 0, h = 0;
    uint8_t r = 0, g = 0, b = 0, a = 255;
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

// Appends the fills of a side wall whose picture would cover the columns
// from `x` to `x + w` and the rows from 0 to `h`, clipped to the columns
// from `from` to `to` (the output's).
void BackdropWall(float x, float w, float h, float from, float to, std::vector<BackdropFill>& out);

}  // namespace hexpop
