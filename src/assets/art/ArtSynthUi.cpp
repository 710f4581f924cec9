// Scene and interface pictures: shooter, characters, the backdrop's bubbles, walls,
// aiming marks, coins, stars and the booster icons.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "assets/art/ArtSynthKit.h"

namespace hexpop::art {

namespace {

// Board cell size in pixels, used for the catalogue sizes below. The painters measure in units
// with 100 to the picture's height, so this can change without moving any coordinate.
constexpr int kCell = ArtSynth::kCellPixels;

// Launcher seen from above the screen: a round base with a gold rim and a
// barrel pointing up; it turns about the picture's centre.
void PaintShooter(ArtCanvas& c, const ArtSynth::Params&) {
    const ArtColour steel = Hex(0x3B4A7A), dark = Hex(0x161C33);
    // The barrel and its outline are painted before the round base, whose disc starts at y = 28
    // and so covers the barrel's lower half. The outline is the same box grown by 1.5 units.
    c.Fill(
        {28, 0, 72, 60}, [](float x, float y) { return sdf::Box(x, y, 50, 28, 15, 26, 6) - 1.5f; }, paint::Solid{dark});
    c.Fill(
        {28, 0, 72, 60}, [](float x, float y) { return sdf::Box(x, y, 50, 28, 15, 26, 6); },
        paint::Linear{{35, 30}, {65, 30}, Hex(0x8FA4E0), steel});
    // A gold band round the muzzle, 36 units wide against the barrel's 30, so it stands out on
    // both sides.
    c.Fill(
        {28, 0, 72, 14}, [](float x, float y) { return sdf::Box(x, y, 50, 6, 18, 5, 3); },
        paint::Linear{{32, 6}, {68, 6}, Hex(0xFFE98A), Hex(0xC98A10)});
    StrokeLine(c, {42, 14}, {42, 50}, 3, {1, 1, 1, 0.35f});
    FillCircle(c, 50, 62, 34, dark);
    c.Fill(
        ArtBox::Around(50, 62, 32), [](float x, float y) { return sdf::Circle(x, y, 50, 62, 32); },
        paint::Radial{{40, 52}, 44, Hex(0x6F86C8), steel});
    StrokeRing(c, 50, 62, 29, 4, Hex(0xF2B21B));
    // The same radius as the gold ring but thinner, so it reads as a bright ridge along its
    // middle.
    StrokeRing(c, 50, 62, 29, 1.2f, Hex(0xFFF0A0));
    FillCircle(c, 50, 62, 16, Hex(0x222A48));
    FillCircle(c, 50, 62, 12, Hex(0x2F3A62));
    FillEllipse(c, 40, 48, 10, 5, {1, 1, 1, 0.25f});
}

// What sets each character apart (by its CHARACTER_TYPE value): shirt,
// skin, hair and what it wears on its head.
struct CharacterLook {
    // Colours as 0xRRGGBB, turned into drawing colours by Hex in PaintCharacter.
    uint32_t shirt, skin, hair;
};

// Indexed directly by who, so the order is fixed and there must be a row for each value from 0 to
// 4. A new character needs a row here, a wider clamp in PaintCharacter and a further entry in
// AddUiArt.
constexpr CharacterLook kCharacterLooks[] = {
    {0x3F86F5, 0xFFD3A8, 0x8A4B20},  // Dorothy
    {0xE0892A, 0xFFD3A8, 0xC8862A},  // Lion
    {0x5C9E3A, 0xFFD3A8, 0xE8C25A},  // Scare Crow
    {0x8E9AAE, 0xC9D2DE, 0x8E9AAE},  // Tin Man
    {0x7B4FC8, 0xFFD3A8, 0xD8D8E0},  // Wizard
};

// Values 0 and 1 match no branch and stay bare-headed. It has to run after the hair, which the
// hats cover in part.
void PaintHeadwear(ArtCanvas& c, int who, ArtColour edge) {
    if (who == 2) {  // a straw hat
        FillEllipse(c, 50, 19, 36, 7, edge);
        FillEllipse(c, 50, 18, 34, 5.5f, Hex(0xE8C25A));
        FillPolygon(c, {{36, 18}, {40, 4}, {60, 4}, {64, 18}}, Hex(0xD9AE45));
    } else if (who == 3) {  // a funnel
        FillPolygon(c, {{34, 16}, {66, 16}, {53, 7}, {53, 1}, {47, 1}, {47, 7}}, Hex(0x6F7A8E));
        FillPolygon(c, {{37, 15}, {63, 15}, {51, 7}, {49, 7}}, Hex(0xB8C2D0));
    } else if (who == 4) {  // a pointed hat with a star
        FillPolygon(c, {{24, 21}, {76, 21}, {57, 1}, {52, 0}}, edge);
        FillPolygon(c, {{27, 19}, {73, 19}, {56, 3}, {53, 2}}, Hex(0x5A36A8));
        FillCircle(c, 52, 12, 3.5f, Hex(0xFFD84A));
    }
}

// The friendly helper who stands beside the shooter; `param` is who.
void PaintCharacter(ArtCanvas& c, const ArtSynth::Params& p) {
    // Keeps the table index in range: a param of 7 draws character 4 and a negative one character
    // 0.
    const int who = std::clamp(p.param, 0, 4);
    const CharacterLook& look = kCharacterLooks[who];
    const ArtColour skin = Hex(look.skin), shirt = Hex(look.shirt), hair = Hex(look.hair), edge = Hex(0x3A2A20);
    c.Fill(
        {22, 56, 78, 100}, [](float x, float y) { return sdf::Box(x, y, 50, 82, 22, 18, 12) - 1.5f; },
        paint::Solid{edge});
    c.Fill(
        {22, 56, 78, 100}, [](float x, float y) { return sdf::Box(x, y, 50, 82, 22, 18, 12); },
        paint::Linear{{50, 64}, {50, 100}, Lighter(shirt, 0.25f), Darker(shirt, 0.2f)});
    // One raised arm, waving. The wider dark line under the skin-coloured one leaves an outline
    // along both sides.
    StrokeLine(c, {30, 72}, {18, 58}, 8, edge);
    StrokeLine(c, {30, 72}, {18, 58}, 6, skin);
    FillCircle(c, 17, 56, 5, skin);
    // The Lion's mane rings the head.
    if (who == 1)
        for (int i = 0; i < 10; ++i) {
            // Ten discs, 36 degrees apart, 28 units from the middle of the head. Neighbouring
            // centres are about 17.3 apart and each disc is 18 wide, so they just overlap into a
            // ring. The head is drawn next and hides their inner parts.
            const float a = static_cast<float>(i) * kPi / 5;
            FillCircle(c, 50 + 28 * std::cos(a), 40 + 28 * std::sin(a), 9, hair);
        }
    // The dark disc is 1.5 units larger than the face that follows, which leaves the outline.
    FillCircle(c, 50, 40, 27, edge);
    c.Fill(
        ArtBox::Around(50, 40, 26), [](float x, float y) { return sdf::Circle(x, y, 50, 40, 25.5f); },
        paint::Radial{{42, 32}, 36, Lighter(skin, 0.3f), Darker(skin, 0.1f)});
    // Hair cap and a tuft.
    c.Fill(
        {22, 10, 78, 40},
        [](float x, float y) { return std::max(sdf::Circle(x, y, 50, 40, 26.5f), y - 30 + (x - 50) * 0.15f); },
        paint::Solid{hair});
    // The hair cap is a circle cut by a slanted line, at y = 33 for x = 30, y = 30 for x = 50 and
    // y = 27 for x = 70. The tuft sits right of the middle, where the fringe is higher.
    FillEllipse(c, 60, 14, 8, 5, hair);
    for (int side = -1; side <= 1; side += 2) {
        // The eyes and cheeks are mirrored about x = 50, 10 and 17 units out.
        const float ex = 50 + static_cast<float>(side) * 10;
        FillEllipse(c, ex, 42, 4, 5, edge);
        // The glint is moved left in both eyes instead of being mirrored, as one light would put
        // it on the same side of each.
        FillCircle(c, ex - 1, 40.5f, 1.4f, {1, 1, 1, 1});
        FillCircle(c, 50 + static_cast<float>(side) * 17, 50, 4, Hex(0xFF8A9A, 0.55f));
    }
    StrokeArc(c, 50, 48, 8, 2.4f, kPi * 0.15f, kPi * 0.85f, edge);
    FillCircle(c, 50, 84, 5, Hex(0xFAD62D));
    PaintHeadwear(c, who, edge);
}

// A round chick that the shots feed.
void PaintPet(ArtCanvas& c, const ArtSynth::Params&) {
    const ArtColour feather = Hex(0xFFD23F), edge = Hex(0x8A5A00);
    // The feet go first so that the body covers their upper corners and they seem to stick out
    // from below.
    FillPolygon(c, {{44, 90}, {40, 97}, {48, 96}}, Hex(0xFF8A1F));
    FillPolygon(c, {{56, 90}, {52, 96}, {60, 97}}, Hex(0xFF8A1F));
    FillCircle(c, 50, 56, 37, edge);
    c.Fill(
        ArtBox::Around(50, 56, 36), [](float x, float y) { return sdf::Circle(x, y, 50, 56, 35.5f); },
        paint::Radial{{40, 42}, 50, Hex(0xFFF2A0), feather});
    // The wings are a slightly darker yellow than the body, since without an outline of their own
    // they would melt into it.
    FillEllipse(c, 20, 62, 8, 14, Darker(feather, 0.12f));
    FillEllipse(c, 80, 62, 8, 14, Darker(feather, 0.12f));
    FillPolygon(c, {{46, 14}, {50, 24}, {54, 12}, {52, 22}}, feather);
    for (int side = -1; side <= 1; side += 2) {
        const float ex = 50 + static_cast<float>(side) * 13;
        FillCircle(c, ex, 48, 6, Hex(0x1D1B2A));
        // As with the characters, both glints sit to the left, while the eyes themselves are
        // mirrored.
        FillCircle(c, ex - 2, 46, 2, {1, 1, 1, 1});
        FillCircle(c, 50 + static_cast<float>(side) * 22, 60, 5, Hex(0xFF8A9A, 0.5f));
    }
    FillPolygon(c, {{43, 57}, {57, 57}, {50, 66}}, Hex(0xFF8A1F));
    StrokeLine(c, {44, 58}, {56, 58}, 1.2f, Darker(Hex(0xFF8A1F), 0.4f));
}

void PaintTopBar(ArtCanvas& c, const ArtSynth::Params&) {
    // This picture isn't square, so its width in units has to be asked for. With 100 units to the
    // height, 540 by 96 pixels gives 562.5, and shapes placed from w stay correct if the bar is
    // resized.
    const float w = c.UnitsWide();
    c.Fill(
        {0, 0, w, 100}, [w](float x, float y) { return sdf::Box(x, y, w * 0.5f, 44, w * 0.5f, 44, 16); },
        paint::Linear{{0, 0}, {0, 90}, Hex(0x3C5BC8), Hex(0x22348A)});
    // The gold strip runs from y = 85 to 95, overlapping the blue panel, which ends at 88, so no
    // gap shows. It stops 8 units short of each side.
    c.Fill(
        {0, 80, w, 100}, [w](float x, float y) { return sdf::Box(x, y, w * 0.5f, 90, w * 0.5f - 8, 5, 5); },
        paint::Linear{{0, 85}, {0, 95}, Hex(0xFFE98A), Hex(0xC98A10)});
    StrokeLine(c, {20, 10}, {w - 20, 10}, 3, {1, 1, 1, 0.3f});
}

void PaintLanding(ArtCanvas& c, const ArtSynth::Params&) {
    // The wide dark ring and the narrower white one share a radius, so the marker has a dark
    // border inside and out and shows on light and dark bubbles alike.
    StrokeRing(c, 50, 50, 44, 8, Hex(0x101830, 0.45f));
    StrokeRing(c, 50, 50, 44, 5, {1, 1, 1, 0.95f});
}

void PaintFuture(ArtCanvas& c, const ArtSynth::Params&) {
    const ArtColour white{1, 1, 1, 0.95f}, edge = Hex(0x101830, 0.5f);
    // All dark parts are drawn in the first pass and all white ones in the second. Finishing one
    // part at a time would put dark borders across the joins between the ring and the four arms.
    for (int pass = 0; pass < 2; ++pass) {
        const ArtColour col = pass == 0 ? edge : white;
        const float grow = pass == 0 ? 3.0f : 0.0f;
        StrokeRing(c, 50, 50, 26, 6 + grow, col);
        // The arms overlap the ring: this one ends at y = 30, while the ring's line runs at y =
        // 24.
        StrokeLine(c, {50, 4}, {50, 30}, 6 + grow, col);
        StrokeLine(c, {50, 70}, {50, 96}, 6 + grow, col);
        StrokeLine(c, {4, 50}, {30, 50}, 6 + grow, col);
        StrokeLine(c, {70, 50}, {96, 50}, 6 + grow, col);
    }
}

void PaintPreviewDot(ArtCanvas& c, const ArtSynth::Params&) {
    // The dark rim is 8 units wide because the picture is only 24 pixels, where that comes to
    // about 2 pixels. A rim of a few units would vanish.
    FillCircle(c, 50, 50, 40, Hex(0x101830, 0.35f));
    FillCircle(c, 50, 50, 32, {1, 1, 1, 1});
}

void PaintMarkGlow(ArtCanvas& c, const ArtSynth::Params&) { Glow(c, 50, 50, 50, Hex(0xFFF6C8), 1.0f); }

void PaintMarkBounce(ArtCanvas& c, const ArtSynth::Params&) {
    Glow(c, 50, 50, 50, {1, 1, 1, 1}, 0.7f);
    Sparkle(c, 50, 50, 80, {1, 1, 1, 1});
}

// The thunder-cloud warning over a threatened dino: a red triangle with a
// bolt.
void PaintWarning(ArtCanvas& c, const ArtSynth::Params&) {
    // The dark triangle shows as a border round the red one. The bolt is centred at y = 58, below
    // the middle, where the triangle is wide enough to hold it.
    FillPolygon(c, {{50, 4}, {97, 90}, {3, 90}}, Hex(0x5A0A0A));
    FillPolygon(c, {{50, 14}, {88, 84}, {12, 84}}, Hex(0xE8322E));
    DrawBolt(c, 50, 58, 0.42f);
}

// Uses the shared coin with a radius of 47, which leaves 3 units free on each side.
void PaintCoin(ArtCanvas& c, const ArtSynth::Params&) { DrawCoin(c, 50, 50, 47); }

void PaintStar(ArtCanvas& c, const ArtSynth::Params& p) {
    // An angle of -pi/2 points up because y grows downwards. The centre is at 53, since a
    // five-pointed star reaches further up than down: the tip is at y = 4 and the feet near 92.6.
    // At 50 the tip would almost touch the top.
    const auto outer = StarPoints(50, 53, 49, 22, 5, -kPi / 2);
    const auto inner = StarPoints(50, 53, 44, 19, 5, -kPi / 2);
    if (p.param == 0) {
        FillPolygon(c, outer, Hex(0x9A6A00));
        c.Fill(
            ArtBox::Of(inner, 1), [&](float x, float y) { return sdf::Polygon(x, y, inner); },
            paint::Linear{{50, 10}, {50, 95}, Hex(0xFFF3A0), Hex(0xF2A81B)});
        // Lightens the left half of the top point only, which gives the star a folded look.
        FillPolygon(c, {{50, 14}, {40, 40}, {50, 53}}, {1, 1, 1, 0.35f});
    } else {
        // Any param other than 0 draws the empty star. It has the same outline, so it can stand in
        // for the full one without a shift, but it is partly see-through.
        FillPolygon(c, outer, Hex(0x3A4050, 0.85f));
        FillPolygon(c, inner, Hex(0x8A93A6, 0.6f));
    }
}

void PaintSwapHint(ArtCanvas& c, const ArtSynth::Params&) {
    const ArtColour white{1, 1, 1, 1}, edge = Hex(0x101830, 0.6f);
    // Dark pass first, then white, so the borders don't cross the joins of arcs and heads.
    for (int pass = 0; pass < 2; ++pass) {
        const ArtColour col = pass == 0 ? edge : white;
        const float g = pass == 0 ? 2.5f : 0.0f;
        StrokeArc(c, 50, 50, 32, 8 + g, kPi * 1.1f, kPi * 1.8f, col);
        StrokeArc(c, 50, 50, 32, 8 + g, kPi * 0.1f, kPi * 0.8f, col);
        // The second arc and arrowhead are the first pair turned by half a circle. A point (x, y)
        // becomes (100 - x, 100 - y), so (78, 32) becomes (22, 68), and the signs of g flip too.
        // Change both heads together.
        FillPolygon(c, {{78 + g, 32 - g}, {90 + g, 52 + g}, {64 - g, 48 + g}}, col);
        FillPolygon(c, {{22 - g, 68 + g}, {10 - g, 48 - g}, {36 + g, 52 - g}}, col);
    }
}

// Booster icons: a round badge with the booster's motif.
void Badge(ArtCanvas& c) {
    // Three discs of radius 48, 46 and 40 leave a thin brown edge, a gold rim 6 units wide and a
    // blue field. The field is opaque, so a booster painter must call this before drawing its
    // motif, and keep the motif within about 40 units of the centre.
    FillCircle(c, 50, 50, 48, Hex(0x8A5A00));
    c.Fill(
        ArtBox::Around(50, 50, 46), [](float x, float y) { return sdf::Circle(x, y, 50, 50, 46); },
        paint::Linear{{50, 4}, {50, 96}, Hex(0xFFE98A), Hex(0xD8950F)});
    c.Fill(
        ArtBox::Around(50, 50, 40), [](float x, float y) { return sdf::Circle(x, y, 50, 50, 40); },
        paint::Radial{{40, 36}, 56, Hex(0x6F8CF0), Hex(0x23338C)});
}

void PaintTripleSwap(ArtCanvas& c, const ArtSynth::Params&) {
    Badge(c);
    // The ring is drawn before the three bubbles, so they sit on it and it shows only between
    // them.
    StrokeArc(c, 50, 52, 24, 3, 0, 2 * kPi, {1, 1, 1, 0.6f});
    GlossySphere(c, 50, 32, 12, BubbleColour(6));
    GlossySphere(c, 33, 62, 12, BubbleColour(2));
    GlossySphere(c, 67, 62, 12, BubbleColour(1));
}

void PaintPlaneBooster(ArtCanvas& c, const ArtSynth::Params&) {
    Badge(c);
    DrawPaperPlane(c, 50, 52, 0.66f);
}

void PaintFireBooster(ArtCanvas& c, const ArtSynth::Params&) {
    Badge(c);
    const ArtColour layers[3] = {Hex(0xE8401C), Hex(0xFF9A1F), Hex(0xFFE46A)};
    for (int i = 0; i < 3; ++i) {
        // The three flames shrink as they go from red to yellow, with k = 1, 0.78 and 0.56. The
        // largest must be first, as each is opaque and would hide a smaller one below.
        const float k = 1.0f - 0.22f * static_cast<float>(i);
        // A pointed top over a disc that gives the round bottom. The width scales with k, while
        // the tip only sinks from y = 20 to about 26, so the inner flames stay tall.
        FillPolygon(
            c, {{50 - 22 * k, 58}, {38, 44 - 10 * k}, {50, 20 + 14 * (1 - k)}, {62, 44 - 10 * k}, {50 + 22 * k, 58}},
            layers[i]);
        FillCircle(c, 50, 60, 22 * k, layers[i]);
    }
    GlossySphere(c, 50, 62, 13, Hex(0xFF6A10));
}

void PaintLightningBooster(ArtCanvas& c, const ArtSynth::Params&) {
    Badge(c);
    // The glow goes between the badge and the bolt, so it lights up the blue field without washing
    // out the bolt.
    Glow(c, 50, 50, 36, Hex(0x9FD8FF), 0.8f);
    DrawBolt(c, 50, 50, 0.62f);
}

void PaintNuclearBooster(ArtCanvas& c, const ArtSynth::Params&) {
    Badge(c);
    FillCircle(c, 50, 50, 30, Hex(0xFFD21F));
    for (int i = 0; i < 3; ++i) {
        // The blades point up, lower right and lower left, a third of a turn apart. Each spans
        // 0.52 rad to either side, about 60 degrees in all, so blades and gaps are equally wide.
        const float a = -kPi / 2 + 2 * kPi * static_cast<float>(i) / 3.0f;
        c.Fill(
            ArtBox::Around(50, 50, 27),
            [=](float x, float y) {
                // The larger distance keeps the overlap of a disc of radius 26 and all that lies
                // beyond radius 8. At radius 5 the second term is +3, so that point is outside.
                // The wedge below cuts the ring down to one blade.
                const float ring = std::max(sdf::Circle(x, y, 50, 50, 26), 8 - sdf::Length(x - 50, y - 50));
                return std::max(ring, sdf::Wedge(x, y, 50, 50, a - 0.52f, a + 0.52f));
            },
            paint::Solid{Hex(0x1A1A1A)});
    }
    // With a radius of 5.5 against the blades' inner 8, the hub leaves a yellow gap 2.5 units
    // wide.
    FillCircle(c, 50, 50, 5.5f, Hex(0x1A1A1A));
}

void PaintBombBooster(ArtCanvas& c, const ArtSynth::Params&) {
    Badge(c);
    StrokePolyline(c, {{60, 34}, {64, 27}, {70, 24}}, 3, Hex(0x7A5A3A));
    GlossySphere(c, 48, 56, 22, Hex(0x33343F));
    // Placed at the end of the fuse, (70, 24), and must move with it.
    Sparkle(c, 71, 23, 14, Hex(0xFFF2A0));
}

void PaintFiveBooster(ArtCanvas& c, const ArtSynth::Params& p) {
    Badge(c);
    GlossySphere(c, 34, 66, 9, BubbleColour(3));
    GlossySphere(c, 66, 66, 9, BubbleColour(4));
    GlossySphere(c, 50, 72, 9, BubbleColour(7));
    // The text is drawn last and sits above the bubbles, which keep to the lower half of the
    // badge.
    Text(c, p.glyphs, "+5", 50, 40, 28, {1, 1, 1, 1}, Hex(0x1A2460), 3);
}

}  // namespace

// Every size is a share of r, so the coin keeps its proportions at any radius. It stands outside
// the unnamed namespace so that other painters can use it as PaintCoin does.
void DrawCoin(ArtCanvas& c, float cx, float cy, float r) {
    FillCircle(c, cx, cy, r, Hex(0x9A6A00));
    c.Fill(
        ArtBox::Around(cx, cy, r * 0.94f), [=](float x, float y) { return sdf::Circle(x, y, cx, cy, r * 0.94f); },
        paint::Linear{{cx - r, cy - r}, {cx + r, cy + r}, Hex(0xFFF0A0), Hex(0xE8A21B)});
    StrokeRing(c, cx, cy, r * 0.74f, r * 0.06f, Hex(0xB07A08, 0.9f));
    const auto star = StarPoints(cx, cy + r * 0.04f, r * 0.5f, r * 0.22f, 5, -kPi / 2);
    // A dark star with a slightly smaller light one over it, shifted left by 0.03 r and up by 0.04
    // r. At r = 47 that is 1.4 and 1.9 units, enough for the star to look raised.
    FillPolygon(c, star, Hex(0xC98A10));
    FillPolygon(c, StarPoints(cx - r * 0.03f, cy, r * 0.46f, r * 0.2f, 5, -kPi / 2), Hex(0xFFE27A));
    FillEllipse(c, cx - r * 0.35f, cy - r * 0.5f, r * 0.3f, r * 0.12f, {1, 1, 1, 0.5f});
}

// Appends to the catalogue in a fixed order, with the backdrop's entries added partway through by
// AddBackdropArt. Entries differ in pixel size, but apart from the top bar they are square, which
// their painters count on.
void AddUiArt(Catalogue& out) {
    out.push_back({"shooter", kCell * 2, kCell * 2, PaintShooter, 0, 0});
    out.push_back({"character", kCell * 2, kCell * 2, PaintCharacter, 0, 0});
    // Character 0 has the plain name above, so the numbered names start at 1 and end at 4, the
    // last row of kCharacterLooks.
    for (int who = 1; who <= 4; ++who)
        out.push_back({"character_" + std::to_string(who), kCell * 2, kCell * 2, PaintCharacter, who, 0});
    out.push_back({"pet", 128, 128, PaintPet, 0, 0});
    AddBackdropArt(out);
    out.push_back({"topbar", 540, 96, PaintTopBar, 0, 0});
    out.push_back({"marker_landing", kCell, kCell, PaintLanding, 0, 0});
    out.push_back({"marker_future", 48, 48, PaintFuture, 0, 0});
    out.push_back({"preview_dot", 24, 24, PaintPreviewDot, 0, 0});
    out.push_back({"mark_glow", kCell, kCell, PaintMarkGlow, 0, 0});
    out.push_back({"mark_bounce", 48, 48, PaintMarkBounce, 0, 0});
    out.push_back({"coin", 64, 64, PaintCoin, 0, 0});
    out.push_back({"warning", 64, 64, PaintWarning, 0, 0});
    out.push_back({"star", 64, 64, PaintStar, 0, 0});
    // The same painter and size as the full star; param 1 turns it grey.
    out.push_back({"star_empty", 64, 64, PaintStar, 1, 0});
    out.push_back({"swap_hint", kCell, kCell, PaintSwapHint, 0, 0});
    out.push_back({"booster_preboost1", kCell, kCell, PaintTripleSwap, 0, 0});
    out.push_back({"booster_preboost2", kCell, kCell, PaintPlaneBooster, 0, 0});
    out.push_back({"booster_boost1", kCell, kCell, PaintFireBooster, 0, 0});
    out.push_back({"booster_boost2", kCell, kCell, PaintLightningBooster, 0, 0});
    out.push_back({"booster_boost3", kCell, kCell, PaintNuclearBooster, 0, 0});
    out.push_back({"booster_boost4", kCell, kCell, PaintBombBooster, 0, 0});
    out.push_back({"booster_preboost3", kCell, kCell, PaintFiveBooster, 0, 0});
}

}  // namespace hexpop::art
