// hexpop-artsheet OUT.png: every synthesised picture in a labelled grid,
// drawn through the game's texture library on a software renderer, plus
// the colour-blind variants and the fallback. Prints how long the pictures
// took to make.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "assets/art/ArtSynth.h"
#include "assets/art/PngWriter.h"
#include "platform/sdl/ArtLibrary.h"
#include "platform/sdl/SdlGlyphs.h"

using namespace hexpop;

namespace {

constexpr int kColumns = 10;
constexpr int kTileW = 176;
constexpr int kPictureBox = 136;
constexpr int kLabelH = 18;
// 136 + 18 = 154 pixels: the picture box on top, the label strip below it.
constexpr int kTileH = kPictureBox + kLabelH;

struct Item {
    std::string name;
    bool colourBlind;
};

// Counter ticks have no fixed length; dividing by the frequency gives seconds, and the factor 1000
// makes them milliseconds.
double Millis(Uint64 from) {
    return static_cast<double>(SDL_GetPerformanceCounter() - from) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// The checks make a picture's transparent parts visible. Squares of 8 pixels fill the box exactly,
// 22 across and 17 down.
void DrawChecker(SDL_Renderer* r, int x0, int y0) {
    for (int y = 0; y < kPictureBox; y += 8) {
        for (int x = 0; x < kTileW; x += 8) {
            const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            SDL_SetRenderDrawColor(r, dark ? 0x8C : 0xA4, dark ? 0x8C : 0xA4, dark ? 0x94 : 0xAC, 255);
            SDL_Rect cell{x0 + x, y0 + y, 8, 8};
            SDL_RenderFillRect(r, &cell);
        }
    }
}

void DrawLabel(SDL_Renderer* r, TTF_Font* font, const std::string& text, int x0, int y0) {
    SDL_SetRenderDrawColor(r, 250, 250, 250, 255);
    SDL_Rect strip{x0, y0 + kPictureBox, kTileW, kLabelH};
    SDL_RenderFillRect(r, &strip);
    // Without a font the strip stays blank and the sheet is still made.
    if (!font) return;
    // Takes the largest size from 11 down to 6 whose text fits in 172 pixels (176 - 4). At size 6
    // the text is drawn whatever its width.
    for (int size = 11; size >= 6; --size) {
        TTF_SetFontSize(font, size);
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
        if (w > kTileW - 4 && size > 6) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{20, 20, 30, 255});
        if (!s) return;
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        // Centres the text, but starts it at least 2 pixels in. The source rectangle below has the
        // same width as this one, so a text that is too long is cut at the right and not squeezed.
        SDL_Rect at{x0 + std::max(2, (kTileW - s->w) / 2), y0 + kPictureBox + (kLabelH - s->h) / 2,
                    std::min(s->w, kTileW - 4), s->h};
        SDL_Rect src{0, 0, at.w, s->h};
        SDL_RenderCopy(r, t, &src, &at);
        SDL_DestroyTexture(t);
        SDL_FreeSurface(s);
        return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: hexpop-artsheet OUT.png\n");
        return 2;
    }
    const std::string out = argv[1];
    // No SDL subsystem is asked for: drawing goes to a surface in memory, which needs no window or
    // display.
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "hexpop-artsheet: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }

    std::vector<Item> items;
    for (const auto& e : ArtSynth::Catalogue()) items.push_back({e.name, false});
    // A second pass, so that the colour-blind variants follow all the plain pictures.
    for (const auto& e : ArtSynth::Catalogue())
        if (e.flags & ArtSynth::kColourBlind) items.push_back({e.name, true});
    items.push_back({"(unknown name)", false});

    // Rounds up, so that a part-filled last row gets its space: 41 items give (41 + 9) / 10 = 5
    // rows, 40 give 4.
    const int rows = static_cast<int>((items.size() + kColumns - 1) / kColumns);
    const int width = kColumns * kTileW, height = rows * kTileH;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = sheet ? SDL_CreateSoftwareRenderer(sheet) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "hexpop-artsheet: cannot make a renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 40, 40, 48, 255);
    SDL_RenderClear(renderer);

    Uint64 start = SDL_GetPerformanceCounter();
    auto library = std::make_unique<ArtLibrary>(renderer, false);
    ArtLibrary& art = *library;
    const double startMs = Millis(start);
    start = SDL_GetPerformanceCounter();
    // Asks for each picture once before any tile is drawn, so that this time holds no drawing of
    // the sheet.
    for (const auto& e : ArtSynth::Catalogue()) art.Get(e.name);
    const double restMs = Millis(start);
    std::printf("library start %.1f ms; all %zu pictures at their catalogue size in %.1f ms\n", startMs,
                ArtSynth::Catalogue().size(), restMs);

    // The slowest pictures, painted again without the texture upload.
    {
        SdlGlyphs glyphs(HEXPOP_FONT_PATH);
        ArtSynth synth(&glyphs);
        std::vector<std::pair<double, std::string>> times;
        for (std::size_t i = 0; i < ArtSynth::Catalogue().size(); ++i) {
            const Uint64 t0 = SDL_GetPerformanceCounter();
            synth.Paint(static_cast<int>(i), false);
            times.emplace_back(Millis(t0), ArtSynth::Catalogue()[i].name);
        }
        // Sorting through reverse iterators puts the largest time first; equal times fall back to
        // the name.
        std::sort(times.rbegin(), times.rend());
        std::printf("slowest:");
        for (std::size_t i = 0; i < std::min<std::size_t>(8, times.size()); ++i)
            std::printf(" %s %.2f ms%s", times[i].second.c_str(), times[i].first, i + 1 < 8 ? "," : "\n");
    }

    TTF_Font* font = TTF_OpenFont(HEXPOP_FONT_PATH, 11);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int x0 = static_cast<int>(i % kColumns) * kTileW, y0 = static_cast<int>(i / kColumns) * kTileH;
        const Item& item = items[i];
        // Set before the picture and its sizes are fetched, so that all of them are asked for in
        // the same mode.
        art.SetColourBlind(item.colourBlind);
        DrawChecker(renderer, x0, y0);
        SDL_Texture* t = art.Get(item.name);
        int w = art.PixelSize(item.name), h = art.PixelHeight(item.name);
        // The longer side may take 128 pixels (136 - 8). A 256 x 128 picture gets 0.5 and becomes
        // 128 x 64; a smaller one keeps its size, as the factor stops at 1.
        const float fit = std::min(1.0f, static_cast<float>(kPictureBox - 8) / static_cast<float>(std::max(w, h)));
        w = static_cast<int>(static_cast<float>(w) * fit);
        h = static_cast<int>(static_cast<float>(h) * fit);
        SDL_Rect at{x0 + (kTileW - w) / 2, y0 + (kPictureBox - h) / 2, w, h};
        SDL_RenderCopy(renderer, t, nullptr, &at);
        DrawLabel(renderer, font, (item.colourBlind ? "cb " : "") + item.name, x0, y0);
    }
    SDL_RenderPresent(renderer);

    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    // Rows are packed without padding, width * 4 bytes each, and WritePng below is given the same
    // row length.
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4);
    std::string error;
    const bool ok = WritePng(out, width, height, 4, pixels.data(), width * 4, error);
    if (!ok) std::fprintf(stderr, "hexpop-artsheet: %s\n", error.c_str());
    else std::printf("wrote %s (%zu pictures)\n", out.c_str(), items.size());

    if (font) TTF_CloseFont(font);
    // Teardown runs against the order of creation: the library was made on the renderer, and the
    // renderer draws into the sheet, so each goes before what it uses.
    library.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(sheet);
    TTF_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
}
