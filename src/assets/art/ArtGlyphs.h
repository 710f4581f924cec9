// Text shapes for synthesised pictures: coverage masks of short strings
// (digits, "?", banner words).
//
// The shapes come from a font, which only the platform can rasterise, so
// this is the interface the synthesis asks through: a backend implements
// RenderAt (one string at one point size), and Render finds the point size
// whose ink has the asked height and grows the mask by an outline. A
// synthesiser without glyphs (NoArtGlyphs) draws its pictures without
// their text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hexpop {

struct GlyphMask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;  // row-major coverage
    // Ink bounds (pixels with coverage), inclusive-exclusive.
    int inkX0 = 0, inkY0 = 0, inkX1 = 0, inkY1 = 0;
};

class ArtGlyphs {
public:
    virtual ~ArtGlyphs() = default;

    virtual bool Available() const = 0;

    // Mask of `text` whose ink is about `inkHeight` pixels tall, grown by
    // `outline` pixels on every side when outline > 0. False when there is
    // no font or the text renders empty.
    bool Render(std::string_view text, int inkHeight, int outline, GlyphMask& out);

protected:
    // The mask of `text` at `pointSize` with its ink bounds measured
    // (coverage of 32 or more counts as ink); false when nothing rendered.
    virtual bool RenderAt(const std::string& text, int pointSize, GlyphMask& out) = 0;
};

// No font: every Render fails.
class NoArtGlyphs final : public ArtGlyphs {
public:
    bool Available() const override { return false; }

protected:
    bool RenderAt(const std::string&, int, GlyphMask&) override { return false; }
};

}  // namespace hexpop
