// A small anti-aliased vector canvas for synthesising pictures on the CPU.
//
// Shapes are signed distance functions (negative inside) in canvas units;
// each pixel takes the shape's analytic edge coverage from the distance at
// its centre, so edges are smooth without supersampling. A distance must
// never exceed the true one (exact, or a lower bound). Paints give the
// straight-alpha colour at a point. Drawing only visits the shape's
// bounding box. Units: the shorter canvas edge is 100 units, y grows
// downwards. Storage is premultiplied float RGBA; ToRgba8 gives
// straight-alpha bytes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace hexpop {

struct ArtColour {
    float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha in [0, 1].
constexpr ArtColour Hex(uint32_t rgb, float a = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

inline ArtColour Mix(ArtColour x, ArtColour y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
inline ArtColour Scaled(ArtColour c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
inline ArtColour WithAlpha(ArtColour c, float a) { return {c.r, c.g, c.b, a}; }
inline ArtColour Lighter(ArtColour c, float t) { return Mix(c, {1, 1, 1, c.a}, t); }
inline ArtColour Darker(ArtColour c, float t) { return Mix(c, {0, 0, 0, c.a}, t); }

struct ArtPoint {
    float x = 0, y = 0;
};

struct ArtBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    static ArtBox Around(float cx, float cy, float r) { return {cx - r, cy - r, cx + r, cy + r}; }
    static ArtBox Of(std::span<const ArtPoint> pts, float pad);
};

enum class ArtBlend { Over, Add, Erase };

namespace sdf {

inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }
inline float Circle(float x, float y, float cx, float cy, float r) { return Length(x - cx, y - cy) - r; }
// Approximate distance to an ellipse; exact on the axes, good enough for coverage.
inline float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float nx = (x - cx) / rx, ny = (y - cy) / ry;
    const float k = Length(nx, ny);
    if (k < 1e-6f) return -std::min(rx, ry);
    const float gx = nx / rx, gy = ny / ry;
    return (k - 1.0f) * k / Length(gx, gy);
}
// Rounded box centred on (cx, cy) with half sizes hw, hh and corner radius rad.
inline float Box(float x, float y, float cx, float cy, float hw, float hh, float rad = 0) {
    const float qx = std::abs(x - cx) - hw + rad, qy = std::abs(y - cy) - hh + rad;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - rad;
}
// Distance to the segment a-b (subtract a half width for a capsule).
inline float Segment(float x, float y, ArtPoint a, ArtPoint b) {
    const float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
    const float len2 = bx * bx + by * by;
    const float h = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(px - bx * h, py - by * h);
}
// Signed distance to a simple polygon (even-odd inside test).
float Polygon(float x, float y, std::span<const ArtPoint> pts);
// Half-plane wedge between angles a0 and a1 (radians, a1 > a0, span < pi)
// around (cx, cy): negative inside.
float Wedge(float x, float y, float cx, float cy, float a0, float a1);

}  // namespace sdf

namespace paint {

struct Solid {
    ArtColour c;
    ArtColour operator()(float, float) const { return c; }
};

struct Linear {
    ArtPoint p0, p1;
    ArtColour c0, c1;
    ArtColour operator()(float x, float y) const {
        const float dx = p1.x - p0.x, dy = p1.y - p0.y;
        const float len2 = dx * dx + dy * dy;
        const float t = len2 > 0 ? std::clamp(((x - p0.x) * dx + (y - p0.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
        return Mix(c0, c1, t);
    }
};

struct Radial {
    ArtPoint centre;
    float radius;
    ArtColour inner, outer;
    ArtColour operator()(float x, float y) const {
        const float t = std::clamp(sdf::Length(x - centre.x, y - centre.y) / radius, 0.0f, 1.0f);
        return Mix(inner, outer, t);
    }
};

}  // namespace paint

class ArtCanvas {
public:
    ArtCanvas(int width, int height);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // Canvas size in units (the shorter edge is 100).
    float UnitsWide() const { return static_cast<float>(m_Width) * m_UnitsPerPixel; }
    float UnitsHigh() const { return static_cast<float>(m_Height) * m_UnitsPerPixel; }
    float UnitsPerPixel() const { return m_UnitsPerPixel; }

    // Fills the shape `dist` (units, negative inside) with `shade` inside
    // `box` (units), scaled by `opacity`.
    template <class Dist, class Shade>
    void Fill(ArtBox box, Dist&& dist, Shade&& shade, float opacity = 1.0f, ArtBlend blend = ArtBlend::Over);

    // Blends a coverage mask (row-major, one byte per pixel) with its top-left
    // pixel at (left, top) in pixels.
    void Stamp(const uint8_t* mask, int maskW, int maskH, int left, int top, ArtColour colour);

    // Multiplies every pixel's alpha by `k` (for faint variants).
    void Fade(float k);

    // Straight-alpha RGBA bytes, row-major.
    std::vector<uint8_t> ToRgba8() const;

    const float* Pixel(int px, int py) const { return &m_Pixels[(static_cast<std::size_t>(py) * m_Width + px) * 4]; }

private:
    void Blend(std::size_t index, ArtColour c, float cover, ArtBlend blend);

    int m_Width;
    int m_Height;
    float m_UnitsPerPixel;
    std::vector<float> m_Pixels;
};

template <class Dist, class Shade>
void ArtCanvas::Fill(ArtBox box, Dist&& dist, Shade&& shade, float opacity, ArtBlend blend) {
    const float k = m_UnitsPerPixel;
    const int px0 = std::max(0, static_cast<int>(std::floor(box.x0 / k)) - 1);
    const int py0 = std::max(0, static_cast<int>(std::floor(box.y0 / k)) - 1);
    const int px1 = std::min(m_Width - 1, static_cast<int>(std::ceil(box.x1 / k)) + 1);
    const int py1 = std::min(m_Height - 1, static_cast<int>(std::ceil(box.y1 / k)) + 1);
    // Distances change by at most one unit per unit moved, so one sample at
    // a tile's centre tells when the whole tile is outside (skipped) or
    // fully inside (no per-pixel distance).
    constexpr int kTile = 8;
    const float reach = 0.7072f * kTile * k + 0.5f * k;
    for (int ty = py0; ty <= py1; ty += kTile) {
        const int ey = std::min(ty + kTile - 1, py1);
        for (int tx = px0; tx <= px1; tx += kTile) {
            const int ex = std::min(tx + kTile - 1, px1);
            const float centre =
                dist((static_cast<float>(tx + ex + 1)) * 0.5f * k, (static_cast<float>(ty + ey + 1)) * 0.5f * k);
            if (centre > reach) continue;
            const bool full = centre < -reach;
            for (int py = ty; py <= ey; ++py) {
                const float y = (static_cast<float>(py) + 0.5f) * k;
                for (int px = tx; px <= ex; ++px) {
                    const float x = (static_cast<float>(px) + 0.5f) * k;
                    const float cover = (full ? 1.0f : std::clamp(0.5f - dist(x, y) / k, 0.0f, 1.0f)) * opacity;
                    if (cover <= 0.0f) continue;
                    Blend((static_cast<std::size_t>(py) * m_Width + px) * 4, shade(x, y), cover, blend);
                }
            }
        }
    }
}

}  // namespace hexpop
