// The game's pictures as SDL textures: the synthesised pixel buffers of the
// art catalogue uploaded on demand and cached, by picture id.
//
// Get never returns null while the renderer works: the fallback id (and a
// name the catalogue does not know) gives a magenta fallback picture with
// a "?" cross. Common pictures are made when the library starts, the rest
// on their first Get. Textures belong to the library and stay valid until
// it is destroyed (switching colour-blind mode keeps both variants). One
// board cell is kCellPixels wide: draw a picture PixelSize / kCellPixels
// cells wide. Multi-cell pictures: the hexagons ("kind_BUBBLE_HEXA",
// "kind_DINO_BUBBLE_HEXA") are centred on their anchor cell; the triangles
// are centred half a cell (0.49 world units) below their anchor cell, the
// reverser's half a cell above it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "assets/art/ArtSynth.h"
#include "platform/sdl/SdlGlyphs.h"

#ifndef HEXPOP_FONT_PATH
#define HEXPOP_FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

struct SDL_Renderer;
struct SDL_Texture;

namespace hexpop {

class ArtLibrary {
public:
    static constexpr int kCellPixels = ArtSynth::kCellPixels;

    // The pictures' text comes from the font at `fontPath`.
    ArtLibrary(SDL_Renderer* renderer, bool colourBlind, const std::string& fontPath = HEXPOP_FONT_PATH);
    ~ArtLibrary();
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    // The picture `id` in the current mode; never null (see above).
    SDL_Texture* Get(PictureId id);
    // The same by name (tools and tests); unknown names are logged once
    // in debug mode.
    SDL_Texture* Get(std::string_view pictureName);
    // Width of the picture in pixels (its edge for the square ones); the
    // fallback's for an unknown name.
    int PixelSize(std::string_view name) const;
    // Height in pixels (differs from PixelSize for the background, the
    // walls and the top bar).
    int PixelHeight(std::string_view name) const;
    // True when the catalogue knows `name`.
    static bool Has(std::string_view name);

    // Colour-blind mode adds each colour's symbol to coloured pictures.
    void SetColourBlind(bool on) { m_ColourBlind = on; }
    bool ColourBlind() const { return m_ColourBlind; }

    // Makes pictures not made yet (current mode) until about `budgetMs` has
    // passed, so idle frames can prepare the rare ones before play needs
    // them; true when none is left to make.
    bool MakeMore(double budgetMs);

    // Milliseconds spent synthesising the pictures made at start.
    double EagerMilliseconds() const { return m_EagerMs; }

private:
    SDL_Texture* Make(int index, bool colourBlind);
    SDL_Texture* Upload(const ArtImage& image);

    SDL_Renderer* m_Renderer;
    bool m_ColourBlind;
    SdlGlyphs m_Glyphs;
    ArtSynth m_Synth;
    std::vector<SDL_Texture*> m_Plain;   // per catalogue entry
    std::vector<SDL_Texture*> m_Symbol;  // colour-blind variants
    SDL_Texture* m_Fallback = nullptr;
    std::unordered_set<std::string> m_Reported;  // unknown names already logged
    double m_EagerMs = 0;
    std::size_t m_NextToMake = 0;  // MakeMore's position in the catalogue
};

}  // namespace hexpop
