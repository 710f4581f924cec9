// Special kinds: bombs, lightning, meteor, rainbow, boomerang, the landed
// shots, the fire-fly, the move bubbles, the magnet and the paper plane.
#include <string>

#include <algorithm>

#include "assets/art/ArtSynthKit.h"

namespace hexpop::art {

namespace {

// Draws the special kinds and the move icons as layered shapes and registers them in the
// catalogue. AddObjectArt pairs each name with a painter, and a painter works from back to front,
// so the order of its calls decides what covers what. Painters registered through AddColoured read
// the param as a colour, with 0 for a neutral look, while PaintMoveIcon reads it as an index.
// Painters of landed shots run the plain painter and then add a ring. The two functions at the end
// offer the private plane and bolt shapes at a caller's place and size.
constexpr int kCell = ArtSynth::kCellPixels;

// Shared body of both bombs. Fuse and cap are drawn before the ball, which covers the cap's lower
// left part so that it seems set into the ball. The digit comes last to stay readable.
void Bomb(ArtCanvas& c, ArtGlyphs& glyphs, const char* digit, ArtColour body, ArtColour digitEdge) {
    // Fuse: a curved cord from the cap to a spark.
    StrokePolyline(c, {{66, 26}, {72, 17}, {80, 13}, {86, 14}}, 3.5f, Hex(0x7A5A3A));
    c.Fill(
        {54, 16, 76, 36}, [](float x, float y) { return sdf::Box(x, y, 64, 27, 8, 6, 2); },
        paint::Linear{{58, 22}, {70, 32}, Hex(0xB9C0CA), Hex(0x59606B)});
    GlossySphere(c, 47, 57, 38, body);
    // Glow and sparkle are centred on the last point of the fuse, (86, 14), and must move with it.
    // The radius of 14 just touches the top and right edges of the picture.
    Glow(c, 86, 14, 14, Hex(0xFFB020), 1.0f);
    Sparkle(c, 86, 14, 15, Hex(0xFFF2A0));
    Text(c, glyphs, digit, 47, 60, 34, {1, 1, 1, 1}, digitEdge, 3.5f);
}

void PaintBombFive(ArtCanvas& c, const ArtSynth::Params& p) { Bomb(c, p.glyphs, "5", Hex(0x33343F), Hex(0xC0262D)); }

void PaintBombThree(ArtCanvas& c, const ArtSynth::Params& p) { Bomb(c, p.glyphs, "3", Hex(0x2D3F66), Hex(0x1C5FB8)); }

// The points are laid out on a 100 unit square around (50, 50), then scaled about that centre and
// moved to (cx, cy).
void Bolt(ArtCanvas& c, float cx, float cy, float scale, ArtColour fill) {
    std::vector<ArtPoint> pts{{58, 6}, {26, 54}, {46, 54}, {38, 94}, {74, 40}, {53, 40}, {66, 6}};
    // With centre (50, 50) and scale 0.78, the point (58, 6) becomes (56.24, 15.68).
    for (ArtPoint& q : pts) q = {cx + (q.x - 50) * scale, cy + (q.y - 50) * scale};
    // Subtracting from a signed distance grows the shape, here by 2.2 units times the scale, so
    // the brown edge keeps its proportion. The box margin is a fixed 4, which is enough up to a
    // scale of about 1.8.
    c.Fill(
        ArtBox::Of(pts, 4), [&](float x, float y) { return sdf::Polygon(x, y, pts) - 2.2f * scale; },
        paint::Solid{Hex(0x8A4B00)});
    c.Fill(
        ArtBox::Of(pts, 1), [&](float x, float y) { return sdf::Polygon(x, y, pts); },
        paint::Linear{{cx, cy - 40 * scale}, {cx, cy + 40 * scale}, Lighter(fill, 0.7f), fill});
}

void PaintLighting(ArtCanvas& c, const ArtSynth::Params&) {
    GlossySphere(c, 50, 50, 48, Hex(0x2F4FBF));
    // The glow goes between ball and bolt to light the ball from behind the bolt. The gloss is
    // added last so that the bolt seems to lie inside the ball.
    Glow(c, 50, 50, 40, Hex(0x9FD8FF), 0.9f);
    Bolt(c, 50, 50, 0.78f, Hex(0xFFD21F));
    GlossHighlight(c, 50, 50, 48, 0.6f);
}

// The outline and the spots come from one seeded generator, so a seed gives the same rock each
// time. An extra draw anywhere changes everything drawn after it.
void Rock(ArtCanvas& c, float cx, float cy, float r, ArtColour base, uint32_t seed) {
    ArtRandom rnd(seed);
    std::vector<ArtPoint> pts;
    for (int i = 0; i < 11; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 11.0f;
        // Corners keep equal angles and vary only in distance, so the outline never crosses
        // itself. For r = 30 they lie between 25.2 and 30 units from the centre.
        const float d = r * rnd.Range(0.84f, 1.0f);
        pts.push_back({cx + std::cos(a) * d, cy + std::sin(a) * d});
    }
    c.Fill(
        ArtBox::Of(pts, 3), [&](float x, float y) { return sdf::Polygon(x, y, pts) - 1.6f; },
        paint::Solid{Darker(base, 0.6f)});
    c.Fill(
        ArtBox::Of(pts, 1), [&](float x, float y) { return sdf::Polygon(x, y, pts); },
        paint::Radial{{cx - r * 0.35f, cy - r * 0.4f}, r * 1.6f, Lighter(base, 0.35f), Darker(base, 0.35f)});
    for (int i = 0; i < 6; ++i) {
        // A spot's centre lies at most 0.65 r out and its radius is at most 0.13 r, so it ends
        // within 0.78 r, inside even the flattest possible outline. Raising either limit could
        // push spots over the edge.
        const float a = rnd.Range(0, 2 * kPi), d = rnd.Range(0, r * 0.65f);
        FillCircle(c, cx + std::cos(a) * d, cy + std::sin(a) * d, rnd.Range(r * 0.06f, r * 0.13f),
                   WithAlpha(Darker(base, 0.45f), 0.7f));
    }
}

void PaintMeteor(ArtCanvas& c, const ArtSynth::Params&) {
    Glow(c, 44, 56, 50, Hex(0xFF7A1A), 0.8f);
    // Flame tail streaming to the upper right, three layers.
    const ArtColour layers[3] = {Hex(0xE8401C, 0.95f), Hex(0xFF9A1F), Hex(0xFFE46A)};
    for (int i = 0; i < 3; ++i) {
        // k is 1, 0.78 and 0.56, so each brighter layer is smaller and leaves the previous one
        // visible around it. The round part shrinks from radius 34 to about 19, and the tail's tip
        // draws back from (96, 4) to about (90, 12).
        const float k = 1.0f - 0.22f * static_cast<float>(i);
        FillPolygon(c, {{40 - 32 * k, 58 - 4 * k}, {96 - 14 * (1 - k), 4 + 18 * (1 - k)}, {40 + 4 * k, 60 + 32 * k}},
                    layers[i]);
        FillCircle(c, 40, 60, 34 * k, layers[i]);
    }
    // The rock covers the innermost round flame completely, so the pale yellow shows only in the
    // tail. The fixed seed keeps its shape the same on each run.
    Rock(c, 38, 62, 30, Hex(0x8A5A3C), 16);
    FillCircle(c, 30, 54, 5, Hex(0xFFD070, 0.7f));
}

void PaintRainbow(ArtCanvas& c, const ArtSynth::Params&) {
    GlossySphere(c, 50, 50, 48, Hex(0xF4F6FA));
    const uint32_t bands[6] = {0xE63939, 0xFF961F, 0xFAD62D, 0x4CC454, 0x3F86F5, 0x9656DB};
    // Radii step down by 5.2 from 36 to 10 while the bands are 5.6 wide, so neighbours overlap by
    // 0.4 and no white gap shows between them.
    for (int i = 0; i < 6; ++i)
        StrokeArc(c, 50, 66, 36 - 5.2f * static_cast<float>(i), 5.6f, kPi, 2 * kPi, Hex(bands[i]));
    // The two clouds are centred at y 66, where the half rings end, and cover the feet of the
    // outer bands.
    FillEllipse(c, 18, 66, 9, 6, {1, 1, 1, 0.95f});
    FillEllipse(c, 82, 66, 9, 6, {1, 1, 1, 0.95f});
    GlossHighlight(c, 50, 50, 48, 0.7f);
}

void PaintBoomerang(ArtCanvas& c, const ArtSynth::Params&) {
    const std::vector<ArtPoint> arms{{16, 30}, {50, 74}, {86, 28}};
    const ArtColour wood = Hex(0xE0892E), edge = Hex(0x7A3E0E);
    // The same path is stroked at 22 and then at 18, which leaves an edge of 2 units all round.
    StrokePolyline(c, arms, 22, edge);
    StrokePolyline(c, arms, 18, wood);
    StrokePolyline(c, {{19, 32}, {50, 70}, {83, 30}}, 5, Lighter(wood, 0.35f));
    // t runs along each arm from its tip to the bend: at 0.3 the left mark is centred on (26.2,
    // 43.2). The numbers repeat the corner points of arms, so both must change together.
    for (float t : {0.3f, 0.55f}) {
        StrokeLine(c, {16 + 34 * t - 6, 30 + 44 * t + 5}, {16 + 34 * t + 6, 30 + 44 * t - 5}, 3, {1, 1, 1, 0.9f});
        StrokeLine(c, {86 - 36 * t - 6, 28 + 46 * t - 5}, {86 - 36 * t + 6, 28 + 46 * t + 5}, 3, {1, 1, 1, 0.9f});
    }
}

// Landed booster shots: the kind's own look inside a golden dashed ring.
void BoosterRing(ArtCanvas& c) {
    // Dashes start every 30 degrees, about 0.52 radians, and cover 0.32 of that, leaving gaps of
    // about 0.2. The ring's outer edge at 48.5 just encloses a ball of radius 48.
    for (int i = 0; i < 12; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 12.0f;
        StrokeArc(c, 50, 50, 46.5f, 4, a, a + 0.32f, Hex(0xFFD54A));
    }
}

// Passing the same params to the plain painter keeps the shot in step with its look. The ring must
// come second, or the ball would cover part of it.
void PaintBombFiveShot(ArtCanvas& c, const ArtSynth::Params& p) {
    PaintBombFive(c, p);
    BoosterRing(c);
}

void PaintLightingShot(ArtCanvas& c, const ArtSynth::Params& p) {
    PaintLighting(c, p);
    BoosterRing(c);
}

void PaintMeteorShot(ArtCanvas& c, const ArtSynth::Params& p) {
    PaintMeteor(c, p);
    BoosterRing(c);
}

void PaintFireFly(ArtCanvas& c, const ArtSynth::Params&) {
    const ArtColour night = Hex(0x1C2657);
    GlossySphere(c, 50, 50, 48, night);
    // The glow is centred near the tail at (50, 64) and precedes the insect, so it lights the ball
    // without washing out the body.
    Glow(c, 50, 60, 36, Hex(0xD8FF4A), 0.9f);
    // Wings, body, glowing tail, head and feelers.
    FillEllipse(c, 36, 40, 15, 9, {1, 1, 1, 0.55f});
    FillEllipse(c, 64, 40, 15, 9, {1, 1, 1, 0.55f});
    FillEllipse(c, 50, 48, 9, 13, Hex(0x4A3620));
    FillCircle(c, 50, 64, 12, Hex(0xF4FF7A));
    FillCircle(c, 50, 64, 7, Hex(0xFFFFE0));
    FillCircle(c, 50, 33, 7.5f, Hex(0x2A1E12));
    // Both feelers start inside the head, which has radius 7.5 around (50, 33), so no gap shows
    // where they join.
    StrokePolyline(c, {{47, 28}, {42, 18}, {37, 15}}, 2, Hex(0x2A1E12));
    StrokePolyline(c, {{53, 28}, {58, 18}, {63, 15}}, 2, Hex(0x2A1E12));
    FillCircle(c, 47, 32, 1.8f, {1, 1, 1, 1});
    FillCircle(c, 53, 32, 1.8f, {1, 1, 1, 1});
    GlossHighlight(c, 50, 50, 48, 0.7f);
}

// Coloured move bubbles: the colour's ball (white for the neutral picture)
// with the move count.
void MoveBubble(ArtCanvas& c, const ArtSynth::Params& p, const char* text, ArtColour edge, bool goldRing) {
    // Param 0 selects the neutral white ball. Other values go to BubbleColour, which answers with
    // grey outside 1 to 7.
    const ArtColour base = p.param ? BubbleColour(p.param) : Hex(0xECEFF4);
    GlossySphere(c, 50, 50, 48, base);
    // The edge colour fills the badge here, and a darker shade of it outlines the text below.
    FillCircle(c, 50, 52, 30, WithAlpha(edge, 0.85f));
    StrokeRing(c, 50, 52, 30, 2.5f, {1, 1, 1, 0.9f});
    if (goldRing) StrokeRing(c, 50, 50, 44, 4, Hex(0xFFD54A));
    Text(c, p.glyphs, text, 50, 52, 28, {1, 1, 1, 1}, Darker(edge, 0.5f), 2.5f);
    GlossHighlight(c, 50, 50, 48, 0.5f);
    // The mark is drawn after the gloss so that no highlight weakens it.
    CornerSymbol(c, p);
}

// The move change a move bubble carries: take three, add three, add five.
constexpr const char* kMoveTexts[] = {"-3", "+3", "+5"};
// Runs parallel to kMoveTexts: index 0, 1 and 2 must mean the same move change in both arrays, and
// in the params of PaintMoveIcon.
const ArtColour kMoveEdges[] = {Hex(0xB3202A), Hex(0x1F8A3A), Hex(0x1F6FC4)};

void PaintConsumeMove(ArtCanvas& c, const ArtSynth::Params& p) {
    MoveBubble(c, p, kMoveTexts[0], kMoveEdges[0], false);
}
void PaintAddMove(ArtCanvas& c, const ArtSynth::Params& p) { MoveBubble(c, p, kMoveTexts[1], kMoveEdges[1], false); }
// Of the three move bubbles, only this one gets the gold ring, which runs between the badge and
// the ball's edge.
void PaintAdd5Move(ArtCanvas& c, const ArtSynth::Params& p) { MoveBubble(c, p, kMoveTexts[2], kMoveEdges[2], true); }

// The badge alone, as the icon a popped move bubble sends to the moves
// counter (param: 0 take three, 1 add three, 2 add five).
void PaintMoveIcon(ArtCanvas& c, const ArtSynth::Params& p) {
    // Clamping keeps the index within both three-element arrays: a negative param shows the -3
    // badge and a param of 7 the +5 badge.
    const int i = std::clamp(p.param, 0, 2);
    FillCircle(c, 50, 50, 46, WithAlpha(kMoveEdges[i], 0.95f));
    StrokeRing(c, 50, 50, 46, 4, {1, 1, 1, 0.95f});
    Text(c, p.glyphs, kMoveTexts[i], 50, 50, 44, {1, 1, 1, 1}, Darker(kMoveEdges[i], 0.5f), 3.5f);
}

void PaintTree(ArtCanvas& c, const ArtSynth::Params& p) {
    // Without a colour the fruit is red and the glass pale green. With one, both take the bubble's
    // colour, the glass in a lighter shade.
    const ArtColour fruit = p.param ? BubbleColour(p.param) : Hex(0xE8344E);
    const ArtColour glass = p.param ? Lighter(BubbleColour(p.param), 0.4f) : Hex(0xCFEFD2);
    // The glass is split in two: the back goes under the tree and GlassFront over it, with the
    // same tint, so everything drawn between them appears inside the ball.
    GlassBack(c, 50, 50, 48, glass);
    c.Fill(
        {40, 50, 60, 90}, [](float x, float y) { return sdf::Box(x, y, 50, 70, 6, 18, 2); },
        paint::Linear{{44, 70}, {56, 70}, Hex(0xA8703A), Hex(0x6B4220)});
    const float crown[][3] = {{50, 30, 20}, {34, 44, 16}, {66, 44, 16}, {50, 50, 17}};
    // All dark circles are drawn before any leaves, so the edge remains only around the whole
    // crown and the four balls merge. Drawing each pair together would leave dark lines inside it.
    for (const auto& b : crown) FillCircle(c, b[0], b[1], b[2] + 1.5f, Hex(0x1E6B2A));
    for (const auto& b : crown)
        c.Fill(
            ArtBox::Around(b[0], b[1], b[2]), [&](float x, float y) { return sdf::Circle(x, y, b[0], b[1], b[2]); },
            paint::Radial{{b[0] - b[2] * 0.4f, b[1] - b[2] * 0.5f}, b[2] * 1.6f, Hex(0x7EDB5A), Hex(0x2E8F38)});
    const float fruits[][2] = {{40, 30}, {60, 36}, {36, 50}, {62, 54}, {50, 44}};
    for (const auto& f : fruits) {
        FillCircle(c, f[0], f[1], 5.5f, Darker(fruit, 0.45f));
        FillCircle(c, f[0], f[1], 4.5f, fruit);
        FillCircle(c, f[0] - 1.5f, f[1] - 1.5f, 1.5f, {1, 1, 1, 0.8f});
    }
    GlassFront(c, 50, 50, 48, glass);
    CornerSymbol(c, p);
}

void PaintMagnet(ArtCanvas& c, const ArtSynth::Params& p) {
    const ArtColour base = p.param ? BubbleColour(p.param) : Hex(0xECEFF4);
    GlossySphere(c, 50, 50, 48, base);
    // The translucent white disc lightens the ball behind the magnet, which helps the red shoe
    // stand out on any ball colour.
    FillCircle(c, 50, 50, 36, {1, 1, 1, 0.35f});
    const ArtColour red = Hex(0xE02A2A), dark = Hex(0x6A0E12);
    // Horseshoe open at the top: a lower half ring and two arms.
    auto shoe = [](float x, float y) {
        // The absolute distance to a circle of radius 17, less 7.5, describes a band between radii
        // 9.5 and 24.5. The next line keeps only its half below y 52.
        const float ring = std::abs(sdf::Circle(x, y, 50, 52, 17)) - 7.5f;
        const float lower = std::max(ring, 52 - y);
        // The arms are centred at 50 minus and plus 17 with half width 7.5, so they continue the
        // band exactly, and they end at y 52 where the half ring begins. The smaller distance
        // joins the parts into one shape.
        const float arms = std::min(sdf::Box(x, y, 33, 40, 7.5f, 12), sdf::Box(x, y, 67, 40, 7.5f, 12));
        return std::min(lower, arms);
    };
    // The dark shape is the shoe grown by 1.6 units. It reaches about x 24 and y 78, so the box
    // shared by both fills still holds it.
    c.Fill(
        {20, 20, 80, 82}, [&](float x, float y) { return shoe(x, y) - 1.6f; }, paint::Solid{dark});
    c.Fill({20, 20, 80, 82}, shoe, paint::Linear{{30, 30}, {70, 75}, Lighter(red, 0.25f), Darker(red, 0.2f)});
    // The metal tips use the arms' centres and half width, and start at y 27, one unit above the
    // arms, so no red shows over them.
    for (float x : {33.0f, 67.0f})
        c.Fill(
            {x - 9, 26, x + 9, 36}, [=](float px, float py) { return sdf::Box(px, py, x, 31, 7.5f, 4); },
            paint::Linear{{x - 7, 31}, {x + 7, 31}, Hex(0xF2F4F8), Hex(0x9AA3AF)});
    StrokeArc(c, 50, 52, 17, 2.5f, kPi * 0.15f, kPi * 0.6f, {1, 1, 1, 0.45f});
    GlossHighlight(c, 50, 50, 48, 0.5f);
    CornerSymbol(c, p);
}

void PaperPlane(ArtCanvas& c, float cx, float cy, float scale) {
    // Maps a point of the 100 unit design to the canvas, as Bolt does: with centre (50, 52) and
    // scale 0.72, (14, 50) becomes (24.08, 52).
    auto at = [=](float x, float y) { return ArtPoint{cx + (x - 50) * scale, cy + (y - 50) * scale}; };
    const std::vector<ArtPoint> outline{at(14, 50), at(88, 18), at(62, 84), at(50, 62)};
    // The edge grows with the scale while the box margin stays at 4, so a scale of 2 or more needs
    // a wider margin.
    c.Fill(
        ArtBox::Of(outline, 4), [&](float x, float y) { return sdf::Polygon(x, y, outline) - 2.0f * scale; },
        paint::Solid{Hex(0x2B3A55, 0.9f)});
    FillPolygon(c, {at(14, 50), at(88, 18), at(50, 62)}, Hex(0xFFFFFF));
    FillPolygon(c, {at(88, 18), at(62, 84), at(50, 62)}, Hex(0xD4DCE8));
    // The three facets share the points (88, 18) and (50, 62), so no gap opens along the folds.
    // This darkest one partly overlaps the grey wing and therefore comes after it.
    FillPolygon(c, {at(88, 18), at(50, 62), at(46, 78)}, Hex(0xAEB9CA));
}

void PaintPlane(ArtCanvas& c, const ArtSynth::Params& p) {
    const ArtColour base = p.param ? BubbleColour(p.param) : Hex(0x9EC9F5);
    GlossySphere(c, 50, 50, 48, base);
    PaperPlane(c, 50, 52, 0.72f);
    GlossHighlight(c, 50, 50, 48, 0.45f);
    CornerSymbol(c, p);
}

// Adds eight entries: the bare name with param 0, then one per colour with the colour as param and
// the kColourBlind flag. For example, kind_BUBBLE_TREE is followed by kind_BUBBLE_TREE_BLUE with
// param 1. A painter passed here must accept 0 as its neutral look.
void AddColoured(Catalogue& out, const std::string& name, ArtSynth::Painter painter) {
    out.push_back({name, kCell, kCell, painter, 0, 0});
    for (int colour = 1; colour <= kColourCount; ++colour)
        out.push_back(
            {name + "_" + std::string(ColourEnumName(colour)), kCell, kCell, painter, colour, ArtSynth::kColourBlind});
}

}  // namespace

void AddObjectArt(Catalogue& out) {
    out.push_back({"kind_BOMB_FIVE", kCell, kCell, PaintBombFive, 0, 0});
    out.push_back({"kind_BOMB_THREE", kCell, kCell, PaintBombThree, 0, 0});
    out.push_back({"kind_LIGHTING", kCell, kCell, PaintLighting, 0, 0});
    out.push_back({"kind_METEOR", kCell, kCell, PaintMeteor, 0, 0});
    out.push_back({"kind_RAINBOW_THREE", kCell, kCell, PaintRainbow, 0, 0});
    out.push_back({"kind_BOOMERANG", kCell, kCell, PaintBoomerang, 0, 0});
    out.push_back({"kind_BOMB_FIVE_BP", kCell, kCell, PaintBombFiveShot, 0, 0});
    out.push_back({"kind_LIGHTING_BP", kCell, kCell, PaintLightingShot, 0, 0});
    out.push_back({"kind_METEOR_BP", kCell, kCell, PaintMeteorShot, 0, 0});
    out.push_back({"kind_FIRE_FLY_BUBBLE", kCell, kCell, PaintFireFly, 0, 0});
    // The params of these icons are indices into kMoveTexts and kMoveEdges, not colours, which is
    // why they are not added through AddColoured.
    out.push_back({"icon_take3", kCell, kCell, PaintMoveIcon, 0, 0});
    out.push_back({"icon_add3", kCell, kCell, PaintMoveIcon, 1, 0});
    out.push_back({"icon_add5", kCell, kCell, PaintMoveIcon, 2, 0});
    AddColoured(out, "kind_BUBBLE_CONSUME_MOVE", PaintConsumeMove);
    AddColoured(out, "kind_BUBBLE_ADD_MOVE", PaintAddMove);
    AddColoured(out, "kind_BUBBLE_ADD_5_MOVE", PaintAdd5Move);
    AddColoured(out, "kind_BUBBLE_TREE", PaintTree);
    AddColoured(out, "kind_BUBBLE_MAGNET", PaintMagnet);
    AddColoured(out, "kind_BUBBLE_PLANE", PaintPlane);
}

// Shared with the booster icons.
void DrawPaperPlane(ArtCanvas& c, float cx, float cy, float scale) { PaperPlane(c, cx, cy, scale); }
// Uses the same yellow as PaintLighting, so a bolt drawn elsewhere matches the one on the ball.
// Change both together.
void DrawBolt(ArtCanvas& c, float cx, float cy, float scale) { Bolt(c, cx, cy, scale, Hex(0xFFD21F)); }

}  // namespace hexpop::art
