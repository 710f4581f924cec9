#include "platform/sdl/SizedPictures.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "core/AllocationCounter.h"
#include "sdl/SdlAllocations.h"

namespace hexpop {
namespace {

// A software renderer drawing into a surface, and a white opaque picture
// of 40 x 20 pixels to copy.
class SizedPicturesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SdlAllocations::Install(); }
    static void TearDownTestSuite() { SdlAllocations::Uninstall(); }

    void SetUp() override {
        m_Surface = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(m_Surface, nullptr) << SDL_GetError();
        m_Renderer = SDL_CreateSoftwareRenderer(m_Surface);
        ASSERT_NE(m_Renderer, nullptr) << SDL_GetError();
        m_Picture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 40, 20);
        ASSERT_NE(m_Picture, nullptr) << SDL_GetError();
        std::array<uint32_t, 40 * 20> white;
        white.fill(0xFFFFFFFFu);
        SDL_UpdateTexture(m_Picture, nullptr, white.data(), 40 * 4);
        SDL_SetTextureBlendMode(m_Picture, SDL_BLENDMODE_BLEND);
        m_Sized = std::make_unique<SizedPictures>(m_Renderer);
    }
    void TearDown() override {
        m_Sized.reset();
        if (m_Picture) SDL_DestroyTexture(m_Picture);
        if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
        if (m_Surface) SDL_FreeSurface(m_Surface);
    }

    // Asks for the same copy in `frames` frames in a row; the last answer.
    SizedPictures::Copy AskFor(int frames, int w, int h, float degrees, SDL_Color tint) {
        SizedPictures::Copy copy;
        for (int i = 0; i < frames; ++i) {
            m_Sized->BeginFrame();
            copy = m_Sized->Get(m_Picture, w, h, degrees, tint);
        }
        return copy;
    }

    // The copy's centre pixel as drawn unblended and unmodulated.
    SDL_Color CentreOf(SDL_Texture* copy, int w, int h) {
        SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 0);
        SDL_RenderClear(m_Renderer);
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(copy, 255, 255, 255);
        SDL_SetTextureAlphaMod(copy, 255);
        const SDL_Rect at{0, 0, w, h};
        SDL_RenderCopy(m_Renderer, copy, nullptr, &at);
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
        std::array<uint8_t, 4> px{};
        const SDL_Rect one{w / 2, h / 2, 1, 1};
        SDL_RenderReadPixels(m_Renderer, &one, SDL_PIXELFORMAT_RGBA32, px.data(), 4);
        return {px[0], px[1], px[2], px[3]};
    }

    // Every pixel of the copy drawn unblended and unmodulated, row by row.
    std::vector<uint32_t> PixelsOf(SDL_Texture* copy, int w, int h) {
        CentreOf(copy, w, h);
        std::vector<uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        const SDL_Rect all{0, 0, w, h};
        SDL_RenderReadPixels(m_Renderer, &all, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4);
        return px;
    }

    SDL_Surface* m_Surface = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Texture* m_Picture = nullptr;
    std::unique_ptr<SizedPictures> m_Sized;
};

constexpr SDL_Color kWhite = SizedPictures::kWhite;
constexpr int kRepeat = SizedPictures::kRepeatFrames;

TEST_F(SizedPicturesTest, ASizeIsKeptOnceItRepeats) {
    for (int frame = 0; frame < kRepeat - 1; ++frame) {
        const SizedPictures::Copy early = AskFor(1, 30, 15, 0, kWhite);
        EXPECT_EQ(early.texture, nullptr);
        EXPECT_TRUE(early.pending);
    }
    const SizedPictures::Copy last = AskFor(1, 30, 15, 0, kWhite);
    ASSERT_NE(last.texture, nullptr);
    EXPECT_EQ(last.w, 30);
    EXPECT_EQ(last.h, 15);
    EXPECT_EQ(AskFor(1, 30, 15, 0, kWhite).texture, last.texture) << "kept";
    EXPECT_EQ(m_Sized->Size(), 1u);

    // A size that changes every frame or within a few frames (a scale
    // animation easing) makes no copy.
    for (int size = 10; size < 20; ++size) EXPECT_EQ(AskFor(1, size, size, 0, kWhite).texture, nullptr);
    for (int size = 10; size < 20; ++size) EXPECT_EQ(AskFor(2, size + 1, size, 0, kWhite).texture, nullptr);
    for (int size = 10; size < 20; ++size) EXPECT_EQ(AskFor(kRepeat - 1, size + 2, size, 0, kWhite).texture, nullptr);
    EXPECT_EQ(m_Sized->Size(), 1u);

    // The frame drawn again after a provisional one makes what it asks for.
    m_Sized->BeginFrame(true);
    EXPECT_NE(m_Sized->Get(m_Picture, 21, 21, 0, kWhite).texture, nullptr);
    EXPECT_NE(m_Sized->Get(m_Picture, 21, 21, 0, {9, 9, 9, 9}).texture, nullptr);
}

