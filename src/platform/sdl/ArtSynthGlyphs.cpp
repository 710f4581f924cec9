/*
 * Turns short strings into coverage masks with SDL_ttf, for pictures that carry text. Rendering
 * picks a point size from the wanted ink height, draws the string once, measures its ink and draws
 * it again if the height is too far off. An outline is then added by growing the finished mask.
 * One font handle is shared by these calls and resized for each, so no call relies on the size the
 * last one left.
 */
#include "platform/sdl/ArtSynthGlyphs.h"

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
    // The extension has to end the path: "a.ttf.bak" gives an empty result, not a name cut in the
    // middle.
    if (dot == std::string::npos || dot + 4 != path.size()) return {};
    return path.substr(0, dot) + "-Bold.ttf";
}

// Each covered pixel spreads over a disc of radius r, and the strongest contribution wins, so
// overlapping discs do not add up. The rim is soft: with r = 2 a pixel 2 away gets half the source
// coverage, while the corner at (2, 2), about 2.83 away, gets none.
void Dilate(GlyphMask& m, int r) {
    const int w = m.width + 2 * r, h = m.height + 2 * r;
    std::vector<uint8_t> grown(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < m.height; ++y) {
        for (int x = 0; x < m.width; ++x) {
            const uint8_t v = m.alpha[static_cast<std::size_t>(y) * m.width + x];
            if (v == 0) continue;
            for (int dy = -r; dy <= r; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    const float edge = std::clamp(static_cast<float>(r) + 0.5f - d, 0.0f, 1.0f);
                    if (edge <= 0) continue;
                    uint8_t& g = grown[static_cast<std::size_t>(y + r + dy) * w + (x + r + dx)];
                    g = std::max(g, static_cast<uint8_t>(static_cast<float>(v) * edge));
                }
            }
        }
    }
    m.alpha = std::move(grown);
    m.width = w;
    m.height = h;
    // The ink moves by r and grows by r on both sides, so its near edges keep their coordinates
    // and the far ones move by 2r.
    m.inkX1 += 2 * r;
    m.inkY1 += 2 * r;
}

}  // namespace

ArtGlyphs::ArtGlyphs(const std::string& fontPath) {
    if (TTF_Init() != 0) {
        DebugLog::LogError("ArtGlyphs: TTF_Init failed: ", TTF_GetError());
        return;
    }
    // Set only after TTF_Init succeeded, so the destructor's TTF_Quit pairs with it even when no
    // font opens.
    m_OwnsTtf = true;
    const std::string bold = BoldSibling(fontPath);
    if (!bold.empty()) m_Font = TTF_OpenFont(bold.c_str(), 48);
    if (!m_Font) m_Font = TTF_OpenFont(fontPath.c_str(), 48);
    if (!m_Font) {
        DebugLog::LogError("ArtGlyphs: cannot open font ", fontPath, ": ", TTF_GetError());
        return;
    }
    TTF_SetFontHinting(m_Font, TTF_HINTING_LIGHT);
}

ArtGlyphs::~ArtGlyphs() {
    // The font has to be closed while SDL_ttf is still initialised.
    if (m_Font) TTF_CloseFont(m_Font);
    if (m_OwnsTtf) TTF_Quit();
}

bool ArtGlyphs::RenderAt(const std::string& text, int pointSize, GlyphMask& out) {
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
        // The bounds start inverted, so text without ink, such as a space, leaves them empty and
        // the call returns false.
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
                // Fainter pixels stay in the mask but do not widen the ink bounds.
                if (a < 32) continue;
                out.inkX0 = std::min(out.inkX0, x);
                out.inkY0 = std::min(out.inkY0, y);
                out.inkX1 = std::max(out.inkX1, x + 1);
                out.inkY1 = std::max(out.inkY1, y + 1);
            }
        }
        SDL_UnlockSurface(argb);
        ok = out.inkX1 > out.inkX0 && out.inkY1 > out.inkY0;
        if (argb != s) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(s);
    return ok;
}

bool ArtGlyphs::Render(std::string_view text, int inkHeight, int outline, GlyphMask& out) {
    if (!m_Font || text.empty() || inkHeight <= 0) return false;
    const std::string str(text);
    // Digits' ink is about 0.73 of the point size; one correction pass
    // fixes glyphs of other heights ("?", lower case).
    int size = static_cast<int>(std::lround(inkHeight / 0.73f));
    if (!RenderAt(str, size, out)) return false;
    const int measured = out.inkY1 - out.inkY0;
    // Only a miss of more than 5% is rendered again. For a height of 40 the first size is 55; ink
    // measured at 30 gives 55 * 40 / 30, so 73.
    if (measured > 0 && std::abs(measured - inkHeight) * 20 > inkHeight) {
        size = static_cast<int>(std::lround(static_cast<float>(size) * inkHeight / measured));
        if (!RenderAt(str, size, out)) return false;
    }
    if (outline > 0) Dilate(out, outline);
    return true;
}

}  // namespace hexpop
