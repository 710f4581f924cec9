// Text shapes for synthesised pictures: coverage masks of short strings
// (digits, "?", banner words) rendered with SDL_ttf.
//
// Opens the bold face beside the given regular font file when there is one,
// else the regular face. Without a usable font every Render fails and the
// pictures are drawn without their text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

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
    explicit ArtGlyphs(const std::string& fontPath);
    ~ArtGlyphs();
    ArtGlyphs(const ArtGlyphs&) = delete;
    ArtGlyphs& operator=(const ArtGlyphs&) = delete;

    bool Available() const { return m_Font != nullptr; }

    // Mask of `text` whose ink is about `inkHeight` pixels tall, grown by
    // `outline` pixels on every side when outline > 0. False when there is
    // no font or the text renders empty.
    bool Render(std::string_view text, int inkHeight, int outline, GlyphMask& out);

private:
    bool RenderAt(const std::string& text, int pointSize, GlyphMask& out);

    _TTF_Font* m_Font = nullptr;
    bool m_OwnsTtf = false;
};

}  // namespace hexpop
