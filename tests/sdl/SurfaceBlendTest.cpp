#include "platform/sdl/SurfaceBlend.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace hexpop {
namespace {

// A surface of `format` holding noise, so every byte value meets the blend.
SDL_Surface* Noise(Uint32 format, int w, int h, unsigned seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    std::mt19937 random(seed);
    auto* bytes = static_cast<uint8_t*>(s->pixels);
    for (int i = 0; i < s->pitch * h; ++i) bytes[i] = static_cast<uint8_t>(random());
    return s;
}

bool SameBytes(const SDL_Surface* a, const SDL_Surface* b) {
    return std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->pitch) * a->h) == 0;
}

// Every channel, and the alpha channel of a surface with one, comes out as
// SDL's software renderer blends a filled rectangle, to the bit; a
// rectangle past the surface's edges is clipped to it.
TEST(SurfaceBlendTest, BlendsAsSdlFillsARectangle) {
    const Uint32 formats[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888};
    const SDL_Color colours[] = {{0, 0, 0, 1}, {0, 0, 0, 128}, {255, 255, 255, 254}, {17, 200, 99, 77}};
    const SDL_Rect rects[] = {{0, 0, 37, 23}, {3, 5, 1, 1}, {-10, 7, 30, 100}, {30, -4, 50, 9}};
    unsigned seed = 1;
    for (Uint32 format : formats)
        for (const SDL_Color& c : colours)
            for (const SDL_Rect& r : rects) {
                SDL_Surface* bySdl = Noise(format, 37, 23, seed);
                SDL_Surface* ours = Noise(format, 37, 23, seed++);
                SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl);
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
                SDL_RenderFillRect(renderer, &r);
                SDL_RenderFlush(renderer);
                ASSERT_TRUE(CanBlendFill(ours));
                BlendFill(ours, r, c);
                EXPECT_TRUE(SameBytes(bySdl, ours))
                    << SDL_GetPixelFormatName(format) << " alpha " << int(c.a) << " at " << r.x << "," << r.y;
                SDL_DestroyRenderer(renderer);
                SDL_FreeSurface(bySdl);
                SDL_FreeSurface(ours);
            }
}

TEST(SurfaceBlendTest, FullyTransparentChangesNothing) {
    SDL_Surface* before = Noise(SDL_PIXELFORMAT_RGB888, 8, 8, 9);
    SDL_Surface* after = Noise(SDL_PIXELFORMAT_RGB888, 8, 8, 9);
    BlendFill(after, {0, 0, 8, 8}, {255, 0, 0, 0});
    EXPECT_TRUE(SameBytes(before, after));
    SDL_FreeSurface(before);
    SDL_FreeSurface(after);
}

}  // namespace
}  // namespace hexpop
