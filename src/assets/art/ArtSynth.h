// Synthesis of every picture of the game from code (no art files).
//
// The catalogue lists each picture by name with its size in pixels and a
// painter; Paint runs the painter on a fresh canvas and returns straight-
// alpha RGBA bytes. One cell of the board is kCellPixels wide, so a picture
// drawn at PixelSize / kCellPixels cells keeps its intended scale. Pictures
// of coloured things also have a colour-blind variant that adds the colour's
// symbol. Painting is deterministic: the same name and variant always give
// the same bytes. A picture may also be painted at another size in pixels
// (the size it is drawn at): painters draw in canvas units, so it keeps
// its look, only sharper or coarser. Text in pictures (digits, words) is drawn through the
// ArtGlyphs given, so the synthesis itself needs no font library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assets/art/ArtGlyphs.h"
#include "assets/art/PictureId.h"

namespace hexpop {

class ArtCanvas;

struct ArtImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // straight alpha, row-major
};

class ArtSynth {
public:
    static constexpr int kCellPixels = 96;

    struct Params {
        int param = 0;  // painter-specific (a colour, a count, a variant)
        bool colourBlind = false;
        ArtGlyphs& glyphs;
    };
    using Painter = void (*)(ArtCanvas&, const Params&);

    enum Flag : uint8_t {
        kColourBlind = 2,  // has a colour-blind variant
    };

    struct Entry {
        std::string name;
        int width = kCellPixels;
        int height = kCellPixels;
        Painter painter = nullptr;
        int param = 0;
        uint8_t flags = 0;
    };

    // `glyphs` draws the pictures' text and must outlive the synthesiser;
    // null draws them without it.
    explicit ArtSynth(ArtGlyphs* glyphs = nullptr);
    ArtSynth(const ArtSynth&) = delete;
    ArtSynth& operator=(const ArtSynth&) = delete;

    // Every picture, in a stable order grouped by theme.
    static const std::vector<Entry>& Catalogue();
    // Index of `name` in the catalogue, or -1.
    static int Find(std::string_view name);

    // The id of `name`, or Fallback() for a name the catalogue lacks.
    static PictureId Id(std::string_view name);
    // The id of the picture for unknown names (one past the catalogue).
    static PictureId Fallback();
    // Size in pixels of a picture; the fallback's for the fallback id.
    static int Width(PictureId id);
    static int Height(PictureId id);

    // Paints catalogue entry `index` (which must be valid) at its
    // catalogue size, or at `width` x `height` pixels (each at least 1).
    ArtImage Paint(int index, bool colourBlind);
    ArtImage Paint(int index, bool colourBlind, int width, int height);
    // The picture for unknown names: magenta with a "?" cross, one cell.
    ArtImage PaintFallback();

    bool HasFont() const { return m_Glyphs->Available(); }

private:
    NoArtGlyphs m_NoGlyphs;
    ArtGlyphs* m_Glyphs;
};

}  // namespace hexpop
