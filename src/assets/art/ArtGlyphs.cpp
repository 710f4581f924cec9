/*
 * Renders a string by asking the backend for a first guess at the point size, measuring the ink
 * that comes back and rendering again if it is too far off. The outline is added last, so it comes
 * on top of the asked height.
 */
#include "assets/art/ArtGlyphs.h"

#include <algorithm>
#include <cmath>

namespace hexpop {
namespace {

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
                    // Full within r - 0.5 of the source pixel, fading to nothing at r + 0.5. With
                    // r = 2, offset (2, 0) gives 0.5 and (2, 2) gives 0.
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
    // The shift by r and the growth by r cancel at the near edges, so only the far ones move.
    m.inkX1 += 2 * r;
    m.inkY1 += 2 * r;
}

}  // namespace

bool ArtGlyphs::Render(std::string_view text, int inkHeight, int outline, GlyphMask& out) {
    if (!Available() || text.empty() || inkHeight <= 0) return false;
    const std::string str(text);
    // Digits' ink is about 0.73 of the point size; one correction pass
    // fixes glyphs of other heights ("?", lower case).
    int size = static_cast<int>(std::lround(inkHeight / 0.73f));
    if (!RenderAt(str, size, out)) return false;
    const int measured = out.inkY1 - out.inkY0;
    // More than 5% off: for 40 pixels, an error of 2 passes and 3 renders again.
    if (measured > 0 && std::abs(measured - inkHeight) * 20 > inkHeight) {
        size = static_cast<int>(std::lround(static_cast<float>(size) * inkHeight / measured));
        if (!RenderAt(str, size, out)) return false;
    }
    if (outline > 0) Dilate(out, outline);
    return true;
}

}  // namespace hexpop
