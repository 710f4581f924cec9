// Pictures of the pooled effects: bursts, rings, sparks, banners, flyers.
#include <string>

#include "assets/art/ArtSynthKit.h"
#include "core/Enums.h"

namespace hexpop::art {

namespace {

// Default side in pixels for a table row that gives none. Painters work in units of 100 to the
// shorter edge, so a size changes detail but not layout.
constexpr int kFx = 128;
constexpr int kBig = 192;

// A pop: soft core, a ring and droplets flying out.
void Splash(ArtCanvas& c, ArtColour colour, uint32_t seed) {
    Glow(c, 50, 50, 34, Lighter(colour, 0.5f), 0.9f);
    StrokeRing(c, 50, 50, 30, 4, WithAlpha(Lighter(colour, 0.3f), 0.85f));
    StrokeRing(c, 50, 50, 30, 1.5f, {1, 1, 1, 0.8f});
    ArtRandom rnd(seed);
    for (int i = 0; i < 10; ++i) {
        // Ten droplets stand 36 degrees apart, each moved by up to 9, so neighbours keep at least
        // 18 degrees between them.
        const float a = 2 * kPi * (static_cast<float>(i) + rnd.Range(-0.25f, 0.25f)) / 10.0f;
        // The farthest edge is 44 + 5.5 = 49.5 from the centre, so no droplet is cut off by the
        // canvas.
        const float d = rnd.Range(36, 44), r = rnd.Range(3, 5.5f);
        const float x = 50 + std::cos(a) * d, y = 50 + std::sin(a) * d;
        FillCircle(c, x, y, r, colour);
        FillCircle(c, x - r * 0.3f, y - r * 0.3f, r * 0.35f, {1, 1, 1, 0.8f});
    }
}

// Throws count triangles outwards, between r0 and r1 from the centre, and cycles through colours.
// The list must not be empty, because its size is the divisor of the modulo below.
void Shards(ArtCanvas& c, const std::vector<ArtColour>& colours, int count, uint32_t seed, float r0, float r1,
            float size) {
    ArtRandom rnd(seed);
    for (int i = 0; i < count; ++i) {
        const float a = 2 * kPi * (static_cast<float>(i) + rnd.Range(-0.3f, 0.3f)) / static_cast<float>(count);
        const float d = rnd.Range(r0, r1), s = size * rnd.Range(0.6f, 1.2f);
        const float x = 50 + std::cos(a) * d, y = 50 + std::sin(a) * d, turn = rnd.Range(0, 2 * kPi);
        // Corners lie at 0, 2.3 and 4.0 radians from turn with lengths of 1, 0.6 and 0.8 times s,
        // which gives an uneven triangle. No gap between them reaches pi, so (x, y) stays inside
        // it.
        const std::vector<ArtPoint> tri{{x + std::cos(turn) * s, y + std::sin(turn) * s},
                                        {x + std::cos(turn + 2.3f) * s * 0.6f, y + std::sin(turn + 2.3f) * s * 0.6f},
                                        {x + std::cos(turn + 4.0f) * s * 0.8f, y + std::sin(turn + 4.0f) * s * 0.8f}};
        const ArtColour col = colours[static_cast<std::size_t>(i) % colours.size()];
        c.Fill(
            ArtBox::Of(tri, 2), [&](float px, float py) { return sdf::Polygon(px, py, tri) - 0.8f; },
            paint::Solid{Darker(col, 0.5f)});
        FillPolygon(c, tri, col);
    }
}

// Nine soft discs at even angles, each between half of spread and spread from the centre. The
// alpha of colour only sets the bright middle: WithAlpha replaces it with 0.5 at the rim, so a
// very faint colour is denser outside than inside.
void Puff(ArtCanvas& c, ArtColour colour, uint32_t seed, float spread) {
    ArtRandom rnd(seed);
    for (int i = 0; i < 9; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 9.0f, d = rnd.Range(spread * 0.5f, spread);
        const float x = 50 + std::cos(a) * d, y = 50 + std::sin(a) * d, r = rnd.Range(10, 16);
        c.Fill(
            ArtBox::Around(x, y, r), [=](float px, float py) { return sdf::Circle(px, py, x, y, r); },
            paint::Radial{{x - r * 0.3f, y - r * 0.3f}, r * 1.3f, Lighter(colour, 0.35f), WithAlpha(colour, 0.5f)});
    }
}

// Layers from back to front: glow, long rays, short rays, smoke, then the hot core, which keeps
// the smoke from covering the middle. rays must be above zero, since the turn below divides by it.
void Fireball(ArtCanvas& c, int rays, uint32_t seed) {
    Glow(c, 50, 50, 50, Hex(0xFF6A10), 1.0f);
    Rays(c, 50, 50, 14, 49, rays, 10, 0.2f, Hex(0xFFB020, 0.9f));
    // Rays stand 2 * pi / rays apart, so turning this set by pi / rays puts it midway between the
    // first; with 10 rays that is 18 degrees.
    Rays(c, 50, 50, 10, 40, rays, 6, 0.2f + kPi / static_cast<float>(rays), Hex(0xFFE070, 0.9f));
    Puff(c, Hex(0x6B6460, 0.6f), seed, 40);
    c.Fill(
        ArtBox::Around(50, 50, 28), [](float x, float y) { return sdf::Circle(x, y, 50, 50, 28); },
        paint::Radial{{50, 50}, 28, Hex(0xFFFFF0), Hex(0xFF8A20, 0.2f)});
}

// Makes a jagged line that starts and ends exactly on the given points; only the steps - 1 points
// between are pushed sideways, by up to jitter.
void Zigzag(ArtCanvas& c, ArtPoint from, ArtPoint to, int steps, float jitter, uint32_t seed, ArtColour colour,
            float width) {
    ArtRandom rnd(seed);
    std::vector<ArtPoint> pts{from};
    // (nx, ny) is the line turned by a quarter, so the jitter acts across the line and not along
    // it.
    const float nx = -(to.y - from.y), ny = to.x - from.x;
    // The floor avoids a division by zero when both ends coincide; nx and ny are then 0 and the
    // points stay put.
    const float len = std::max(1e-3f, sdf::Length(nx, ny));
    for (int i = 1; i < steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps), j = rnd.Range(-jitter, jitter);
        pts.push_back({from.x + (to.x - from.x) * t + nx / len * j, from.y + (to.y - from.y) * t + ny / len * j});
    }
    pts.push_back(to);
    // Three passes over the same points, each narrower than the last: width 2.5 gives a faint halo
    // of 6.25, a body of 2.5 and a white core of 1.
    StrokePolyline(c, pts, width * 2.5f, WithAlpha(colour, 0.35f));
    StrokePolyline(c, pts, width, colour);
    StrokePolyline(c, pts, width * 0.4f, {1, 1, 1, 1});
}

void PaintEmpty(ArtCanvas& c, const ArtSynth::Params&) { Glow(c, 50, 50, 10, {1, 1, 1, 0.3f}); }

void PaintExplosive(ArtCanvas& c, const ArtSynth::Params&) { Splash(c, Hex(0xD8F0FF), 1); }

void PaintMoveLeft(ArtCanvas& c, const ArtSynth::Params&) {
    Glow(c, 50, 50, 48, Hex(0xFFD54A), 0.9f);
    GlossySphere(c, 50, 50, 24, Hex(0xFFC21F));
    Sparkle(c, 50, 50, 40, {1, 1, 1, 1});
}

void PaintAddScore(ArtCanvas& c, const ArtSynth::Params&) {
    Glow(c, 50, 50, 50, Hex(0xFFF2B0), 0.8f);
    Glow(c, 50, 50, 26, {1, 1, 1, 1}, 0.8f);
}

void PaintStoneExplode(ArtCanvas& c, const ArtSynth::Params&) {
    Puff(c, Hex(0xA8A29A, 0.5f), 4, 30);
    Shards(c, {Hex(0x8C939C), Hex(0x6A7079), Hex(0xB0B6BE)}, 12, 4, 18, 42, 9);
}

void PaintSecretExplode(ArtCanvas& c, const ArtSynth::Params&) {
    Glow(c, 50, 50, 44, Hex(0x9B6BFF), 0.9f);
    std::vector<ArtColour> all;
    for (int i = 1; i <= kColourCount; ++i) all.push_back(BubbleColour(i));
    Confetti(c, 50, 50, 18, 46, 26, 6, 5, all);
    Sparkle(c, 50, 50, 36, {1, 1, 1, 1});
}

void PaintBombFiveExplode(ArtCanvas& c, const ArtSynth::Params&) { Fireball(c, 14, 6); }
void PaintBombThreeExplode(ArtCanvas& c, const ArtSynth::Params&) { Fireball(c, 10, 7); }

void PaintBatExplode(ArtCanvas& c, const ArtSynth::Params&) {
    Puff(c, Hex(0x6A4A8C, 0.7f), 8, 30);
    Shards(c, {Hex(0x35204F), Hex(0x4A2C6E)}, 8, 8, 30, 44, 8);
    Sparkle(c, 50, 50, 24, Hex(0xFFE14A));
}

void PaintLightingExplode(ArtCanvas& c, const ArtSynth::Params&) {
    Glow(c, 50, 50, 50, Hex(0x6FC8FF), 1.0f);
    // Seven bolts from the centre, each ending 46 units out. Every bolt gets its own seed, 9 to
    // 15, or all of them would bend in the same pattern.
    for (int i = 0; i < 7; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 7.0f + 0.3f;
        Zigzag(c, {50, 50}, {50 + std::cos(a) * 46, 50 + std::sin(a) * 46}, 5, 6, 9 + static_cast<uint32_t>(i),
               Hex(0x9FE6FF), 2.5f);
    }
    StrokeRing(c, 50, 50, 30, 3, Hex(0xCFF4FF, 0.8f));
    Glow(c, 50, 50, 18, {1, 1, 1, 1});
}

// A horizontal beam over a row of bubbles.
void PaintLightingBeam(ArtCanvas& c, const ArtSynth::Params&) {
    // The catalogue asks for 384 by 96 pixels, which makes the canvas 400 units wide; the beam is
    // laid out from w so that it follows the canvas length.
    const float w = c.UnitsWide();
    // Corner radius and half height are both 30, so the box becomes a capsule with round ends.
    c.Fill(
        {0, 0, w, 100}, [w](float x, float y) { return sdf::Box(x, y, w * 0.5f, 50, w * 0.5f, 30, 30); },
        [w](float x, float y) {
            // Alpha fades over 40 units at each end and over 30 above and below the middle. At x =
            // 20, y = 65 both factors are 0.5, so alpha is 0.5 * 0.5 * 0.85, about 0.21.
            const float edge = std::min(x, w - x) / 40.0f;
            const float t = 1.0f - std::min(1.0f, std::abs(y - 50) / 30);
            return ArtColour{0.45f, 0.8f, 1.0f, std::min(1.0f, edge) * t * 0.85f};
        });
    Zigzag(c, {4, 50}, {w - 4, 50}, 22, 12, 14, Hex(0xB8F0FF), 6);
    Zigzag(c, {10, 46}, {w - 10, 54}, 16, 14, 15, Hex(0x7FD4FF), 2.5f);
}

void PaintMossExplode(ArtCanvas& c, const ArtSynth::Params&) {
    ArtRandom rnd(10);
    for (int i = 0; i < 12; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 12.0f + rnd.Range(-0.2f, 0.2f), d = rnd.Range(18, 42);
        const float x = 50 + std::cos(a) * d, y = 50 + std::sin(a) * d, s = rnd.Range(6, 10);
        // Direction outwards from the centre; the leaf's long axis follows it with half length s,
        // and its half width across is 0.45 * s.
        const float ca = std::cos(a), sa = std::sin(a);
        FillPolygon(c,
                    {{x - ca * s, y - sa * s},
                     {x - sa * s * 0.45f, y + ca * s * 0.45f},
                     {x + ca * s, y + sa * s},
                     {x + sa * s * 0.45f, y - ca * s * 0.45f}},
                    i % 2 ? Hex(0x4E9A2E) : Hex(0x8AD14E));
    }
    Puff(c, Hex(0x9ED67A, 0.35f), 10, 20);
}

void PaintDiamondExplode(ArtCanvas& c, const ArtSynth::Params&) {
    Glow(c, 50, 50, 40, Hex(0xA8ECFF), 0.9f);
    Shards(c, {Hex(0x7ED8F6), Hex(0xD9F8FF), Hex(0x4FB8E6)}, 12, 11, 20, 44, 8);
    Sparkle(c, 50, 50, 40, {1, 1, 1, 1});
    Sparkle(c, 26, 30, 14, {1, 1, 1, 1});
    Sparkle(c, 74, 68, 12, {1, 1, 1, 1});
}

void PaintMeteorExplode(ArtCanvas& c, const ArtSynth::Params&) {
    Fireball(c, 12, 12);
    Shards(c, {Hex(0x8A5A3C), Hex(0x5E3A24)}, 10, 12, 30, 46, 7);
}

void PaintRainbowExplode(ArtCanvas& c, const ArtSynth::Params&) {
    const uint32_t bands[6] = {0xE63939, 0xFF961F, 0xFAD62D, 0x4CC454, 0x3F86F5, 0x9656DB};
    // Radii run 44, 39 and so on to 19. The step equals the stroke width of 5, so the bands touch
    // without gaps.
    for (int i = 0; i < 6; ++i) StrokeRing(c, 50, 50, 44 - 5 * static_cast<float>(i), 5, Hex(bands[i], 0.85f));
    Sparkle(c, 50, 50, 30, {1, 1, 1, 1});
}

// The meteor's vertical trail of fire, brightest at its lower end.
void PaintMeteorLine(ArtCanvas& c, const ArtSynth::Params&) {
    const float h = c.UnitsHigh();
    c.Fill(
        {0, 0, 100, h}, [h](float x, float y) { return sdf::Box(x, y, 50, h * 0.5f, 40, h * 0.5f, 40); },
        [h](float x, float y) {
            const float t = y / h;  // 0 top, 1 bottom
            // The trail widens from 14 units each side at the top to 40 at the bottom, the half
            // width of the capsule. Halfway down it is 27, so a point 13.5 off the middle has
            // across = 0.5 and, with t * 1.4 = 0.7, alpha 0.35.
            const float across = 1.0f - std::min(1.0f, std::abs(x - 50) / (14 + 26 * t));
            ArtColour col = Mix(Hex(0xE8401C), Hex(0xFFE46A), t);
            // White enters only where across is above 0.6, so it is confined to the core and is at
            // most 0.4 at the lower end.
            col = Mix(col, {1, 1, 1, 1}, std::max(0.0f, across - 0.6f) * t);
            // Must come after both Mix calls, because they also blend alpha.
            col.a = across * std::min(1.0f, t * 1.4f);
            return col;
        });
}

void PaintOrderCollect(ArtCanvas& c, const ArtSynth::Params&) {
    Glow(c, 50, 50, 40, Hex(0xFFE27A), 0.8f);
    const float spots[][3] = {{50, 50, 34}, {24, 28, 16}, {78, 30, 14}, {30, 76, 12}, {76, 74, 16}};
    for (const auto& s : spots) Sparkle(c, s[0], s[1], s[2], Hex(0xFFF6C8));
}

void PaintEnergyDot(ArtCanvas& c, const ArtSynth::Params& p) {
    // ENERGY_DOT leaves param at 0 and ENERGY_DOT_2 passes 1; any non-zero value picks the first
    // colour here.
    const ArtColour colour = p.param ? Hex(0xFF6AD5) : Hex(0x4AE3FF);
    Glow(c, 50, 50, 50, colour, 1.0f);
    FillCircle(c, 50, 50, 18, Lighter(colour, 0.5f));
    FillCircle(c, 50, 50, 10, {1, 1, 1, 1});
}

void PaintFireFlyFly(ArtCanvas& c, const ArtSynth::Params&) {
    // The tail is a capsule of half width 8 that is clear at its far end and reaches alpha 0.6
    // under the body, so it has to be drawn before the body.
    c.Fill(
        {0, 40, 70, 100},
        [](float x, float y) {
            return sdf::Segment(x, y, {8, 92}, {50, 50}) - 8;
        },
        paint::Linear{{8, 92}, {50, 50}, Hex(0xD8FF4A, 0.0f), Hex(0xD8FF4A, 0.6f)});
    Glow(c, 50, 50, 40, Hex(0xD8FF4A), 1.0f);
    FillEllipse(c, 40, 40, 10, 6, {1, 1, 1, 0.6f});
    FillEllipse(c, 60, 40, 10, 6, {1, 1, 1, 0.6f});
    FillCircle(c, 50, 52, 11, Hex(0xF4FF7A));
    FillCircle(c, 50, 52, 6, {1, 1, 1, 1});
    FillCircle(c, 50, 38, 6, Hex(0x2A1E12));
}

void PaintConsumeMoveFly(ArtCanvas& c, const ArtSynth::Params& p) {
    Glow(c, 50, 50, 50, Hex(0xFF4A4A), 1.0f);
    FillCircle(c, 50, 50, 26, Hex(0xC0202C));
    StrokeRing(c, 50, 50, 26, 3, {1, 1, 1, 0.9f});
    Text(c, p.glyphs, "-1", 50, 50, 24, {1, 1, 1, 1}, Hex(0x5A0A10), 2);
}

void PaintGreat(ArtCanvas& c, const ArtSynth::Params& p) {
    static const char* const kWords[3] = {"Great!", "Super!", "Amazing!"};
    static const uint32_t kRibbons[3] = {0xFF8A1F, 0xE8408A, 0x7A4CE0};
    // Clamped before use as an array index: 1 or less gives the first word, 3 or more the last.
    const int v = std::clamp(p.param, 1, 3) - 1;
    const ArtColour ribbon = Hex(kRibbons[v]), fold = Darker(ribbon, 0.4f);
    // The tails go down before the front band, which hides their inner ends; the small folds hang
    // from the band's lower edge at y = 62 and join the two.
    FillPolygon(c, {{2, 44}, {16, 44}, {16, 68}, {2, 68}, {8, 56}}, Darker(ribbon, 0.2f));
    FillPolygon(c, {{98, 44}, {84, 44}, {84, 68}, {98, 68}, {92, 56}}, Darker(ribbon, 0.2f));
    FillPolygon(c, {{10, 62}, {16, 68}, {16, 62}}, fold);
    FillPolygon(c, {{90, 62}, {84, 68}, {84, 62}}, fold);
    c.Fill(
        {8, 30, 92, 66}, [](float x, float y) { return sdf::Box(x, y, 50, 48, 40, 14, 3) - 1.2f; }, paint::Solid{fold});
    c.Fill(
        {8, 30, 92, 66}, [](float x, float y) { return sdf::Box(x, y, 50, 48, 40, 14, 3); },
        paint::Linear{{50, 34}, {50, 62}, Lighter(ribbon, 0.35f), ribbon});
    StrokeLine(c, {12, 37}, {88, 37}, 1.2f, {1, 1, 1, 0.5f});
    Text(c, p.glyphs, kWords[v], 50, 48, 15, {1, 1, 1, 1}, Darker(ribbon, 0.55f), 2);
    const auto star = StarPoints(50, 20, 11, 5, 5, -kPi / 2);
    FillPolygon(c, StarPoints(50, 20, 13, 6, 5, -kPi / 2), Hex(0x8A5A00));
    FillPolygon(c, star, Hex(0xFFD54A));
    Sparkle(c, 26, 22, 10, Hex(0xFFF6C8));
    Sparkle(c, 74, 22, 10, Hex(0xFFF6C8));
    Sparkle(c, 82, 78, 8, Hex(0xFFF6C8));
    Sparkle(c, 18, 80, 8, Hex(0xFFF6C8));
}

void PaintImpact(ArtCanvas& c, const ArtSynth::Params&) {
    StrokeRing(c, 50, 50, 34, 5, {1, 1, 1, 0.8f});
    Rays(c, 50, 50, 38, 48, 8, 4, 0, {1, 1, 1, 0.9f});
}

void PaintFireFlyExplode(ArtCanvas& c, const ArtSynth::Params&) {
    Glow(c, 50, 50, 46, Hex(0xD8FF4A), 1.0f);
    Rays(c, 50, 50, 10, 48, 12, 6, 0.1f, Hex(0xF4FF7A));
    Confetti(c, 50, 50, 20, 46, 14, 5, 22, {Hex(0xF4FF7A), Hex(0xFFFFE0)});
}

void PaintPoisonExplode(ArtCanvas& c, const ArtSynth::Params&) {
    Puff(c, Hex(0x7CCB1E, 0.7f), 23, 28);
    Confetti(c, 50, 50, 30, 46, 10, 6, 23, {Hex(0xC8F56A), Hex(0x4E8A10)});
}

void PaintTreeExplode(ArtCanvas& c, const ArtSynth::Params& p) {
    PaintMossExplode(c, p);
    Confetti(c, 50, 50, 24, 44, 6, 7, 24, {Hex(0xE8344E)});
}

void PaintTorpedoExplode(ArtCanvas& c, const ArtSynth::Params&) {
    Fireball(c, 9, 25);
    // Discs can reach 50 + 42 + 16 = 108, past the canvas edge; Fill clips them there.
    Puff(c, Hex(0x3A3A40, 0.55f), 26, 42);
}

void PaintBalloonExplode(ArtCanvas& c, const ArtSynth::Params&) {
    Rays(c, 50, 50, 20, 46, 10, 5, 0.15f, {1, 1, 1, 0.9f});
    Shards(c, {Hex(0x1FC2B0), Hex(0x7AE8DC)}, 8, 26, 22, 40, 9);
}

void PaintBlackHoleExplode(ArtCanvas& c, const ArtSynth::Params&) {
    Glow(c, 50, 50, 48, Hex(0x9B5CFF), 1.0f);
    for (int i = 0; i < 4; ++i) {
        const float a = kPi * 0.5f * static_cast<float>(i);
        // Each arc starts a quarter turn after the last and 6 units further out, at radii 20 to
        // 38. A sweep of 2.2 radians is more than the quarter, so the arcs overlap in angle and
        // read as a spiral.
        StrokeArc(c, 50, 50, 20 + 6 * static_cast<float>(i), 3, a, a + 2.2f, Hex(0xD8B8FF, 0.9f));
    }
    FillCircle(c, 50, 50, 10, Hex(0x0A0618));
}

void PaintBalloon2HpExplode(ArtCanvas& c, const ArtSynth::Params&) {
    Rays(c, 50, 50, 18, 46, 10, 5, 0.15f, Hex(0xFFF4C2));
    Shards(c, {Hex(0xE8B423), Hex(0xFFE27A)}, 10, 28, 20, 42, 9);
    Sparkle(c, 50, 50, 28, {1, 1, 1, 1});
}

void PaintBalloon2HpHit(ArtCanvas& c, const ArtSynth::Params&) {
    Glow(c, 50, 50, 36, Hex(0xFFE27A), 0.9f);
    Rays(c, 50, 50, 16, 34, 8, 4, 0.4f, Hex(0xFFF4C2));
}

void PaintGlassExplode(ArtCanvas& c, const ArtSynth::Params&) {
    Shards(c, {Hex(0xE6F3FF, 0.9f), Hex(0x9FC4E8, 0.9f), Hex(0xFFFFFF, 0.9f)}, 14, 29, 14, 44, 9);
    Sparkle(c, 50, 50, 26, {1, 1, 1, 1});
}

void PaintMagnetCollect(ArtCanvas& c, const ArtSynth::Params&) {
    Glow(c, 50, 50, 42, Hex(0xFF6A6A), 0.7f);
    StrokeArc(c, 50, 50, 30, 4, kPi * 0.1f, kPi * 0.9f, Hex(0xE02A2A));
    StrokeArc(c, 50, 50, 30, 4, kPi * 1.1f, kPi * 1.9f, Hex(0xC4CEDC));
    Sparkle(c, 50, 50, 26, {1, 1, 1, 1});
    Sparkle(c, 18, 50, 12, {1, 1, 1, 1});
    Sparkle(c, 82, 50, 12, {1, 1, 1, 1});
}

void PaintColourSplash(ArtCanvas& c, const ArtSynth::Params& p) {
    // The seed depends on the colour, so each colour gets its own droplet layout.
    Splash(c, BubbleColour(p.param), 32 + static_cast<uint32_t>(p.param));
}

void PaintFlyerCoin(ArtCanvas& c, const ArtSynth::Params&) { DrawCoin(c, 50, 50, 46); }

void PaintFlyerBooster(ArtCanvas& c, const ArtSynth::Params&) {
    Glow(c, 50, 50, 50, Hex(0xFFE27A), 0.9f);
    Sparkle(c, 26, 26, 14, {1, 1, 1, 1});
    Sparkle(c, 76, 70, 12, {1, 1, 1, 1});
}

void PaintDinoRotateBreak(ArtCanvas& c, const ArtSynth::Params&) {
    Glow(c, 50, 50, 46, Hex(0xFFE27A), 0.8f);
    for (int i = 0; i < 6; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 6.0f;
        // The centre is shifted 10 units roughly along the middle of the arc, a + 0.35, so each
        // piece moves outwards from the ring. Pieces span 40 degrees of every 60, which leaves
        // gaps of 20.
        StrokeArc(c, 50 + std::cos(a + 0.4f) * 10, 50 + std::sin(a + 0.4f) * 10, 36, 4, a, a + 0.7f,
                  Hex(0xCFEFFF, 0.9f));
    }
    for (int i = 0; i < 5; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 5.0f - kPi / 2;
        FillPolygon(c, StarPoints(50 + std::cos(a) * 28, 50 + std::sin(a) * 28, 7, 3, 5, -kPi / 2), Hex(0xFFD54A));
    }
}

// One table row. size is the side of a square picture in pixels; param goes into the catalogue
// entry for the painter to read. Both have defaults, so a row may stop early, but in the table's
// positional form param cannot be given without size.
struct EffectArt {
    EFFECT_ID id;
    ArtSynth::Painter painter;
    int size = kFx;
    int param = 0;
};

}  // namespace

