// The level backdrop's gradient and its bubbles (see Backdrop.h).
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

namespace art {

void AddBackdropArt(Catalogue& out) {
    for (int n = 0; n < kBubbles; ++n) {
        const int edge =
            static_cast<int>(std::ceil(Side(Placements()[static_cast<std::size_t>(n)]) * kCataloguePixelsPerUnit));
        out.push_back({BubbleName(n), edge, edge, PaintBubble, n, 0});
    }
}

}  // namespace art
}  // namespace hexpop
