// Dino kinds and the target pictures of the four game modes.
#include <string>

#include "assets/art/ArtSynthKit.h"

namespace hexpop::art {

namespace {

constexpr int kCell = ArtSynth::kCellPixels;
const ArtColour kAqua = Hex(0x5FD3F0);

// The front glass goes on after the face, so the dino sits between two layers of one bubble.
void PaintDino(ArtCanvas& c, const ArtSynth::Params&) {
    GlassBack(c, 50, 50, 48, Hex(0xA9E6FF));
    DinoFace(c, 50, 55, 64, DinoLook{});
    GlassFront(c, 50, 50, 48, Hex(0xA9E6FF));
}

void PaintDinoRotate(ArtCanvas& c, const ArtSynth::Params&) {
    Glow(c, 50, 52, 50, Hex(0xFFD54A), 0.9f);
    StrokeRing(c, 50, 54, 42, 4, Hex(0xF2B21B, 0.9f));
    DinoLook look;
    look.skin = Hex(0x3DBE6B);
    look.crown = true;
    DinoFace(c, 50, 60, 76, look);
}

// Skin, belly and spikes are all mixed from the base colour, so one painter serves each colour
// entry. The highlight comes after the face so that it lies over the dino as well as the ball.
void PaintDinoColor(ArtCanvas& c, const ArtSynth::Params& p) {
    const ArtColour base = BubbleColour(p.param);
    GlossySphere(c, 50, 50, 48, base);
    DinoLook look;
    look.skin = Lighter(base, 0.3f);
    look.belly = Lighter(base, 0.75f);
    look.spikes = Darker(base, 0.35f);
    DinoFace(c, 50, 56, 60, look);
    GlossHighlight(c, 50, 50, 48, 0.6f);
    CornerSymbol(c, p);
}

// Built from back to front: dark disc, dino, frame, upright bars, then the cross bar and lock.
// Drawing DinoFace after the bars would put the dino in front of them.
void PaintDinoInCage(ArtCanvas& c, const ArtSynth::Params&) {
    FillCircle(c, 50, 50, 46, Hex(0x2E3440, 0.55f));
    DinoLook look;
    look.worried = true;
    DinoFace(c, 50, 55, 62, look);
    const ArtColour iron = Hex(0x5F6B7A), shine = Hex(0xB7C2D0), dark = Hex(0x2B323C);
    // Taking the absolute distance turns the solid box into a band along its edge, 3.5 units to
    // each side. With the 1.2 dark border it spans 1.3 to 98.7, just inside the canvas.
    auto frame = [](float x, float y) { return std::abs(sdf::Box(x, y, 50, 50, 44, 44, 10)) - 3.5f; };
    c.Fill(
        {0, 0, 100, 100}, [&](float x, float y) { return frame(x, y) - 1.2f; }, paint::Solid{dark});
    c.Fill({0, 0, 100, 100}, frame, paint::Linear{{50, 6}, {50, 94}, shine, iron});
    // Bars stand at x = 23, 41, 59 and 77. Each is drawn twice, a dark shape one unit larger and
    // then the metal, which leaves a dark edge showing.
    for (int i = 0; i < 4; ++i) {
        const float x = 23 + 18 * static_cast<float>(i);
        c.Fill(
            {x - 5, 6, x + 5, 94}, [=](float px, float py) { return sdf::Box(px, py, x, 50, 3.2f, 44, 2) - 1.0f; },
            paint::Solid{dark});
        c.Fill(
            {x - 5, 6, x + 5, 94}, [=](float px, float py) { return sdf::Box(px, py, x, 50, 3.2f, 44, 2); },
            paint::Linear{{x - 3, 50}, {x + 3, 50}, shine, iron});
    }
    c.Fill(
        {0, 0, 100, 100}, [](float x, float y) { return sdf::Box(x, y, 50, 80, 44, 3.5f, 1.5f); },
        paint::Linear{{50, 76}, {50, 84}, shine, iron});
    FillCircle(c, 50, 80, 5.5f, Hex(0xE0B23A));
    FillCircle(c, 50, 80, 2, Hex(0x5A4210));
}

void PaintDinoBubble(ArtCanvas& c, const ArtSynth::Params&) {
    GlassBack(c, 50, 50, 48, kAqua);
    DinoFace(c, 50, 55, 60, DinoLook{});
    GlassFront(c, 50, 50, 48, kAqua);
    StrokeRing(c, 50, 50, 45, 2.5f, {1, 1, 1, 0.45f});
    const float foam[][3] = {{20, 78, 5}, {28, 86, 3.5f}, {78, 22, 4}, {86, 32, 2.5f}, {14, 64, 2.5f}};
    for (const auto& f : foam) {
        FillCircle(c, f[0], f[1], f[2], {1, 1, 1, 0.35f});
        StrokeRing(c, f[0], f[1], f[2], 1.0f, {1, 1, 1, 0.8f});
    }
}

// Glass over several cells: tinted fill, a bright rim and a gloss stroke.
template <class Dist>
void BigGlass(ArtCanvas& c, Dist dist, ArtBox box, ArtColour tint, float rim) {
    // The gradient is placed relative to the box: for 0 to 100 its centre is (35, 30) and its
    // radius 75, so the tint grows denser towards the lower right.
    c.Fill(box, dist,
           paint::Radial{{box.x0 + (box.x1 - box.x0) * 0.35f, box.y0 + (box.y1 - box.y0) * 0.3f},
                         (box.x1 - box.x0) * 0.75f,
                         WithAlpha(Lighter(tint, 0.55f), 0.3f),
                         WithAlpha(tint, 0.6f)});
    // Zero or less exactly where dist lies between -rim and 0, so the band follows the inside of
    // the edge and does not widen the shape.
    c.Fill(
        box, [&](float x, float y) { return std::abs(dist(x, y) + rim * 0.5f) - rim * 0.5f; },
        paint::Solid{WithAlpha(Darker(tint, 0.25f), 0.85f)});
    // A thinner light band further in than the dark one: with rim = 3 it covers depths 3.45 to
    // 4.95, clear of the rim's 0 to 3.
    c.Fill(
        box, [&](float x, float y) { return std::abs(dist(x, y) + rim * 1.4f) - rim * 0.25f; },
        paint::Solid{WithAlpha(Lighter(tint, 0.8f), 0.6f)});
}

void PaintDinoHexa(ArtCanvas& c, const ArtSynth::Params&) {
    // One third of the canvas is one cell, matching the kCell * 3 size in AddDinoArt; change both
    // together.
    const float cell = 100.0f / 3.0f;
    auto dist = [=](float x, float y) { return HexaDistance(x, y, 50, 50, cell); };
    BigGlass(c, dist, {0, 0, 100, 100}, kAqua, 3.0f);
    DinoFace(c, 50, 53, 52, DinoLook{});
    GlossHighlight(c, 42, 44, 40, 0.8f);
    const float foam[][3] = {{20, 60, 3}, {26, 68, 2}, {80, 38, 2.5f}, {76, 70, 2}};
    for (const auto& f : foam) StrokeRing(c, f[0], f[1], f[2], 0.8f, {1, 1, 1, 0.8f});
}

void PaintTriangleDino(ArtCanvas& c, bool apexUp, ArtColour tint) {
    const float cell = 50.0f;
    const float apexY = apexUp ? 25.0f : 75.0f;
    auto dist = [=](float x, float y) { return TriangleDistance(x, y, 50, apexY, cell, apexUp); };
    BigGlass(c, dist, {0, 0, 100, 100}, tint, 3.5f);
    // Two thirds of the way from the apex to a base 43 units off, where the centroid lies: 53.67
    // when the apex is up, 46.33 when it is down.
    const float cy = apexUp ? 25.0f + cell * 0.86f * 2.0f / 3.0f : 75.0f - cell * 0.86f * 2.0f / 3.0f;
    DinoLook look;
    look.worried = !apexUp;
    DinoFace(c, 50, cy + 2, 42, look);
    GlossHighlight(c, 48, cy - 4, 34, 0.7f);
}

void PaintDinoTriangle(ArtCanvas& c, const ArtSynth::Params&) { PaintTriangleDino(c, true, kAqua); }

void PaintDinoTriangleReverser(ArtCanvas& c, const ArtSynth::Params&) {
    PaintTriangleDino(c, false, Hex(0xFFA24A));
    // Two little arrows turning round: the reverser's mark.
    const ArtColour mark{1, 1, 1, 0.95f};
    StrokeArc(c, 50, 80, 8, 3, kPi * 0.15f, kPi * 0.85f, mark);
    StrokeArc(c, 50, 80, 8, 3, kPi * 1.15f, kPi * 1.85f, mark);
    // The heads sit in the gaps between the arcs, at x = 42 and 58 on the circle of radius 8. One
    // points down and the other up, so both follow the same turn.
    FillPolygon(c, {{38, 78}, {46, 78}, {42, 84}}, mark);
    FillPolygon(c, {{54, 82}, {62, 82}, {58, 76}}, mark);
}

void PaintDinoColorDiamond(ArtCanvas& c, const ArtSynth::Params&) {
    const std::vector<ArtPoint> gem{{50, 3}, {86, 22}, {94, 56}, {70, 92}, {30, 92}, {6, 56}, {14, 22}};
    // The pad of 2 must exceed the 1.5 by which the outline grows, or the box would crop it.
    c.Fill(
        ArtBox::Of(gem, 2), [&](float x, float y) { return sdf::Polygon(x, y, gem) - 1.5f; },
        paint::Solid{Hex(0x2A7FA8)});
    c.Fill(
        ArtBox::Of(gem, 1), [&](float x, float y) { return sdf::Polygon(x, y, gem); },
        paint::Linear{{20, 10}, {80, 95}, Hex(0xD8F7FF, 0.85f), Hex(0x58C7EC, 0.8f)});
    DinoLook look;
    look.skin = Hex(0x5CC9A8);
    DinoFace(c, 50, 58, 56, look);
    // Facets over the dino.
    const ArtColour line{1, 1, 1, 0.55f};
    // Line ends reuse corners of gem, so a change to its points must be repeated here.
    StrokePolyline(c, {{14, 22}, {32, 30}, {50, 3}, {68, 30}, {86, 22}}, 1.5f, line);
    StrokePolyline(c, {{32, 30}, {68, 30}}, 1.5f, line);
    StrokePolyline(c, {{6, 56}, {32, 30}}, 1.2f, line);
    StrokePolyline(c, {{94, 56}, {68, 30}}, 1.2f, line);
    FillPolygon(c, {{32, 30}, {50, 3}, {68, 30}}, {1, 1, 1, 0.25f});
    Sparkle(c, 74, 20, 16, {1, 1, 1, 1});
}

void PaintOrderDino(ArtCanvas& c, const ArtSynth::Params&) { DinoFace(c, 50, 56, 88, DinoLook{}); }

void PaintOrderDinoRotate(ArtCanvas& c, const ArtSynth::Params&) {
    DinoLook look;
    look.skin = Hex(0x3DBE6B);
    look.crown = true;
    DinoFace(c, 50, 62, 74, look);
}

void PaintOrderDinoColor(ArtCanvas& c, const ArtSynth::Params&) {
    for (int i = 0; i < kColourCount; ++i) {
        // Sectors start at the top, since y grows downwards and -pi/2 points up. The extra 0.02
        // radians overlaps the next sector and hides the seam; BubbleColour counts from 1, hence i
        // + 1.
        const float a0 = 2 * kPi * static_cast<float>(i) / kColourCount - kPi / 2;
        StrokeArc(c, 50, 50, 43, 9, a0, a0 + 2 * kPi / kColourCount + 0.02f, BubbleColour(i + 1));
    }
    GlassBack(c, 50, 50, 38, Hex(0xFFFFFF));
    DinoFace(c, 50, 55, 54, DinoLook{});
    GlossHighlight(c, 50, 50, 38, 0.8f);
}

}  // namespace

void AddDinoArt(Catalogue& out) {
    out.push_back({"kind_DINO", kCell, kCell, PaintDino, 0, 0});
    out.push_back({"kind_DINO_ROTATE", kCell, kCell, PaintDinoRotate, 0, 0});
    out.push_back({"kind_DINO_COLOR", kCell, kCell, PaintDinoColor, 0, 0});
    // The entry above passes colour 0 and no flag; these pass 1 to kColourCount together with
    // kColourBlind.
    for (int colour = 1; colour <= kColourCount; ++colour) {
        out.push_back({"kind_DINO_COLOR_" + std::string(ColourEnumName(colour)), kCell, kCell, PaintDinoColor, colour,
                       ArtSynth::kColourBlind});
    }
    out.push_back({"kind_DINO_IN_CAGE", kCell, kCell, PaintDinoInCage, 0, 0});
    out.push_back({"kind_DINO_BUBBLE", kCell, kCell, PaintDinoBubble, 0, 0});
    out.push_back({"kind_DINO_BUBBLE_HEXA", kCell * 3, kCell * 3, PaintDinoHexa, 0, 0});
    out.push_back({"kind_DINO_BUBBLE_TRIANGLE", kCell * 2, kCell * 2, PaintDinoTriangle, 0, 0});
    out.push_back({"kind_DINO_BUBBLE_TRIANGLE_REVERSER", kCell * 2, kCell * 2, PaintDinoTriangleReverser, 0, 0});
    out.push_back({"kind_DINO_COLOR_DIAMOND", kCell, kCell, PaintDinoColorDiamond, 0, 0});
    out.push_back({"order_0", kCell, kCell, PaintOrderDino, 0, 0});
    out.push_back({"order_1", kCell, kCell, PaintOrderDinoRotate, 0, 0});
    out.push_back({"order_2", kCell, kCell, PaintOrderDinoColor, 0, 0});
}

}  // namespace hexpop::art