void AddEffectArt(Catalogue& out) {
    const EffectArt table[] = {
        {EFFECT_ID::NONE, PaintEmpty, 64},
        {EFFECT_ID::EXPLOSIVE, PaintExplosive},
        {EFFECT_ID::MOVE_LEFT, PaintMoveLeft, 96},
        {EFFECT_ID::ADD_SCORE, PaintAddScore, 96},
        {EFFECT_ID::STONE_EXPLODE, PaintStoneExplode},
        {EFFECT_ID::SCRET_EXPLODE, PaintSecretExplode},
        {EFFECT_ID::BOMB_FIVE_EXPLODE, PaintBombFiveExplode, kBig},
        {EFFECT_ID::BOMB_THREE_EXPLODE, PaintBombThreeExplode, 160},
        {EFFECT_ID::BAT_EXPLODE, PaintBatExplode},
        {EFFECT_ID::LIGHTING_EXPLODE, PaintLightingExplode},
        {EFFECT_ID::MOSS_EXPLODE, PaintMossExplode},
        {EFFECT_ID::DIAMOND_EXPLODE, PaintDiamondExplode},
        {EFFECT_ID::METEOR_EXPLODE, PaintMeteorExplode, 160},
        {EFFECT_ID::RAINBOW_EXPLODE, PaintRainbowExplode},
        {EFFECT_ID::ORDER_COLLECT, PaintOrderCollect},
        {EFFECT_ID::ENERGY_DOT, PaintEnergyDot, 48},
        {EFFECT_ID::FIRE_FLY_BUBBLE_FLY, PaintFireFlyFly, 64},
        {EFFECT_ID::BUBBLE_CONSUME_MOVE_FLY, PaintConsumeMoveFly, 64},
        {EFFECT_ID::BUBBLE_IMPACT, PaintImpact, 96},
        {EFFECT_ID::FIRE_FLY_BUBBLE_EXPLODE, PaintFireFlyExplode},
        {EFFECT_ID::POISON_BUBBLE_EXPLODE, PaintPoisonExplode},
        {EFFECT_ID::BUBBLE_TREE_EXPLODE, PaintTreeExplode},
        {EFFECT_ID::TORPEDO_EXPLODE, PaintTorpedoExplode, 160},
        {EFFECT_ID::BALLOON_EXPLODE, PaintBalloonExplode},
        {EFFECT_ID::BLACK_HOLE_EXPLODE, PaintBlackHoleExplode},
        {EFFECT_ID::BALLOON_2HP_EXPLODE, PaintBalloon2HpExplode},
        {EFFECT_ID::BUBBLE_GLASS_EXPLODE, PaintGlassExplode},
        {EFFECT_ID::BALLOON_2HP_EXPLODE2, PaintBalloon2HpHit, 96},
        {EFFECT_ID::MAGNET_COLLECT, PaintMagnetCollect},
        {EFFECT_ID::FLYER_COIN, PaintFlyerCoin, 64},
        {EFFECT_ID::FLYER_BOOSTER, PaintFlyerBooster},
        {EFFECT_ID::DINO_ROTATE_BREAK, PaintDinoRotateBreak, 160},
        {EFFECT_ID::BUBBLE_TRIANGLE_EXPLODE, PaintGlassExplode, kBig},
        {EFFECT_ID::BUBBLE_HEXA_EXPLODE, PaintGlassExplode, 256},
        {EFFECT_ID::ENERGY_DOT_2, PaintEnergyDot, 48, 1},
    };
    for (const EffectArt& e : table) {
        out.push_back({"effect_" + EnumName(e.id), e.size, e.size, e.painter, e.param, 0});
    }
    // These two are not square, so they stay out of the table, whose rows have a single size.
    out.push_back({"effect_LIGHTING_EXPLODE2", 384, 96, PaintLightingBeam, 0, 0});
    out.push_back({"effect_METEOR_LINE", 96, 384, PaintMeteorLine, 0, 0});
    // Passes 1 and so shows the same picture as effect_GREAT_1.
    out.push_back({"effect_GREAT", 256, 256, PaintGreat, 1, 0});
    for (int v = 1; v <= 3; ++v) out.push_back({"effect_GREAT_" + std::to_string(v), 256, 256, PaintGreat, v, 0});
    for (int colour = 1; colour <= kColourCount; ++colour) {
        out.push_back({"effect_BUBBLE_" + std::string(ColourEnumName(colour)), kFx, kFx, PaintColourSplash, colour, 0});
    }
}

}  // namespace hexpop::art
