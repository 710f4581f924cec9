// A translucent fill straight into a 32-bit surface, four pixels at a time.
// SDL's software renderer blends a filled rectangle one pixel at a time,
// about 2 ms for a whole 720 x 1280 output; a popup's or banner's dimming
// layer is such a fill on every frame it fades. The result is SDL's to the
// bit: each channel becomes d * (255 - a) / 255 + c * a / 255, both parts
// rounded down, and an alpha channel d * (255 - a) / 255 + a.
#pragma once

#include <SDL.h>

namespace hexpop {

// Whether BlendFill can draw into `surface` (4 bytes per pixel).
bool CanBlendFill(const SDL_Surface* surface);

// Blends `colour` (its alpha the coverage) over `rect` of `surface`, clipped
// to the surface. The surface must pass CanBlendFill.
void BlendFill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color colour);

}  // namespace hexpop
