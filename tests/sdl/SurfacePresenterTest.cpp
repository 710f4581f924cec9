#include "platform/sdl/SurfacePresenter.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "assets/art/ArtSynth.h"
#include "platform/sdl/ArtLibrary.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace hexpop {
namespace {

constexpr int kWidth = 360, kHeight = 480;

// One frame of a scene: a bubble that flies, a label, and a popup panel
// over most of it.
struct Step {
    float bubbleX;
    const char* label;
    bool popup;
};

void Build(DrawList& list, const Step& s, int width, int height, float cell) {
    list.Clear(width, height);
    list.AddRect({0, 0, static_cast<float>(width), static_cast<float>(height)}, {30, 60, 90, 255});
    list.AddPicture(ArtSynth::Id("bubble_orange"), {100, 160, cell, cell}, 0, {});
    list.AddPicture(ArtSynth::Id("bubble_red"), {s.bubbleX, 40, cell, cell}, 0, {});
    const TextRun label{.x = 60,
                        .y = 135,
                        .pixels = 18,
                        .align = TextAlign::Centre,
                        .colour = {},
                        .scale = 1,
                        .shadow = 2,
                        .maxWidth = 0};
    list.AddText(s.label, label);
    if (s.popup) list.AddRect({8, 8, width - 16.0f, height - 16.0f}, {200, 180, 120, 230});
}

// The window's pixels, RGB, row after row.
std::vector<uint32_t> Pixels(SDL_Surface* surface) {
    std::vector<uint32_t> pixels(static_cast<std::size_t>(surface->w) * surface->h);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            static_cast<std::size_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) pixels[static_cast<std::size_t>(y) * surface->w + x] = row[x] & 0xffffff;
    }
    return pixels;
}

// A software-rendered window on SDL's offscreen driver, drawn by the
// game's renderer and presented by a SurfacePresenter; `m_Screen` stands
// for what a display shows: what each present sends is copied into it
// from the window's surface.
class SurfacePresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) m_OldDriver = old;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SdlWindow::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.requireDisplay = false;
        options.renderer = SdlWindow::RendererChoice::Software;
        std::string error;
        m_Window = SdlWindow::Create(options, error);
        ASSERT_TRUE(m_Window) << error;
        m_Art = std::make_unique<ArtLibrary>(m_Window->Renderer(), false);
        m_Draw = std::make_unique<SdlRenderer>(m_Window->Renderer(), *m_Art, HEXPOP_FONT_PATH);
        m_Presenter = std::make_unique<SurfacePresenter>(m_Window->Window(), m_Window->Renderer());
        m_Cell = static_cast<float>(m_Art->PixelSize("bubble_red"));
        m_Screen.assign(static_cast<std::size_t>(kWidth) * kHeight, 0);
    }
    void TearDown() override {
        m_Presenter.reset();
        m_Draw.reset();
        m_Art.reset();
        m_Window.reset();
        if (m_OldDriver.empty()) unsetenv("SDL_VIDEODRIVER");
        else setenv("SDL_VIDEODRIVER", m_OldDriver.c_str(), 1);
    }

    SDL_Surface* Surface() const { return SDL_GetWindowSurface(m_Window->Window()); }

    // Draws the step (after `unshown`, drawn and not presented), presents
    // it and copies what was sent to the screen.
    void Show(const Step& step, int width = kWidth, int height = kHeight, const Step* unshown = nullptr) {
        if (unshown) {
            Build(m_List, *unshown, width, height, m_Cell);
            m_Draw->Draw(m_List);
        }
        Build(m_List, step, width, height, m_Cell);
        m_Draw->Draw(m_List);
        const SdlRenderer::Changes changed = m_Draw->Changed();
        m_Presenter->Present(changed.whole, changed.parts);
        m_Draw->Presented();
        const std::vector<uint32_t> surface = Pixels(Surface());
        if (m_Presenter->SentWhole()) m_Screen = surface;
        for (const SDL_Rect& r : m_Presenter->Sent())
            for (int y = r.y; y < r.y + r.h; ++y) {
                const std::size_t at = static_cast<std::size_t>(y) * kWidth + r.x;
                std::memcpy(&m_Screen[at], &surface[at], static_cast<std::size_t>(r.w) * sizeof(uint32_t));
            }
    }

    long SentArea() const {
        long area = 0;
        for (const SDL_Rect& r : m_Presenter->Sent()) area += static_cast<long>(r.w) * r.h;
        return area;
    }

    // The step drawn whole by a renderer that never drew before.
    std::vector<uint32_t> DrawnWhole(const Step& step) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        std::vector<uint32_t> pixels;
        {
            ArtLibrary art(renderer, false);
            SdlRenderer whole(renderer, art, HEXPOP_FONT_PATH);
            Build(m_List, step, kWidth, kHeight, m_Cell);
            whole.Draw(m_List);
            pixels = Pixels(surface);
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        return pixels;
    }

    std::string m_OldDriver;
    std::unique_ptr<SdlWindow> m_Window;
    std::unique_ptr<ArtLibrary> m_Art;
    std::unique_ptr<SdlRenderer> m_Draw;
    std::unique_ptr<SurfacePresenter> m_Presenter;
    DrawList m_List;
    float m_Cell = 0;
    std::vector<uint32_t> m_Screen;
};