// A copy no frame draws any more (a popup's, an opening's) goes after a
// while of drawn frames and of time, however few are kept; one drawn every
// frame stays.
TEST_F(SizedPicturesTest, ACopyNotDrawnForAWhileIsDropped) {
    ASSERT_NE(AskFor(kRepeat, 30, 15, 0, kWhite).texture, nullptr);
    ASSERT_NE(AskFor(kRepeat, 12, 12, 0, kWhite).texture, nullptr);
    EXPECT_EQ(m_Sized->Size(), 2u);
    const uint64_t frames = SizedPictures::kForgetFrames + SizedPictures::kSweepFrames;
    auto draw = [&](double seconds) {
        m_Sized->BeginFrame(false, seconds);
        ASSERT_NE(m_Sized->Get(m_Picture, 12, 12, 0, kWhite).texture, nullptr);
    };
    for (uint64_t frame = 0; frame < frames; ++frame) draw(0.001 * static_cast<double>(frame));
    EXPECT_EQ(m_Sized->Size(), 2u) << "many frames, but within a few seconds";
    for (uint64_t frame = 0; frame < frames; ++frame) draw(SizedPictures::kForgetSeconds + 1);
    EXPECT_EQ(m_Sized->Size(), 1u);
    EXPECT_EQ(AskFor(1, 30, 15, 0, kWhite).texture, nullptr) << "made again only once it repeats";
}

// A wall as tall as a 720 x 1280 output is kept; nothing larger than a
// 1024 x 1024 copy is.
TEST_F(SizedPicturesTest, ATallThinCopyIsKeptButNoHugeOne) {
    EXPECT_NE(AskFor(kRepeat, 27, 1280, 0, kWhite).texture, nullptr);
    EXPECT_EQ(AskFor(kRepeat, 1100, 1100, 0, kWhite).texture, nullptr);
    EXPECT_EQ(AskFor(kRepeat, 8, 2100, 0, kWhite).texture, nullptr);
}

TEST_F(SizedPicturesTest, ARepeatingTintIsBakedAndAFadeModulatesOnlyTheAlpha) {
    AskFor(kRepeat, 30, 15, 0, kWhite);
    const SDL_Color red{255, 0, 0, 255};
    // First seen: the untinted copy, modulated by the tint.
    const SizedPictures::Copy seen = m_Sized->Get(m_Picture, 30, 15, 0, red);
    ASSERT_NE(seen.texture, nullptr);
    EXPECT_EQ(seen.modulation.g, 0);

    const SizedPictures::Copy baked = AskFor(kRepeat - 1, 30, 15, 0, red);
    ASSERT_NE(baked.texture, nullptr);
    EXPECT_NE(baked.texture, seen.texture);
    EXPECT_EQ(baked.modulation.r & baked.modulation.g & baked.modulation.b & baked.modulation.a, 255);
    const SDL_Color centre = CentreOf(baked.texture, 30, 15);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.a, 255);

    // A fade: the red copy at full alpha serves every step, its alpha
    // modulated; no copy per alpha.
    const std::size_t kept = m_Sized->Size();
    for (int a = 250; a > 200; a -= 10) {
        const SizedPictures::Copy step = AskFor(1, 30, 15, 0, {255, 0, 0, static_cast<uint8_t>(a)});
        EXPECT_EQ(step.texture, baked.texture);
        EXPECT_EQ(step.modulation.a, a);
        EXPECT_EQ(step.modulation.g, 255);
    }
    EXPECT_EQ(m_Sized->Size(), kept);
}

TEST_F(SizedPicturesTest, ATurnedCopyIsAsLargeAsItsTurnedBox) {
    struct Case {
        float degrees;
        int w, h;
    };
    for (const Case& c : {Case{90, 20, 40}, Case{-90, 20, 40}, Case{180, 40, 20}, Case{30, 45, 38}}) {
        const SizedPictures::Copy copy = AskFor(kRepeat, 40, 20, c.degrees, kWhite);
        ASSERT_NE(copy.texture, nullptr) << c.degrees;
        EXPECT_EQ(copy.w, c.w) << c.degrees;
        EXPECT_EQ(copy.h, c.h) << c.degrees;
        EXPECT_EQ(CentreOf(copy.texture, copy.w, copy.h).a, 255) << c.degrees;
    }
}

