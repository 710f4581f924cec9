// Obstacles and gems: the empty marker, grey glass, stone, the secret
// bubble, ruby, bat, moss, diamond, poison, thunder cloud, torpedo, the
// multi-cell glass, balloons and the black hole.
#include <string>

#include "assets/art/ArtSynthKit.h"

namespace hexpop::art {

namespace {

// Pixel size of one board cell, read by the catalogue entries at the end. Painters don't use it:
// they draw in picture units where a square picture is 100 wide whatever its pixel size, so a
// three-cell picture shows one cell as 33.3 units.
constexpr int kCell = ArtSynth::kCellPixels;

// A dashed ring. The 16 dashes start 2*pi/16 = 0.393 rad apart and last 0.22 rad, which leaves
// gaps of about 0.17. Lengthening a dash to 0.393 would close the ring.
void PaintNone(ArtCanvas& c, const ArtSynth::Params&) {
    for (int i = 0; i < 16; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 16.0f;
        StrokeArc(c, 50, 50, 44, 4.5f, a, a + 0.22f, Hex(0x202838, 0.5f));
        // The white dash is thinner and starts and ends 0.02 rad inside the dark one, so a dark
        // border shows along its sides and at both ends.
        StrokeArc(c, 50, 50, 44, 2.5f, a + 0.02f, a + 0.2f, {1, 1, 1, 0.85f});
    }
}

// The order makes the depth: glass back, a pale haze, the trapped air bubbles, then the glass
// front, so that the front's shading falls over the air bubbles.
void PaintNoColor(ArtCanvas& c, const ArtSynth::Params&) {
    const ArtColour grey = Hex(0x9AA3B0);
    GlassBack(c, 50, 50, 48, grey);
    FillCircle(c, 50, 50, 40, Hex(0xC8CED8, 0.35f));
    const float air[][3] = {{36, 62, 5}, {58, 70, 3.5f}, {64, 44, 4.5f}, {44, 40, 2.5f}};
    for (const auto& a : air) StrokeRing(c, a[0], a[1], a[2], 1.2f, {1, 1, 1, 0.75f});
    GlassFront(c, 50, 50, 48, grey);
}

void PaintStone(ArtCanvas& c, const ArtSynth::Params&) {
    // A fixed seed, so the outline comes out the same each time. The draws are taken in sequence,
    // so an extra draw before or inside the outline loop changes the stone's shape.
    ArtRandom rnd(6);
    std::vector<ArtPoint> pts;
    for (int i = 0; i < 9; ++i) {
        // Nine corners at growing angles, each 39.6 to 46 units out. Because the angle only grows,
        // the outline can't cross itself however the distances fall. The 0.92 flattens the stone a
        // little.
        const float a = 2 * kPi * static_cast<float>(i) / 9.0f + 0.2f;
        const float d = 46 * rnd.Range(0.86f, 1.0f);
        pts.push_back({50 + std::cos(a) * d, 52 + std::sin(a) * d * 0.92f});
    }
    // Distances are negative inside a shape, so taking 1.8 off grows the polygon by 1.8 units.
    // Painted first, the grown copy shows as a dark outline round the grey one. The box padding of
    // 3 has to stay above that growth or the outline would be cut.
    c.Fill(
        ArtBox::Of(pts, 3), [&](float x, float y) { return sdf::Polygon(x, y, pts) - 1.8f; },
        paint::Solid{Hex(0x2F3338)});
    c.Fill(
        ArtBox::Of(pts, 1), [&](float x, float y) { return sdf::Polygon(x, y, pts); },
        paint::Radial{{34, 30}, 80, Hex(0xB4BAC2), Hex(0x555B63)});
    // Facets meeting off centre, then cracks and grit.
    const ArtPoint hub{44, 46};
    // Every second edge gets a facet: i = 0, 2, 4, 6 and 8. The last one needs the modulo, as it
    // joins corner 8 back to corner 0. Those at 0, 4 and 8 are lightened, those at 2 and 6
    // darkened, and the edges between keep the plain gradient.
    for (std::size_t i = 0; i < pts.size(); i += 2) {
        const std::vector<ArtPoint> facet{hub, pts[i], pts[(i + 1) % pts.size()]};
        FillPolygon(c, facet, i % 4 == 0 ? ArtColour{1, 1, 1, 0.12f} : ArtColour{0, 0, 0, 0.12f});
    }
    StrokePolyline(c, {{58, 30}, {54, 44}, {62, 52}, {58, 66}}, 1.8f, Hex(0x33383E, 0.8f));
    StrokePolyline(c, {{30, 62}, {40, 58}, {44, 70}}, 1.5f, Hex(0x33383E, 0.7f));
    for (int i = 0; i < 14; ++i)
        FillCircle(c, rnd.Range(24, 76), rnd.Range(26, 78), rnd.Range(0.8f, 1.8f), Hex(0x2A2E33, 0.5f));
}

void PaintSecret(ArtCanvas& c, const ArtSynth::Params& p) {
    c.Fill(
        ArtBox::Around(50, 50, 48), [](float x, float y) { return sdf::Circle(x, y, 50, 50, 48); },
        paint::Linear{{20, 10}, {80, 92}, Hex(0x7B4CE0), Hex(0x1E9AA8)});
    // Only 0.55 opaque, so the violet to teal gradient below still shows through the sphere's
    // shading. The question mark comes after it to stay at full contrast.
    GlossySphere(c, 50, 50, 48, Hex(0x5E46B8, 0.55f));
    Text(c, p.glyphs, "?", 50, 52, 52, {1, 1, 1, 1}, Hex(0x261552), 3.5f);
    Sparkle(c, 22, 30, 14, Hex(0xFFF3A0));
    Sparkle(c, 80, 70, 10, Hex(0xB8FFF4));
}

// Shared by the ruby picture and DrawGem. The shape is laid out in a 100-unit square about (50,
// 50), then scaled by s and moved to (cx, cy). The facets are shades of one base colour, lighter
// on the left and darker on the right, as if lit from the left.
void Gem(ArtCanvas& c, float cx, float cy, float s, ArtColour base) {
    // For example, with centre (20, 30) and s = 0.5 the corner (16, 38) lands at (20 - 34 * 0.5,
    // 30 - 12 * 0.5) = (3, 24).
    auto at = [=](float x, float y) { return ArtPoint{cx + (x - 50) * s, cy + (y - 50) * s}; };
    const std::vector<ArtPoint> outline{at(16, 38), at(32, 18), at(68, 18), at(84, 38), at(50, 86)};
    // The rim grows with the gem, 2 units at scale 1, but the box padding is a fixed 4, so the rim
    // has room up to a scale of 2.
    c.Fill(
        ArtBox::Of(outline, 4), [&](float x, float y) { return sdf::Polygon(x, y, outline) - 2.0f * s; },
        paint::Solid{Darker(base, 0.6f)});
    // The whole outline is filled before the facets so that no rim colour shows through the soft
    // seams where they meet. The facets share the inner corners (38, 38) and (62, 38); move such a
    // corner in every facet that uses it, or a gap opens.
    FillPolygon(c, outline, base);
    FillPolygon(c, {at(32, 18), at(68, 18), at(62, 38), at(38, 38)}, Lighter(base, 0.45f));
    FillPolygon(c, {at(16, 38), at(32, 18), at(38, 38)}, Lighter(base, 0.2f));
    FillPolygon(c, {at(84, 38), at(68, 18), at(62, 38)}, Darker(base, 0.15f));
    FillPolygon(c, {at(16, 38), at(38, 38), at(50, 86)}, Lighter(base, 0.1f));
    FillPolygon(c, {at(38, 38), at(62, 38), at(50, 86)}, Lighter(base, 0.3f));
    FillPolygon(c, {at(62, 38), at(84, 38), at(50, 86)}, Darker(base, 0.3f));
    Sparkle(c, cx - 12 * s, cy - 22 * s, 16 * s, {1, 1, 1, 1});
}

void PaintRuby(ArtCanvas& c, const ArtSynth::Params&) { Gem(c, 50, 50, 1.0f, Hex(0xE0163C)); }

void PaintBat(ArtCanvas& c, const ArtSynth::Params& p) {
    const ArtColour body = Hex(0x4A2C6E), wing = Hex(0x35204F), edge = Hex(0x1A0F28);
    // One wing is described as offsets from the middle line x = 50 and drawn twice: an offset of
    // 30 gives x = 20 for side -1 and x = 80 for side 1.
    for (int side = -1; side <= 1; side += 2) {
        const float sx = static_cast<float>(side);
        const std::vector<ArtPoint> w{{50 + sx * 10, 40}, {50 + sx * 30, 22}, {50 + sx * 46, 30}, {50 + sx * 44, 56},
                                      {50 + sx * 36, 50}, {50 + sx * 30, 60}, {50 + sx * 22, 52}, {50 + sx * 12, 62}};
        c.Fill(
            ArtBox::Of(w, 3), [&](float x, float y) { return sdf::Polygon(x, y, w) - 1.5f; }, paint::Solid{edge});
        FillPolygon(c, w, wing);
        StrokeLine(c, {50 + sx * 14, 42}, {50 + sx * 36, 50}, 1.2f, Lighter(wing, 0.25f));
    }
    // Ears come after the wings and before the head, whose ellipse then covers their lower ends
    // and the wing roots.
    FillPolygon(c, {{37, 32}, {40, 16}, {46, 30}}, body);
    FillPolygon(c, {{63, 32}, {60, 16}, {54, 30}}, body);
    // This ellipse is 1.5 units larger each way than the body fill that follows, which leaves the
    // dark outline.
    FillEllipse(c, 50, 46, 17, 19, edge);
    c.Fill(
        {30, 26, 70, 66}, [](float x, float y) { return sdf::Ellipse(x, y, 50, 46, 15.5f, 17.5f); },
        paint::Radial{{44, 38}, 26, Lighter(body, 0.3f), body});
    FillEllipse(c, 43, 42, 4.5f, 5, Hex(0xFFE14A));
    FillEllipse(c, 57, 42, 4.5f, 5, Hex(0xFFE14A));
    FillCircle(c, 43, 43, 2, edge);
    FillCircle(c, 57, 43, 2, edge);
    // Y grows downwards, so angles between 0 and pi lie below the centre and the arc curves as a
    // smile. The fangs are drawn over it.
    StrokeArc(c, 50, 48, 6, 1.6f, kPi * 0.2f, kPi * 0.8f, edge);
    FillPolygon(c, {{46, 53}, {48, 53}, {47, 57}}, {1, 1, 1, 1});
    FillPolygon(c, {{52, 53}, {54, 53}, {53, 57}}, {1, 1, 1, 1});
    // Pips: how many bubbles it still eats.
    const int pips = std::clamp(p.param, 1, 3);
    // The clamp gives 1 pip for 0 or less and 3 for anything above 3. Pips stand 12 units apart
    // and stay centred: one sits at x = 50, two at 44 and 56, three at 38, 50 and 62.
    for (int i = 0; i < pips; ++i) {
        const float x = 50 + (static_cast<float>(i) - (pips - 1) * 0.5f) * 12;
        FillCircle(c, x, 80, 5, edge);
        FillCircle(c, x, 80, 3.8f, Hex(0xFF5C7A));
    }
}

// A dark disc under 70 random tufts, then a fringe of short blades. The generator is seeded with a
// constant and shared by both loops, so changing the number of tufts also moves the blades.
void PaintMoss(ArtCanvas& c, const ArtSynth::Params&) {
    FillCircle(c, 50, 50, 44, Hex(0x2D5E1E));
    ArtRandom rnd(14);
    const ArtColour greens[4] = {Hex(0x4E9A2E), Hex(0x6BBF3A), Hex(0x3C7F26), Hex(0x8AD14E)};
    for (int i = 0; i < 70; ++i) {
        // The square root spreads the tufts evenly over the disc. A draw of 0.25 gives d = 20, so
        // a quarter of the draws fall inside half the radius, which is also a quarter of the area.
        // Without the root they would crowd the middle.
        const float a = rnd.Range(0, 2 * kPi), d = 40 * std::sqrt(rnd.Next());
        const float x = 50 + std::cos(a) * d, y = 50 + std::sin(a) * d, r = rnd.Range(4.5f, 8.5f);
        // The green follows the index, not the generator, so colours can be changed without moving
        // any tuft. A tuft reaches at most 40 + 8.5 = 48.5 units from the centre, just inside the
        // picture.
        FillCircle(c, x, y, r, greens[i % 4]);
        FillCircle(c, x - r * 0.3f, y - r * 0.3f, r * 0.35f, Hex(0xB8F07A, 0.5f));
    }
    for (int i = 0; i < 24; ++i) {
        // Blades are 0.262 rad apart and stray by at most 0.1 either way, so two neighbours stay
        // at least 0.06 rad apart and keep their order.
        const float a = 2 * kPi * static_cast<float>(i) / 24.0f + rnd.Range(-0.1f, 0.1f);
        const ArtPoint base{50 + std::cos(a) * 40, 50 + std::sin(a) * 40};
        StrokeLine(c, base, {base.x + std::cos(a) * 7, base.y + std::sin(a) * 7}, 2.2f, Hex(0x5AA832));
    }
}

void PaintDiamond(ArtCanvas& c, const ArtSynth::Params&) {
    // Both octagons have the same corner count and start angle, so corner i of one lies on the
    // same ray as corner i of the other. The facet loop relies on this.
    const auto outer = RegularPolygon(50, 50, 46, 8, kPi / 8);
    const auto table = RegularPolygon(50, 50, 24, 8, kPi / 8);
    c.Fill(
        ArtBox::Of(outer, 4), [&](float x, float y) { return sdf::Polygon(x, y, outer) - 2; },
        paint::Solid{Hex(0x1F6E99)});
    FillPolygon(c, outer, Hex(0x7ED8F6));
    // The band between the octagons has eight four-sided panels, each split into two triangles
    // along the line from outer[i] to table[j]. At i = 7, j wraps to 0 and closes the ring. Since
    // eight is even, the alternating shades also match up there.
    for (std::size_t i = 0; i < 8; ++i) {
        const std::size_t j = (i + 1) % 8;
        FillPolygon(c, {outer[i], outer[j], table[j]}, i % 2 ? Hex(0xB8EEFF) : Hex(0x4FB8E6));
        FillPolygon(c, {outer[i], table[j], table[i]}, i % 2 ? Hex(0x9AE2FA) : Hex(0x62C6EE));
    }
    // Filled after the facets so that its edge covers the inner ends of their seams.
    FillPolygon(c, table, Hex(0xD9F8FF));
    StrokePolyline(c, {table[5], table[6], table[7]}, 1.5f, {1, 1, 1, 0.9f});
    Sparkle(c, 34, 30, 20, {1, 1, 1, 1});
    Sparkle(c, 70, 66, 12, {1, 1, 1, 0.9f});
}

// A skull on a green bubble. The jaw is a bone-coloured box that overlaps the round skull, so the
// two merge into one shape, and the sockets, nose and teeth are painted on top in dark green.
void PaintPoison(ArtCanvas& c, const ArtSynth::Params&) {
    GlossySphere(c, 50, 50, 48, Hex(0x7CCB1E));
    const ArtColour bone = Hex(0xF4F7EC), hole = Hex(0x2E4A0E);
    FillCircle(c, 50, 44, 22, Darker(bone, 0.4f));
    FillCircle(c, 50, 44, 20.5f, bone);
    c.Fill(
        {36, 52, 64, 72}, [](float x, float y) { return sdf::Box(x, y, 50, 62, 12, 9, 4); }, paint::Solid{bone});
    FillEllipse(c, 42, 44, 6, 7, hole);
    FillEllipse(c, 58, 44, 6, 7, hole);
    FillPolygon(c, {{50, 50}, {46, 57}, {54, 57}}, hole);
    for (float x : {44.0f, 50.0f, 56.0f}) StrokeLine(c, {x, 64}, {x, 71}, 1.6f, hole);
    FillCircle(c, 30, 78, 4, Hex(0xC8F56A, 0.9f));
    FillCircle(c, 72, 80, 3, Hex(0xC8F56A, 0.9f));
    // Applied last so that the shine lies across the skull too, which makes it look as if it were
    // inside the bubble.
    GlossHighlight(c, 50, 50, 48, 0.6f);
}

// A cloud made of six circles merged into one outline. Each blob is an x offset, y offset and
// radius at scale 1. The thunder cloud picture and DrawCloud both use it.
void Cloud(ArtCanvas& c, float cx, float cy, float s, ArtColour top, ArtColour bottom) {
    const float blobs[][3] = {{-20, 6, 16}, {-4, -6, 20}, {16, -2, 17}, {28, 10, 12}, {4, 12, 16}, {-28, 14, 10}};
    auto dist = [&](float x, float y) {
        float d = 1e9f;
        // The smallest of the circle distances is the distance to their union, so the rim follows
        // the merged outline and no circle edges show inside the cloud. The large start value just
        // loses to the first blob.
        for (const auto& b : blobs) d = std::min(d, sdf::Circle(x, y, cx + b[0] * s, cy + b[1] * s, b[2] * s));
        return d;
    };
    // This has to hold all the blobs and the rim. At scale 1 the rightmost blob ends 28 + 12 = 40
    // units out and the rim at 41.6, against 42 here. Enlarge the box when a blob moves outwards.
    const ArtBox box{cx - 42 * s, cy - 30 * s, cx + 42 * s, cy + 30 * s};
    c.Fill(
        box, [&](float x, float y) { return dist(x, y) - 1.6f; }, paint::Solid{Darker(bottom, 0.5f)});
    c.Fill(box, dist, paint::Linear{{cx, cy - 26 * s}, {cx, cy + 26 * s}, top, bottom});
}

void PaintThunderCloud(ArtCanvas& c, const ArtSynth::Params&) {
    // The bolt is drawn first so that the cloud hides its flat upper end and it seems to come out
    // from inside.
    std::vector<ArtPoint> bolt{{46, 56}, {34, 78}, {44, 78}, {38, 96}, {60, 70}, {50, 70}, {58, 56}};
    c.Fill(
        ArtBox::Of(bolt, 3), [&](float x, float y) { return sdf::Polygon(x, y, bolt) - 1.5f; },
        paint::Solid{Hex(0x7A4A00)});
    FillPolygon(c, bolt, Hex(0xFFD21F));
    Cloud(c, 50, 42, 1.05f, Hex(0x7C8597), Hex(0x3A4050));
    FillEllipse(c, 42, 32, 10, 5, {1, 1, 1, 0.25f});
}

void PaintTorpedo(ArtCanvas& c, const ArtSynth::Params&) {
    const ArtColour hull = Hex(0x6F7F96), dark = Hex(0x27303D);
    // Upright, nose at the top; fins and propeller below.
    const std::vector<ArtPoint> fins{{30, 62}, {14, 90}, {34, 84}, {66, 84}, {86, 90}, {70, 62}};
    c.Fill(
        ArtBox::Of(fins, 3), [&](float x, float y) { return sdf::Polygon(x, y, fins) - 1.6f; }, paint::Solid{dark});
    FillPolygon(c, fins, Hex(0xC21F2A));
    // The corner radius equals the half width of 20, so the box becomes a capsule with round ends,
    // from y = 4 to y = 92. It is reused for the outline, the hull and the red nose so that the
    // three keep the same sides.
    auto body = [](float x, float y) { return sdf::Box(x, y, 50, 48, 20, 44, 20); };
    c.Fill(
        {26, 0, 74, 96}, [&](float x, float y) { return body(x, y) - 1.8f; }, paint::Solid{dark});
    c.Fill({26, 0, 74, 96}, body, paint::Linear{{32, 50}, {68, 50}, Hex(0xD4DCE8), hull});
    // Taking the larger of two distances keeps only what lies in both shapes: the hull, and the
    // part above y = 28. At y = 30 the second term is +2, so that point is left out. The dark band
    // drawn next covers the straight cut.
    c.Fill(
        {26, 0, 74, 40}, [&](float x, float y) { return std::max(body(x, y), y - 28); },
        paint::Linear{{32, 20}, {68, 20}, Hex(0xFF8A7A), Hex(0xC21F2A)});
    StrokeLine(c, {31, 28}, {69, 28}, 2.5f, dark);
    StrokeLine(c, {31, 74}, {69, 74}, 2.5f, dark);
    FillEllipse(c, 50, 95, 12, 3.5f, dark);
    FillCircle(c, 50, 48, 8, dark);
    FillCircle(c, 50, 48, 6, Hex(0x9FE3FF));
    FillCircle(c, 48, 46, 2, {1, 1, 1, 0.9f});
    StrokeLine(c, {38, 14}, {38, 68}, 3, {1, 1, 1, 0.35f});
}

// Big glass that takes two hits: clear or cracked.
template <class Dist>
void BigCrystal(ArtCanvas& c, Dist dist, bool cracked, float cell) {
    const ArtColour tint = Hex(0x9FC4E8);
    // The same distance function drives the body and both of its inner lines, so they follow
    // whatever shape the caller passes in. It must be negative inside.
    c.Fill({0, 0, 100, 100}, dist, paint::Linear{{10, 10}, {90, 90}, Hex(0xE6F3FF, 0.75f), WithAlpha(tint, 0.8f)});
    // This turns the distance into a band 3.6 units wide. It is filled from 0 at the outline down
    // to -3.6, so the border lies wholly inside the shape and never widens it.
    c.Fill(
        {0, 0, 100, 100}, [&](float x, float y) { return std::abs(dist(x, y) + 1.8f) - 1.8f; },
        paint::Solid{Hex(0x4A6F96, 0.9f)});
    // A thin line set in by 0.16 of a cell: 5.3 units for the three-cell glass and 8 for the
    // two-cell one. As both are drawn at the same pixels per cell, the inset looks equal on the
    // board.
    c.Fill(
        {0, 0, 100, 100}, [&](float x, float y) { return std::abs(dist(x, y) + cell * 0.16f) - 0.8f; },
        paint::Solid{Hex(0xFFFFFF, 0.7f)});
    if (cracked) {
        const ArtColour crack = Hex(0x2E4B6E, 0.9f);
        // Four cracks run out from the centre. The two short ones at the end start at (38, 40) and
        // (56, 64), which are bends of longer cracks, so they must move along with those.
        StrokePolyline(c, {{50, 50}, {38, 40}, {30, 44}, {18, 34}}, 1.4f, crack);
        StrokePolyline(c, {{50, 50}, {62, 38}, {66, 24}}, 1.4f, crack);
        StrokePolyline(c, {{50, 50}, {56, 64}, {70, 70}, {78, 82}}, 1.4f, crack);
        StrokePolyline(c, {{50, 50}, {40, 64}, {42, 76}}, 1.2f, crack);
        StrokePolyline(c, {{38, 40}, {40, 30}}, 1.0f, crack);
        StrokePolyline(c, {{56, 64}, {50, 72}}, 1.0f, crack);
    }
}

void PaintBubbleHexa(ArtCanvas& c, const ArtSynth::Params& p) {
    // The picture is three cells wide, so a cell is a third of its 100 units. This has to agree
    // with the kCell * 3 size in the catalogue, or the glass won't line up with the board.
    const float cell = 100.0f / 3.0f;
    BigCrystal(
        c, [=](float x, float y) { return HexaDistance(x, y, 50, 50, cell); }, p.param != 0, cell);
    GlossHighlight(c, 44, 44, 44, 0.9f);
}

// Two cells wide, so one cell is 50 units here, matching kCell * 2 in the catalogue. Any non-zero
// param draws the cracks.
void PaintBubbleTriangle(ArtCanvas& c, const ArtSynth::Params& p) {
    BigCrystal(
        c, [](float x, float y) { return TriangleDistance(x, y, 50, 25, 50, true); }, p.param != 0, 50);
    GlossHighlight(c, 48, 50, 34, 0.9f);
}

void Balloon(ArtCanvas& c, ArtColour base, float squash) {
    // String and knot go first, so the body covers the knot's upper tip at y = 71.
    StrokePolyline(c, {{50, 76}, {45, 84}, {55, 91}, {50, 99}}, 3.2f, Hex(0x303848));
    FillPolygon(c, {{50, 71}, {45, 79}, {55, 79}}, Darker(base, 0.3f));
    // The centre is worked out from the bottom, which stays at y = 72, so a squashed balloon keeps
    // touching its knot. At 1.0 the body runs from 0 to 72; at 0.9 ry is 32.4, the centre 39.6 and
    // the top 7.2.
    const float ry = 36 * squash, cy = 72 - ry;
    FillEllipse(c, 50, cy, 31, ry + 1.5f, Darker(base, 0.55f));
    c.Fill(
        {18, cy - ry, 82, cy + ry}, [=](float x, float y) { return sdf::Ellipse(x, y, 50, cy, 30, ry); },
        paint::Radial{{40, cy - ry * 0.45f}, 60, Lighter(base, 0.45f), Darker(base, 0.25f)});
    FillEllipse(c, 39, cy - ry * 0.45f, 7, 11 * squash, {1, 1, 1, 0.6f});
}

void PaintBalloon(ArtCanvas& c, const ArtSynth::Params&) { Balloon(c, Hex(0x1FC2B0), 1.0f); }

// Both states use the same balloon and star. After the first hit (param not 0) the body is
// squashed to 0.9, the star sits 6 units lower, and cracks and a plaster are added.
void PaintBalloon2Hp(ArtCanvas& c, const ArtSynth::Params& p) {
    const bool cracked = p.param != 0;
    Balloon(c, Hex(0xE8B423), cracked ? 0.9f : 1.0f);
    const float cy = cracked ? 42 : 36;
    const auto star = StarPoints(50, cy + 2, 13, 6, 5, -kPi / 2);
    FillPolygon(c, star, Hex(0xFFF4C2, 0.9f));
    if (cracked) {
        const ArtColour crack = Hex(0x5A3A00);
        StrokePolyline(c, {{30, 30}, {38, 36}, {34, 44}, {44, 50}}, 1.8f, crack);
        StrokePolyline(c, {{70, 26}, {62, 34}, {68, 40}}, 1.6f, crack);
        StrokePolyline(c, {{60, 56}, {66, 62}}, 1.4f, crack);
        // The plaster covers x 57 to 71 and y 50 to 58, and so hides the start of the last crack
        // at (60, 56). That crack then seems to run out from under it.
        c.Fill(
            {52, 46, 76, 62}, [](float x, float y) { return sdf::Box(x, y, 64, 54, 7, 4, 1); },
            paint::Solid{Hex(0xF4E2B0)});
        StrokeLine(c, {59, 51}, {69, 57}, 1.2f, Hex(0xB09060));
        StrokeLine(c, {59, 57}, {69, 51}, 1.2f, Hex(0xB09060));
    }
}

void PaintBlackHole(ArtCanvas& c, const ArtSynth::Params&) {
    Glow(c, 50, 50, 50, Hex(0x9B5CFF), 0.8f);
    c.Fill(
        ArtBox::Around(50, 50, 46), [](float x, float y) { return sdf::Circle(x, y, 50, 50, 46); },
        [](float x, float y) {
            const float dx = x - 50, dy = y - 50;
            // The lower limit keeps the logarithm below finite at the exact centre, where r would
            // be 0 and the colour undefined.
            const float r = std::max(0.5f, sdf::Length(dx, dy));
            const float a = std::atan2(dy, dx);
            // Three spiral arms, running from 0 to 1. At the rim the logarithm is 0, and halfway
            // in, at r = 23, it has turned the arms by 4.2 * 0.69 = 2.9 rad. The factor 3 must
            // stay a whole number: atan2 jumps by 2*pi on the left side, and only whole turns of
            // the sine hide that seam.
            const float arms = 0.5f + 0.5f * std::sin(3 * (a + 4.2f * std::log(r / 46)));
            const float fall = std::clamp(r / 46, 0.0f, 1.0f);
            ArtColour col = Mix(Hex(0x0A0618), Hex(0xB57CFF), arms * fall * 0.9f);
            // Fades the arms to near black within 14 units of the centre; at r = 7 the mix is half
            // and half.
            col = Mix(col, Hex(0x05030C), std::clamp(1.0f - r / 14, 0.0f, 1.0f));
            // Opacity drops from 1 at the centre to 0.5 at the rim, so the glow painted first
            // shows through there. The cube keeps the loss near the edge: at half the radius it is
            // still 0.94.
            col.a = 1.0f - 0.5f * fall * fall * fall;
            return col;
        });
    StrokeRing(c, 50, 50, 44, 2, Hex(0xE2C8FF, 0.7f));
    FillCircle(c, 50, 50, 10, Hex(0x000000));
}

}  // namespace

// Appends to the catalogue and leaves earlier entries alone. An entry holds a name, width and
// height in pixels, a painter and the param passed to it. Painters are shared where pictures
// differ only in name or state.
void AddObstacleArt(Catalogue& out) {
    out.push_back({"kind_NONE", kCell, kCell, PaintNone, 0, 0});
    out.push_back({"kind_BUBBLE_NO_COLOR", kCell, kCell, PaintNoColor, 0, 0});
    out.push_back({"kind_STONE", kCell, kCell, PaintStone, 0, 0});
    out.push_back({"kind_BUBBLE_SECRET", kCell, kCell, PaintSecret, 0, 0});
    out.push_back({"kind_RUBY", kCell, kCell, PaintRuby, 0, 0});
    // The same picture as the ruby above, under a second name.
    out.push_back({"order_3", kCell, kCell, PaintRuby, 0, 0});
    // The plain name shows three pips, the same picture as kind_BAT_3, which the loop below adds
    // along with 1 and 2.
    out.push_back({"kind_BAT", kCell, kCell, PaintBat, 3, 0});
    for (int hp = 1; hp <= 3; ++hp) out.push_back({"kind_BAT_" + std::to_string(hp), kCell, kCell, PaintBat, hp, 0});
    out.push_back({"kind_MOSS", kCell, kCell, PaintMoss, 0, 0});
    out.push_back({"kind_DIAMOND", kCell, kCell, PaintDiamond, 0, 0});
    out.push_back({"kind_POISON_BUBBLE", kCell, kCell, PaintPoison, 0, 0});
    out.push_back({"kind_THUNDER_CLOUD", kCell, kCell, PaintThunderCloud, 0, 0});
    out.push_back({"kind_TORPEDO", kCell, kCell, PaintTorpedo, 0, 0});
    out.push_back({"kind_BUBBLE_HEXA", kCell * 3, kCell * 3, PaintBubbleHexa, 0, 0});
    // Param 1 selects the cracked glass; the uncracked entry above has the same size, so one can
    // replace the other in place.
    out.push_back({"kind_BUBBLE_HEXA_1", kCell * 3, kCell * 3, PaintBubbleHexa, 1, 0});
    out.push_back({"kind_BUBBLE_TRIANGLE", kCell * 2, kCell * 2, PaintBubbleTriangle, 0, 0});
    out.push_back({"kind_BUBBLE_TRIANGLE_1", kCell * 2, kCell * 2, PaintBubbleTriangle, 1, 0});
    out.push_back({"kind_BALLOON", kCell, kCell, PaintBalloon, 0, 0});
    out.push_back({"kind_BALLOON_2HP", kCell, kCell, PaintBalloon2Hp, 0, 0});
    out.push_back({"kind_BALLOON_2HP_1", kCell, kCell, PaintBalloon2Hp, 1, 0});
    out.push_back({"kind_BLACK_HOLE", kCell, kCell, PaintBlackHole, 0, 0});
}

// Gem and Cloud are private to this file, so these two wrappers open them to other painters.
// DrawCloud fixes the colours to those of the thunder cloud, and both must change together to keep
// matching.
void DrawGem(ArtCanvas& c, float cx, float cy, float scale, ArtColour base) { Gem(c, cx, cy, scale, base); }
void DrawCloud(ArtCanvas& c, float cx, float cy, float scale) { Cloud(c, cx, cy, scale, Hex(0x7C8597), Hex(0x3A4050)); }

}  // namespace hexpop::art
