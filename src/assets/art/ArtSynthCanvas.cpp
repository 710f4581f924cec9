/*
 * Turns shapes and masks into pixels held as premultiplied floats, and supplies the point bounds
 * and two of the distance functions that shapes are built from. Fill and Stamp work out a coverage
 * for each pixel they touch and pass it to Blend, the step that mixes it in. Every call works on
 * what earlier calls left, so drawing order matters, and ToRgba8 copies out the state at the time
 * it is called.
 */
#include "assets/art/ArtSynthCanvas.h"

namespace hexpop {

ArtBox ArtBox::Of(std::span<const ArtPoint> pts, float pad) {
    // Starts inside out so the first point sets all four sides; an empty list keeps it inverted.
    ArtBox b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const ArtPoint& p : pts) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return {b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad};
}

namespace sdf {

// Keeps the smallest squared distance to an edge and takes one root at the end; the sign comes
// from counting edge crossings. With fewer than three points the huge positive result means
// outside everywhere.
float Polygon(float x, float y, std::span<const ArtPoint> pts) {
    const std::size_t n = pts.size();
    if (n < 3) return 1e9f;
    float best = 1e18f;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const ArtPoint a = pts[j], b = pts[i];
        const float ex = b.x - a.x, ey = b.y - a.y;
        const float wx = x - a.x, wy = y - a.y;
        const float len2 = ex * ex + ey * ey;
        const float h = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
        const float dx = wx - ex * h, dy = wy - ey * h;
        best = std::min(best, dx * dx + dy * dy);
        // Both ends use the same strict test, so a shared vertex counts once and level edges are
        // skipped, which keeps ey from being zero in the division.
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
    }
    const float d = std::sqrt(best);
    return inside ? -d : d;
}

// With a0 = 0 and a1 = pi/2 around the origin, the point (10, 5) gives d0 = -5 and d1 = -10; the
// larger, -5, belongs to the nearer ray.
float Wedge(float x, float y, float cx, float cy, float a0, float a1) {
    const float dx = x - cx, dy = y - cy;
    // Distance to the ray edges as half-planes: inside is left of a0's ray
    // and right of a1's ray.
    const float d0 = dx * std::sin(a0) - dy * std::cos(a0);
    const float d1 = -dx * std::sin(a1) + dy * std::cos(a1);
    return std::max(d0, d1);
}

}  // namespace sdf

ArtCanvas::ArtCanvas(int width, int height)
    : m_Width(std::max(1, width)),
      m_Height(std::max(1, height)),
      m_UnitsPerPixel(100.0f / static_cast<float>(std::min(m_Width, m_Height))),
      m_Pixels(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height) * 4, 0.0f) {}

void ArtCanvas::Blend(std::size_t i, ArtColour c, float cover, ArtBlend blend) {
    float* p = &m_Pixels[i];
    const float a = std::clamp(c.a * cover, 0.0f, 1.0f);
    switch (blend) {
        case ArtBlend::Over: {
            const float keep = 1.0f - a;
            p[0] = c.r * a + p[0] * keep;
            p[1] = c.g * a + p[1] * keep;
            p[2] = c.b * a + p[2] * keep;
            p[3] = a + p[3] * keep;
            break;
        }
        case ArtBlend::Add:
            p[0] = std::min(1.0f, p[0] + c.r * a);
            p[1] = std::min(1.0f, p[1] + c.g * a);
            p[2] = std::min(1.0f, p[2] + c.b * a);
            // Alpha rises with the brightest channel, so adding black changes nothing.
            p[3] = std::min(1.0f, p[3] + a * std::max({c.r, c.g, c.b}));
            break;
        case ArtBlend::Erase: {
            const float keep = 1.0f - a;
            for (int k = 0; k < 4; ++k) p[k] *= keep;
            break;
        }
    }
}

void ArtCanvas::Stamp(const uint8_t* mask, int maskW, int maskH, int left, int top, ArtColour colour) {
    for (int my = 0; my < maskH; ++my) {
        const int py = top + my;
        if (py < 0 || py >= m_Height) continue;
        for (int mx = 0; mx < maskW; ++mx) {
            const int px = left + mx;
            if (px < 0 || px >= m_Width) continue;
            const uint8_t m = mask[static_cast<std::size_t>(my) * maskW + mx];
            if (m == 0) continue;
            Blend((static_cast<std::size_t>(py) * m_Width + px) * 4, colour, m / 255.0f, ArtBlend::Over);
        }
    }
}

void ArtCanvas::Fade(float k) {
    for (float& v : m_Pixels) v *= k;
}

std::vector<uint8_t> ArtCanvas::ToRgba8() const {
    std::vector<uint8_t> out(m_Pixels.size());
    for (std::size_t i = 0; i < m_Pixels.size(); i += 4) {
        const float a = std::clamp(m_Pixels[i + 3], 0.0f, 1.0f);
        // Undoes the premultiply; near-zero alpha gives black instead of a huge quotient.
        const float inv = a > 1e-5f ? 1.0f / a : 0.0f;
        for (int k = 0; k < 3; ++k)
            out[i + k] = static_cast<uint8_t>(std::clamp(m_Pixels[i + k] * inv, 0.0f, 1.0f) * 255.0f + 0.5f);
        out[i + 3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
    }
    return out;
}

}  // namespace hexpop