// Each step, presented by its changed parts over what the screen showed,
// leaves the screen as the window's surface and as the step drawn whole;
// the small changes are sent in parts of under a fifth of the window, the
// popup's whole.
TEST_F(SurfacePresenterTest, TheScreenShowsEachFrameAsDrawnWhole) {
    struct Case {
        Step step;
        bool whole;
        const char* what;
    };
    const Case cases[] = {
        {{20, "Moves", false}, true, "first frame"},
        {{23, "Moves", false}, true, "second frame"},
        {{26, "Moves", false}, true, "third frame"},
        {{29, "Moves", false}, false, "the bubble flies"},
        {{29, "Score: 1", false}, false, "the label changes"},
        {{29, "Score: 1", false}, false, "nothing changes"},
        {{29, "Score: 1", true}, true, "a popup opens"},
        {{29, "Score: 1", false}, true, "the popup closes"},
        {{90, "Score: 1", false}, false, "the bubble flies on"},
    };
    for (const Case& c : cases) {
        Show(c.step);
        EXPECT_EQ(m_Presenter->SentWhole(), c.whole) << c.what;
        if (!c.whole) {
            EXPECT_LT(SentArea() * 5, static_cast<long>(kWidth) * kHeight) << c.what;
        }
        EXPECT_EQ(m_Screen, Pixels(Surface())) << c.what;
        EXPECT_EQ(m_Screen, DrawnWhole(c.step)) << c.what;
    }
}

// Once every picture's copy at its drawn size and tint is made.
TEST_F(SurfacePresenterTest, AFrameWhereNothingChangedSendsNothing) {
    constexpr int kSettled = SurfacePresenter::kWholeAtStart + SizedPictures::kRepeatFrames + ArtLibrary::kSettleFrames;
    for (int frame = 0; frame <= kSettled; ++frame) Show({20, "Still", false});
    EXPECT_FALSE(m_Presenter->SentWhole());
    EXPECT_TRUE(m_Presenter->Sent().empty());
}

// A frame drawn and not presented (a screenshot draws a provisional frame
// again first): the present sends what both changed.
TEST_F(SurfacePresenterTest, APresentSendsWhatEveryDrawSinceTheLastChanged) {
    for (int frame = 0; frame < SurfacePresenter::kWholeAtStart; ++frame) Show({20, "Moves", false});
    const Step unshown{200, "Moves", false}, shown{200, "Score", false};
    Show(shown, kWidth, kHeight, &unshown);
    EXPECT_FALSE(m_Presenter->SentWhole());
    EXPECT_EQ(m_Screen, Pixels(Surface()));
    EXPECT_EQ(m_Screen, DrawnWhole(shown));
}

// After the window was shown, uncovered, restored, maximised or resized the
// display may have lost its content: the next frame is sent whole however
// little it changed.
TEST_F(SurfacePresenterTest, AfterTheDisplayMayHaveLostTheWindowItIsSentWhole) {
    for (int frame = 0; frame < SurfacePresenter::kWholeAtStart; ++frame) Show({20, "Moves", false});
    const SDL_WindowEventID events[] = {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED,
                                        SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_SIZE_CHANGED};
    float x = 20;
    for (const SDL_WindowEventID id : events) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(m_Window->Window());
        e.window.event = id;
        e.window.data1 = kWidth;
        e.window.data2 = kHeight;
        SDL_PushEvent(&e);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        std::fill(m_Screen.begin(), m_Screen.end(), 0x123456u);
        Show({x += 3, "Moves", false});
        EXPECT_TRUE(m_Presenter->SentWhole()) << static_cast<int>(id);
        EXPECT_EQ(m_Screen, Pixels(Surface())) << static_cast<int>(id);
        Show({x += 3, "Moves", false});
        EXPECT_FALSE(m_Presenter->SentWhole()) << static_cast<int>(id);
    }
}

// Drawing scaled and offset by a logical size: the parts sent cover, in
// the surface's pixels, everything the frame changed.
TEST_F(SurfacePresenterTest, ScaledDrawingSendsThePartsItChangedInWindowPixels) {
    constexpr int kLogicalWidth = 180, kLogicalHeight = 200;  // twice over, 40 pixels from the top
    ASSERT_EQ(SDL_RenderSetLogicalSize(m_Window->Renderer(), kLogicalWidth, kLogicalHeight), 0) << SDL_GetError();
    float x = 20;
    for (int frame = 0; frame < SurfacePresenter::kWholeAtStart + 4; ++frame) {
        Show({x += 3, frame % 2 ? "Odd" : "Even", false}, kLogicalWidth, kLogicalHeight);
        EXPECT_EQ(m_Screen, Pixels(Surface())) << frame;
        if (frame >= SurfacePresenter::kWholeAtStart) {
            EXPECT_FALSE(m_Presenter->SentWhole()) << frame;
        }
    }
}

}  // namespace
}  // namespace hexpop
