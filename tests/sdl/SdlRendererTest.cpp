#include "platform/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "assets/art/ArtSynth.h"
#include "core/AllocationCounter.h"
#include "platform/sdl/ArtLibrary.h"
#include "sdl/SdlAllocations.h"

namespace hexpop {
namespace {

// A software renderer drawing into a surface of the window's usual format,
// with the art library and a renderer over it; SDL's allocator is counted.
class SdlRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SdlAllocations::Install(); }
    static void TearDownTestSuite() { SdlAllocations::Uninstall(); }

    void SetUp() override {
        m_Surface = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(m_Surface, nullptr) << SDL_GetError();
        m_Renderer = SDL_CreateSoftwareRenderer(m_Surface);
        ASSERT_NE(m_Renderer, nullptr) << SDL_GetError();
        m_Art = std::make_unique<ArtLibrary>(m_Renderer, false);
        m_Draw = std::make_unique<SdlRenderer>(m_Renderer, *m_Art, HEXPOP_FONT_PATH);
        // Translucent fills blend straight into the surface, as in a window;
        // the fresh renderers the tests compare with leave them to SDL.
        m_Draw->SetOutputSurface(m_Surface);
    }
    void TearDown() override {
        m_Draw.reset();
        m_Art.reset();
        if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
        if (m_Surface) SDL_FreeSurface(m_Surface);
    }

    // Frame `i` of a list drawing the bubble at its kept size, fading, and
    // stretched to a size that changes every frame, so it never settles and
    // draws stretched from the same texture as the 1:1 copies.
    void DrawFrame(int i) {
        const PictureId bubble = ArtSynth::Id("bubble_red");
        const float kept = static_cast<float>(m_Art->PixelSize("bubble_red"));
        m_List.Clear(512, 512);
        m_List.AddPicture(bubble, {0, 0, kept, kept}, 0, {});
        m_List.AddPicture(bubble, {0, 128, kept, kept}, 0, {255, 255, 255, static_cast<uint8_t>(100 + i % 50)});
        const float stretched = static_cast<float>(40 + i % 2 * 7 + i % 3 * 3);
        m_List.AddPicture(bubble, {128, 0, stretched, stretched}, 0, {});
        TextRun run;
        run.x = 200;
        run.y = 200;
        run.pixels = 20;
        run.shadow = 2;
        m_List.AddText("12", run);
        m_Draw->Draw(m_List);
    }

    SDL_Surface* m_Surface = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    std::unique_ptr<ArtLibrary> m_Art;
    std::unique_ptr<SdlRenderer> m_Draw;
    DrawList m_List;
};

TEST_F(SdlRendererTest, ATextureDrawnOneToOneStretchedAndTintedAllocatesNothingOnceWarm) {
    int frame = 0;
    for (; frame < 12; ++frame) DrawFrame(frame);
    const uint64_t sdl = SdlAllocations::Count(), ours = ThreadAllocationCount();
    for (; frame < 72; ++frame) DrawFrame(frame);
    EXPECT_EQ(SdlAllocations::Count() - sdl, 0u);
    EXPECT_EQ(ThreadAllocationCount() - ours, 0u);
}

// A step of a scene: which bubbles show where, a panel's colour, a label;
// the background stays.
struct Scene {
    float blueX, redX;
    bool redOverBlue, green;
    DrawColour panel;
    const char* label;
};

void Build(DrawList& list, const Scene& s, float cell) {
    list.Clear(512, 512);
    list.AddRect({0, 0, 512, 512}, {30, 60, 90, 255});
    list.AddPicture(ArtSynth::Id("bubble_orange"), {200, 200, cell, cell}, 0, {});
    const auto bubble = [&](const char* name, float x) {
        list.AddPicture(ArtSynth::Id(name), {x, 40, cell, cell}, 0, {});
    };
    if (!s.redOverBlue) bubble("bubble_red", s.redX);
    bubble("bubble_blue", s.blueX);
    if (s.redOverBlue) bubble("bubble_red", s.redX);
    if (s.green) list.AddPicture(ArtSynth::Id("bubble_green"), {120, 150, cell, cell}, 90, {});
    list.AddRect({10, 120, 100, 30}, s.panel);
    TextRun run;
    run.x = 60;
    run.y = 135;
    run.pixels = 18;
    run.shadow = 2;
    list.AddText(s.label, run);
}

std::vector<uint8_t> Pixels(SDL_Renderer* renderer) {
    std::vector<uint8_t> rgba(512 * 512 * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), 512 * 4);
    return rgba;
}

