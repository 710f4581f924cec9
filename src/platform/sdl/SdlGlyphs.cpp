/*
 * Renders a text as a coverage mask with its ink bounds, using a font held open for the object's
 * lifetime. The constructor starts SDL_ttf and opens the font; RenderAt then resizes that same
 * font on each call and reads the alpha of the rendered surface. RenderAt does not check the font
 * itself, so Available must be true before it is called.
 */
#include "platform/sdl/SdlGlyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"

namespace hexpop {

namespace {

// "…/DejaVuSans.ttf" -> "…/DejaVuSans-Bold.ttf"; empty when the name has no ".ttf".
std::string BoldSibling(const std::string& path) {
    const std::size_t dot = path.rfind(".ttf");
    // The extension must end the path: "a.ttf.bak" has ".ttf" at 1, and 1 + 4 is not its length 9,
    // so it gives an empty result.
    if (dot == std::string::npos || dot + 4 != path.size()) return {};
    return path.substr(0, dot) + "-Bold.ttf";
}

}  // namespace

SdlGlyphs::SdlGlyphs(const std::string& fontPath) {
    if (TTF_Init() != 0) {
        DebugLog::LogError("SdlGlyphs: TTF_Init failed: ", TTF_GetError());
        return;
    }
    // Set before the font is tried, so a failed open still gets its matching TTF_Quit.
    m_OwnsTtf = true;
    const std::string bold = BoldSibling(fontPath);
    if (!bold.empty()) m_Font = TTF_OpenFont(bold.c_str(), 48);
    if (!m_Font) m_Font = TTF_OpenFont(fontPath.c_str(), 48);
    if (!m_Font) {
        DebugLog::LogError("SdlGlyphs: cannot open font ", fontPath, ": ", TTF_GetError());
        return;
    }
    TTF_SetFontHinting(m_Font, TTF_HINTING_LIGHT);
}

SdlGlyphs::~SdlGlyphs() {
    // The font must be closed while SDL_ttf is still running.
    if (m_Font) TTF_CloseFont(m_Font);
    if (m_OwnsTtf) TTF_Quit();
}

bool SdlGlyphs::RenderAt(const std::string& text, int pointSize, GlyphMask& out) {
    if (TTF_SetFontSize(m_Font, std::max(4, pointSize)) != 0) return false;
    SDL_Surface* s = TTF_RenderUTF8_Blended(m_Font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return false;
    SDL_Surface* argb =
        s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    bool ok = argb != nullptr;
    if (ok) {
        SDL_LockSurface(argb);
        out.width = argb->w;
        out.height = argb->h;
        out.alpha.assign(static_cast<std::size_t>(out.width) * out.height, 0);
        // The ink box starts inside out, so the first inked pixel sets all four sides.
        out.inkX0 = out.width;
        out.inkY0 = out.height;
        out.inkX1 = 0;
        out.inkY1 = 0;
        for (int y = 0; y < argb->h; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                const uint8_t a = static_cast<uint8_t>(row[x] >> 24);
                out.alpha[static_cast<std::size_t>(y) * out.width + x] = a;
                // Fainter pixels stay in the mask but do not widen the ink box. Its far edges are
                // exclusive: a lone pixel at (3, 5) gives 3..4 by 5..6.
                if (a < 32) continue;
                out.inkX0 = std::min(out.inkX0, x);
                out.inkY0 = std::min(out.inkY0, y);
                out.inkX1 = std::max(out.inkX1, x + 1);
                out.inkY1 = std::max(out.inkY1, y + 1);
            }
        }
        SDL_UnlockSurface(argb);
        // A text without ink, such as spaces, leaves the box inside out and counts as a failure.
        ok = out.inkX1 > out.inkX0 && out.inkY1 > out.inkY0;
        if (argb != s) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace hexpop
