// The level backdrop's gradient and its bubbles (see Backdrop.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "assets/art/ArtSynthKit.h"
#include "assets/art/Backdrop.h"

namespace hexpop {
namespace {

constexpr int kBubbles = 26;
// Units (hundredths of the shorter edge) of the backdrop around a bubble's
// ring, for its edge's smoothing.
constexpr float kMargin = 0.6f;
constexpr float kRing = 0.6f;
// Catalogue pixels per unit: the backdrop of a 720-pixel-wide output.
constexpr float kCataloguePixelsPerUnit = 7.2f;

// The side wall, in its own units: 100 across, kWallTall high.
constexpr int kWallWidth = 24, kWallHeight = 384;
constexpr float kWallTall = 100.0f * kWallHeight / kWallWidth;
constexpr float kJointEvery = 100, kJointWidth = 2;
constexpr float kLightAt = 30, kLightWidth = 3;
constexpr ArtColour kWallBase = Hex(0x5C6F9A), kJoint = Hex(0x2C3758, 0.8f), kWallLight{1, 1, 1, 0.2f};

// The wall's colour `t` of the way across it.
ArtColour WallShade(float t) {
    const float shade = 1.0f - 1.6f * (t - 0.4f) * (t - 0.4f);
    return Scaled(kWallBase, 0.55f + 0.55f * shade);
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

BackdropFill Fill(float x, float y, float w, float h, ArtColour c, float cover = 1.0f) {
    return {x, y, w, h, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * cover)};
}

// A vertical pillar strip with joints and a highlight.
void PaintWall(ArtCanvas& c, const ArtSynth::Params&) {
    const float w = c.UnitsWide(), h = c.UnitsHigh();
    c.Fill(
        {0, 0, w, h}, [](float, float) { return -1e3f; }, [w](float x, float) { return WallShade(x / w); });
    for (float y = 0; y < h; y += kJointEvery) art::StrokeLine(c, {0, y}, {w, y}, kJointWidth, kJoint);
    art::StrokeLine(c, {w * kLightAt / 100, 0}, {w * kLightAt / 100, h}, kLightWidth, kWallLight);
}

// A line from `centre - width / 2` to `centre + width / 2` along one axis,
// as fills of whole pixels, each with the share of it the line covers.
template <class Emit>
void CoveredPixels(float centre, float width, int from, int to, Emit&& emit) {
    const float lo = centre - width * 0.5f, hi = centre + width * 0.5f;
    for (int p = std::max(from, static_cast<int>(std::floor(lo))); p < std::min(to, static_cast<int>(std::ceil(hi)));
         ++p) {
        const float cover = std::min(hi, static_cast<float>(p + 1)) - std::max(lo, static_cast<float>(p));
        if (cover > 0) emit(p, cover);
    }
}

struct Placed {
    float x, y, r;  // fractions of the width and height; radius in units
};

// The same places for every size: fractions of the backdrop, radii in
// units.
const std::array<Placed, kBubbles>& Placements() {
    static const std::array<Placed, kBubbles> placed = [] {
        std::array<Placed, kBubbles> out{};
        art::ArtRandom rnd(2024);
        for (Placed& p : out) {
            p.x = rnd.Next();
            p.y = rnd.Next();
            p.r = rnd.Range(2, 9);
        }
        return out;
    }();
    return placed;
}

float Side(const Placed& p) { return 2 * (p.r + kRing * 0.5f + kMargin); }

void PaintGradient(ArtCanvas& c) {
    const float w = c.UnitsWide(), h = c.UnitsHigh();
    c.Fill(
        {0, 0, w, h}, [](float, float) { return -1e3f; },
        [h](float, float y) {
            const float t = y / h;
            return t < 0.6f ? Mix(Hex(0x6EC3F0), Hex(0xB9E2F5), t / 0.6f)
                            : Mix(Hex(0xB9E2F5), Hex(0xF3D9EC), (t - 0.6f) / 0.4f);
        });
}

// A faint bubble with its ring and highlight, centred in its square canvas.
void PaintBubble(ArtCanvas& c, const ArtSynth::Params& params) {
    const Placed& p = Placements()[static_cast<std::size_t>(params.param) % kBubbles];
    const float unit = c.UnitsWide() / Side(p);
    const float cx = c.UnitsWide() * 0.5f, cy = c.UnitsHigh() * 0.5f, r = p.r * unit;
    art::FillCircle(c, cx, cy, r, {1, 1, 1, 0.08f});
    art::StrokeRing(c, cx, cy, r, kRing * unit, {1, 1, 1, 0.22f});
    art::FillCircle(c, cx - r * 0.35f, cy - r * 0.35f, r * 0.22f, {1, 1, 1, 0.35f});
}

std::string BubbleName(int n) { return "backdrop_bubble_" + std::to_string(n); }

}  // namespace

void BackdropBands(int height, std::vector<BackdropBand>& out) {
    out.clear();
    if (height < 1) return;
    ArtCanvas column(1, height);
    PaintGradient(column);
    const std::vector<uint8_t> rgba = column.ToRgba8();
    for (int row = 0; row < height; ++row) {
        const uint8_t* px = &rgba[static_cast<std::size_t>(row) * 4];
        if (!out.empty() && out.back().r == px[0] && out.back().g == px[1] && out.back().b == px[2]) {
            ++out.back().rows;
            continue;
        }
        out.push_back({row, 1, px[0], px[1], px[2]});
    }
}

std::span<const BackdropBubble> BackdropBubbles() {
    static const std::array<BackdropBubble, kBubbles> bubbles = [] {
        std::array<BackdropBubble, kBubbles> out{};
        for (int n = 0; n < kBubbles; ++n) {
            const Placed& p = Placements()[static_cast<std::size_t>(n)];
            out[static_cast<std::size_t>(n)] = {p.x, p.y, Side(p), ArtSynth::Id(BubbleName(n))};
        }
        return out;
    }();
    return bubbles;
}

void BackdropWall(float x, float w, float h, float from, float to, std::vector<BackdropFill>& out) {
    if (w <= 0 || h <= 0) return;
    // Where the stretched picture lands: its place and width cut to whole
    // pixels, as the renderer cuts them.
    const int x0 = static_cast<int>(x), x1 = x0 + static_cast<int>(w);
    const int left = std::max(x0, static_cast<int>(std::ceil(from)));
    const int right = std::min(x1, static_cast<int>(std::floor(to)));
    if (left >= right) return;
    const std::size_t first = out.size();
    for (int col = left; col < right; ++col) {
        const BackdropFill f =
            Fill(static_cast<float>(col), 0, 1, h, WallShade((static_cast<float>(col) + 0.5f - x) / w));
        BackdropFill* last = out.size() > first ? &out.back() : nullptr;
        if (last && last->r == f.r && last->g == f.g && last->b == f.b) last->w += 1;
        else out.push_back(f);
    }
    const float span = static_cast<float>(right - left);
    const float rows = h / kWallTall;  // pixels per wall unit down the wall
    for (float y = 0; y < kWallTall; y += kJointEvery)
        CoveredPixels(y * rows, kJointWidth * rows, 0, static_cast<int>(std::ceil(h)), [&](int row, float cover) {
            out.push_back(Fill(static_cast<float>(left), static_cast<float>(row), span, 1, kJoint, cover));
        });
    const float across = w / 100.0f;  // pixels per wall unit across
    CoveredPixels(x + kLightAt * across, kLightWidth * across, left, right, [&](int col, float cover) {
        out.push_back(Fill(static_cast<float>(col), 0, 1, h, kWallLight, cover));
    });
}

namespace art {

void AddBackdropArt(Catalogue& out) {
    for (int n = 0; n < kBubbles; ++n) {
        const int edge =
            static_cast<int>(std::ceil(Side(Placements()[static_cast<std::size_t>(n)]) * kCataloguePixelsPerUnit));
        out.push_back({BubbleName(n), edge, edge, PaintBubble, n, 0});
    }
    out.push_back({"wall", kWallWidth, kWallHeight, PaintWall, 0, 0});
}

}  // namespace art
}  // namespace hexpop
