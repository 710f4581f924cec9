#include "platform/sdl/TextCache.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/ArtLibrary.h"

namespace hexpop {
namespace {

// A software renderer drawing into a surface, with a text cache of the
// game's font.
struct Drawing {
    Drawing() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 128, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) texts = std::make_unique<TextCache>(renderer, HEXPOP_FONT_PATH);
    }
    ~Drawing() {
        texts.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // The pixels of `text` copied 1:1 onto a cleared surface.
    std::vector<uint32_t> Pixels(const TextTexture& text) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect at{0, 0, text.width, text.height};
        SDL_RenderCopy(renderer, text.texture, nullptr, &at);
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const uint32_t*>(surface->pixels);
        return {p, p + surface->w * surface->h};
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextCache> texts;
};

// One font serves every size: a text at a size drawn after other sizes is
// the same as in a cache that drew only that size.
TEST(TextCacheTest, ATextIsTheSameWhateverSizesWereDrawnBefore) {
    Drawing fresh, used;
    ASSERT_TRUE(fresh.texts && used.texts) << SDL_GetError();
    for (int size : {40, 13, 64}) ASSERT_NE(used.texts->Get("Level 12", size), nullptr);
    const TextTexture* before = used.texts->Get("Score 250", 24);
    const TextTexture* alone = fresh.texts->Get("Score 250", 24);
    ASSERT_TRUE(before && alone);
    EXPECT_EQ(before->width, alone->width);
    EXPECT_EQ(before->height, alone->height);
    EXPECT_EQ(used.Pixels(*before), fresh.Pixels(*alone));
    const TextTexture* large = used.texts->Get("Score 250", 48);
    ASSERT_NE(large, nullptr);
    EXPECT_GT(large->height, before->height * 3 / 2) << "the size was set again";
    EXPECT_EQ(used.texts->Get("Score 250", 24), before) << "kept, not made again";
}

}  // namespace
}  // namespace hexpop
