#include "platform/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <memory>

#include "assets/art/ArtSynth.h"
#include "core/AllocationCounter.h"
#include "platform/sdl/ArtLibrary.h"

namespace hexpop {
namespace {

// SDL's own allocations, counted by wrapping its allocator (the process's
// malloc is not counted under the sanitizers).
std::atomic<uint64_t> g_SdlAllocations{0};
SDL_malloc_func g_Malloc;
SDL_calloc_func g_Calloc;
SDL_realloc_func g_Realloc;
SDL_free_func g_Free;

void* CountedMalloc(size_t size) {
    ++g_SdlAllocations;
    return g_Malloc(size);
}
void* CountedCalloc(size_t n, size_t size) {
    ++g_SdlAllocations;
    return g_Calloc(n, size);
}
void* CountedRealloc(void* p, size_t size) {
    ++g_SdlAllocations;
    return g_Realloc(p, size);
}

// A software renderer drawing into a surface of the window's usual format,
// with the art library and a renderer over it; SDL's allocator is counted.
class SdlRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_GetMemoryFunctions(&g_Malloc, &g_Calloc, &g_Realloc, &g_Free);
        SDL_SetMemoryFunctions(CountedMalloc, CountedCalloc, CountedRealloc, g_Free);
    }
    static void TearDownTestSuite() { SDL_SetMemoryFunctions(g_Malloc, g_Calloc, g_Realloc, g_Free); }

    void SetUp() override {
        m_Surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(m_Surface, nullptr) << SDL_GetError();
        m_Renderer = SDL_CreateSoftwareRenderer(m_Surface);
        ASSERT_NE(m_Renderer, nullptr) << SDL_GetError();
        m_Art = std::make_unique<ArtLibrary>(m_Renderer, false);
        m_Draw = std::make_unique<SdlRenderer>(m_Renderer, *m_Art, HEXPOP_FONT_PATH);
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
        m_List.Clear(256, 256);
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
    const uint64_t sdl = g_SdlAllocations.load(), ours = ThreadAllocationCount();
    for (; frame < 72; ++frame) DrawFrame(frame);
    EXPECT_EQ(g_SdlAllocations.load() - sdl, 0u);
    EXPECT_EQ(ThreadAllocationCount() - ours, 0u);
}

}  // namespace
}  // namespace hexpop
