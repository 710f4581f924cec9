// The synthesised pictures' text shapes rendered with SDL_ttf.
//
// Opens the bold face beside the given regular font file when there is one,
// else the regular face. Without a usable font it is not Available and the
// pictures are drawn without their text.
#pragma once

#include <string>

#include "assets/art/ArtGlyphs.h"

struct _TTF_Font;

namespace hexpop {

class SdlGlyphs final : public ArtGlyphs {
public:
    explicit SdlGlyphs(const std::string& fontPath);
    ~SdlGlyphs() override;
    SdlGlyphs(const SdlGlyphs&) = delete;
    SdlGlyphs& operator=(const SdlGlyphs&) = delete;

    bool Available() const override { return m_Font != nullptr; }

protected:
    bool RenderAt(const std::string& text, int pointSize, GlyphMask& out) override;

private:
    _TTF_Font* m_Font = nullptr;
    bool m_OwnsTtf = false;
};

}  // namespace hexpop