// A list drawn by a renderer that never drew before, `draws` times at
// `scale`: its pixels, read unscaled, and whether each draw was provisional.
struct Fresh {
    std::vector<uint8_t> pixels;
    std::vector<bool> provisional;
};
Fresh DrawnFresh(const DrawList& list, int draws = 1, float scale = 1) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_RenderSetScale(renderer, scale, scale);
    Fresh out;
    {
        ArtLibrary art(renderer, false);
        SdlRenderer fresh(renderer, art, HEXPOP_FONT_PATH);
        for (int i = 0; i < draws; ++i) out.provisional.push_back(fresh.Draw(list));
        SDL_RenderSetScale(renderer, 1, 1);
        out.pixels = Pixels(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return out;
}

// Each step drawn in part over the last looks as the step drawn whole by a
// renderer that never drew before.
TEST_F(SdlRendererTest, AFrameRedrawnInPartLooksAsItDrawnWhole) {
    const float cell = static_cast<float>(m_Art->PixelSize("bubble_red"));
    const Scene steps[] = {
        {20, 60, false, true, {200, 40, 40, 255}, "Moves"},
        {24, 60, false, true, {200, 40, 40, 255}, "Moves"},       // one bubble moves
        {24, 60, true, true, {200, 40, 40, 255}, "Moves"},        // the overlapping two swap
        {24, 60, true, false, {200, 40, 40, 128}, "Moves"},       // one goes, the panel fades
        {24, 90, true, true, {200, 40, 40, 128}, "Score: 1"},     // one comes back, the label changes
        {24, 90, true, true, {200, 40, 40, 128}, "Score: 1"},     // nothing changes
        {150, 10, false, false, {10, 200, 10, 255}, "All gone"},  // most of it changes
    };
    const auto expectAsWhole = [&](const char* what) {
        EXPECT_EQ(Pixels(m_Renderer), DrawnFresh(m_List).pixels) << what;
    };
    for (const Scene& step : steps) {
        Build(m_List, step, cell);
        m_Draw->Draw(m_List);
        expectAsWhole(step.label);
    }
    // A frame of another scene between two of this one.
    m_List.Clear(512, 512);
    m_List.AddRect({100, 100, 20, 20}, {255, 255, 255, 255});
    m_Draw->Draw(m_List);
    Build(m_List, steps[0], cell);
    m_Draw->Draw(m_List);
    expectAsWhole("after another scene");
}

// A side wall drawn as a flat bar (the bottom wall) frame after frame, a
// small patch moving over it so it is drawn again each frame, looks as the
// same frame drawn by a fresh renderer (its first, provisional frame, then
// the settled one): the picture is not made again taller than it is drawn.
TEST_F(SdlRendererTest, APictureDrawnFlatterThanItsAspectLooksTheSameOnceSettled) {
    ASSERT_GT(m_Art->PixelHeight("wall"), m_Art->PixelSize("wall") * 4);
    const auto build = [&](int frame) {
        m_List.Clear(512, 512);
        m_List.AddRect({0, 0, 512, 512}, {30, 60, 90, 255});
        m_List.AddPicture(ArtSynth::Id("wall"), {0, 300, 512, 96}, 0, {});
        m_List.AddRect({static_cast<float>(20 + frame * 4), 330, 16, 16}, {255, 255, 255, 90});
    };
    constexpr int kFrames = ArtLibrary::kSettleFrames + SizedPictures::kRepeatFrames + 4;
    for (int frame = 0; frame < kFrames; ++frame) {
        build(frame);
        m_Draw->Draw(m_List);
    }
    const Fresh fresh = DrawnFresh(m_List, 2);
    EXPECT_TRUE(fresh.provisional[0]);
    EXPECT_FALSE(fresh.provisional[1]);
    EXPECT_EQ(Pixels(m_Renderer), fresh.pixels);
}

// Translucent fills on fractional rectangles, one past the output's edge, and
// a dimming layer over everything whose alpha changes (drawn whole) and then
// a small one that moves (drawn in part) look as SDL fills them.
TEST_F(SdlRendererTest, TranslucentFillsLookAsSdlFillsThem) {
    const float cell = static_cast<float>(m_Art->PixelSize("bubble_red"));
    const auto build = [&](uint8_t dim, float patchX) {
        Build(m_List, {20, 60, false, true, {200, 40, 40, 128}, "Moves"}, cell);
        m_List.AddRect({10.6f, 300.4f, 70.7f, 20.5f}, {250, 250, 120, 77});
        m_List.AddRect({480.3f, 480.8f, 90, 90}, {0, 90, 255, 200});
        m_List.AddRect({patchX, 250.5f, 0.4f, 12.2f}, {255, 255, 255, 1});
        m_List.AddRect({0, 0, 512, 512}, {0, 0, 0, dim});
        m_List.AddRect({patchX, 250.5f, 33.3f, 12.2f}, {255, 0, 255, 140});
    };
    const std::pair<uint8_t, float> frames[] = {{0, 40}, {60, 40}, {61, 40}, {61, 41.7f}, {61, 45}, {254, 45}};
    for (const auto& [dim, x] : frames) {
        build(dim, x);
        m_Draw->Draw(m_List);
        EXPECT_EQ(Pixels(m_Renderer), DrawnFresh(m_List).pixels) << "dim " << int(dim) << ", patch at " << x;
    }
}

// Drawn at a scale, translucent fills land where SDL puts them.
TEST_F(SdlRendererTest, TranslucentFillsAtAScaleLookAsSdlFillsThem) {
    const auto build = [](DrawList& list) {
        list.Clear(256, 256);
        list.AddRect({0, 0, 256, 256}, {30, 60, 90, 255});
        list.AddRect({10.5f, 20.25f, 40, 30}, {250, 250, 120, 77});
        list.AddRect({0, 0, 256, 256}, {0, 0, 0, 100});
    };
    build(m_List);
    SDL_RenderSetScale(m_Renderer, 2, 2);
    m_Draw->Draw(m_List);
    const Fresh bySdl = DrawnFresh(m_List, 1, 2);
    SDL_RenderSetScale(m_Renderer, 1, 1);
    EXPECT_EQ(Pixels(m_Renderer), bySdl.pixels);
}

}  // namespace
}  // namespace hexpop