TEST_F(SizedPicturesTest, AQuarterTurnedPictureIsKeptTurnedAtItsOwnSize) {
    SDL_Texture* turned = m_Sized->Turned(m_Picture, 1);
    ASSERT_NE(turned, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(turned, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 40);
    EXPECT_EQ(m_Sized->Turned(m_Picture, 5), turned) << "five quarters are one";
    EXPECT_EQ(m_Sized->Turned(m_Picture, 0), m_Picture);
    EXPECT_EQ(CentreOf(turned, w, h).a, 255);
}

TEST_F(SizedPicturesTest, AForgottenPictureLeavesNoCopyForAPictureAtItsAddress) {
    ASSERT_NE(AskFor(kRepeat, 30, 15, 0, kWhite).texture, nullptr);
    ASSERT_NE(m_Sized->Turned(m_Picture, 1), nullptr);
    m_Sized->Forget(m_Picture);
    EXPECT_EQ(m_Sized->Size(), 0u);

    // The same texture with new pixels stands for a new picture at the old
    // address: its turned copy shows the new pixels.
    std::array<uint32_t, 40 * 20> red{};
    red.fill(0xFFFF0000u);
    SDL_UpdateTexture(m_Picture, nullptr, red.data(), 40 * 4);
    SDL_Texture* turned = m_Sized->Turned(m_Picture, 1);
    ASSERT_NE(turned, nullptr);
    const SDL_Color centre = CentreOf(turned, 20, 40);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
}

// A quarter-turned draw at another size is kept as a copy of the turned
// copy: it goes with the picture, so a turned copy made later at the
// turned copy's address never shows it.
TEST_F(SizedPicturesTest, AForgottenPictureTakesTheCopiesOfItsTurnedCopy) {
    SDL_Texture* turned = m_Sized->Turned(m_Picture, 1);
    ASSERT_NE(turned, nullptr);
    for (int frame = 0; frame < kRepeat; ++frame) {
        m_Sized->BeginFrame();
        m_Sized->Get(turned, 10, 20, 0, kWhite);
    }
    ASSERT_EQ(m_Sized->Size(), 1u);
    m_Sized->Forget(m_Picture);
    EXPECT_EQ(m_Sized->Size(), 0u);
}

// A copy dropped with its picture leaves its texture as a spare: a copy
// made later at that size draws into it, looks as a fresh copy does, and
// allocates nothing.
TEST_F(SizedPicturesTest, ACopyMadeAgainAtADroppedSizeReusesItsTextureAndAllocatesNothing) {
    ASSERT_NE(AskFor(kRepeat, 30, 15, 0, {255, 0, 0, 255}).texture, nullptr);
    AskFor(kRepeat, 12, 12, 0, kWhite);
    m_Sized->Forget(m_Picture);
    EXPECT_EQ(m_Sized->Size(), 0u);
    // The red copy, the plain stretch it was tinted from, the white one.
    EXPECT_EQ(m_Sized->Spares(), 3u);
    EXPECT_EQ(m_Sized->SparePixels(), 2 * 30 * 15 + 12 * 12);

    AskFor(kRepeat - 1, 30, 15, 0, kWhite);
    const uint64_t sdl = SdlAllocations::Count(), ours = ThreadAllocationCount();
    const SizedPictures::Copy again = AskFor(1, 30, 15, 0, kWhite);
    EXPECT_EQ(SdlAllocations::Count() - sdl, 0u);
    EXPECT_EQ(ThreadAllocationCount() - ours, 0u);
    ASSERT_NE(again.texture, nullptr);
    EXPECT_EQ(m_Sized->Spares(), 2u);

    SizedPictures fresh(m_Renderer);
    SDL_Texture* made = nullptr;
    for (int frame = 0; frame < kRepeat; ++frame) {
        fresh.BeginFrame();
        made = fresh.Get(m_Picture, 30, 15, 0, kWhite).texture;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(PixelsOf(again.texture, 30, 15), PixelsOf(made, 30, 15));
}

// The map entries of the first copies and ways of blitting are made with
// the set: making them allocates only SDL's textures.
TEST_F(SizedPicturesTest, TheFirstCopiesAllocateNoEntries) {
    const uint64_t sdl = SdlAllocations::Count(), all = ThreadAllocationCount();
    for (int i = 0; i < 20; ++i) {
        SDL_Texture* copy = AskFor(kRepeat, 10 + i, 10, 0, kWhite).texture;
        ASSERT_NE(copy, nullptr);
        m_Sized->ForBlit(copy, SizedPictures::Stretch::None, kWhite);
        m_Sized->ForBlit(copy, SizedPictures::Stretch::Nearest, kWhite);
    }
    const uint64_t sdlMade = SdlAllocations::Count() - sdl;
    EXPECT_GT(sdlMade, 0u);
    EXPECT_EQ(ThreadAllocationCount() - all - (CountsMalloc() ? sdlMade : 0), 0u);
}

// A tinted copy at another size is stretched plain, then tinted: it looks
// as SDL's own tinted stretch does, and once spares of its size are there
// (as when a dropped copy is made again) it allocates nothing.
TEST_F(SizedPicturesTest, ATintedCopyAtAnotherSizeLooksAsATintedStretchAndAllocatesNothing) {
    std::array<uint32_t, 40 * 20> gradient;
    for (int i = 0; i < 40 * 20; ++i) {
        const auto x = static_cast<uint32_t>(i % 40), y = static_cast<uint32_t>(i / 40);
        gradient[static_cast<std::size_t>(i)] = (128 + y * 6) << 24 | (x * 6) << 16 | (255 - x * 6) << 8 | y * 12;
    }
    SDL_UpdateTexture(m_Picture, nullptr, gradient.data(), 40 * 4);
    constexpr SDL_Color kTint{200, 120, 60, 170};
    SDL_Texture* stretched = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 27, 13);
    ASSERT_NE(stretched, nullptr);
    SDL_SetRenderTarget(m_Renderer, stretched);
    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_Renderer);
    SDL_SetTextureBlendMode(m_Picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(m_Picture, kTint.r, kTint.g, kTint.b);
    SDL_SetTextureAlphaMod(m_Picture, kTint.a);
    SDL_SetTextureScaleMode(m_Picture, SDL_ScaleModeLinear);
    SDL_RenderCopy(m_Renderer, m_Picture, nullptr, nullptr);
    SDL_SetRenderTarget(m_Renderer, nullptr);
    SDL_SetTextureBlendMode(m_Picture, SDL_BLENDMODE_BLEND);

    const SizedPictures::Copy copy = AskFor(kRepeat, 27, 13, 0, kTint);
    ASSERT_NE(copy.texture, nullptr);
    EXPECT_EQ(copy.modulation.a, 255) << "the tint is baked in";
    EXPECT_EQ(PixelsOf(copy.texture, 27, 13), PixelsOf(stretched, 27, 13));
    SDL_DestroyTexture(stretched);

    m_Sized->Forget(m_Picture);
    AskFor(kRepeat, 27, 13, 0, kWhite);
    m_Sized->Forget(m_Picture);
    AskFor(kRepeat - 1, 27, 13, 0, kTint);
    const uint64_t sdl = SdlAllocations::Count();
    EXPECT_NE(AskFor(1, 27, 13, 0, kTint).texture, nullptr);
    EXPECT_EQ(SdlAllocations::Count() - sdl, 0u);
}

// Spares are kept up to kSparePixels in all, the oldest going first, and a
// copy larger than that is not kept as one.
TEST_F(SizedPicturesTest, SparesAreBoundedInPixels) {
    constexpr int kTall = 1024;
    const int copies = static_cast<int>(SizedPictures::kSparePixels / (16 * kTall)) + 3;
    for (int i = 0; i < copies; ++i) {
        const SDL_Color tint{255, 255, static_cast<uint8_t>(255 - i), 255};
        ASSERT_NE(AskFor(kRepeat, 16, kTall, 0, tint).texture, nullptr);
    }
    ASSERT_NE(AskFor(kRepeat, 600, 500, 0, kWhite).texture, nullptr);
    m_Sized->Forget(m_Picture);
    EXPECT_LE(m_Sized->SparePixels(), SizedPictures::kSparePixels);
    EXPECT_GT(m_Sized->SparePixels(), SizedPictures::kSparePixels - 16 * kTall);
    EXPECT_LT(m_Sized->Spares(), static_cast<std::size_t>(copies));
    m_Sized->Clear();
    EXPECT_EQ(m_Sized->Spares(), 0u);
    EXPECT_EQ(m_Sized->SparePixels(), 0);
}

}  // namespace
}  // namespace hexpop
