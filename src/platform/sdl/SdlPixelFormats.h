// The pixel formats the renderer's textures are made in. SDL's software
// renderer copies a texture to its output with a blitter chosen by the two
// formats: a texture in the output's own format copies as plain memory, and
// a blended texture whose colour channels lie where the output's do blends
// on SDL's fast path, where any other pair takes a per-pixel generic
// blitter several times slower.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace hexpop {

// The format for textures with alpha (pictures, text, kept copies): the
// output's channel order with an alpha byte, when the renderer takes it.
Uint32 BlendedFormat(SDL_Renderer* renderer);

// A static texture of w x h pixels in BlendedFormat, holding `rgba` (bytes
// R, G, B, A per pixel, rows packed); null on failure (SDL's error set).
SDL_Texture* TextureFromRgba(SDL_Renderer* renderer, const uint8_t* rgba, int w, int h);

}  // namespace hexpop
