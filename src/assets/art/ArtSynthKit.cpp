/*
 * Builds the shapes, shading and lettering that pictures are composed of, and paints them onto an
 * ArtCanvas. A drawing helper typically hands Fill a bounding box, a signed distance function that
 * is negative inside the shape, and a paint. Larger motifs such as spheres, faces and colour
 * symbols stack these fills, so the order of calls decides what covers what. Colours are numbered
 * from 1, and the colour table and the symbol switch rely on the same numbering. Text works
 * differently: it converts canvas units to pixels and stamps glyph masks. Nothing is remembered
 * between calls except what is already on the canvas.
 */
#include "assets/art/ArtSynthKit.h"

#include <array>
#include <cmath>

namespace hexpop::art {

namespace {

// One row per colour, found at index colour - 1. Reordering rows renumbers the colours and parts
// them from their shapes in ColourSymbol. The views point at string literals, so they stay valid
// for the whole run.
struct ColourInfo {
    uint32_t rgb;
    std::string_view enumName;
    std::string_view pictureName;
};

// Hues spread around the wheel so neighbours stay apart for every eye.
constexpr std::array<ColourInfo, kColourCount> kColours{{
    {0x3F86F5, "BLUE", "blue"},
    {0x4CC454, "GREEN", "green"},
    {0xFF8A1C, "ORANGE", "orange"},
    {0xF770B7, "PINK", "pink"},
    {0x9656DB, "PURPLE", "purple"},
    {0xE63939, "RED", "red"},
    {0xFAD62D, "YELLOW", "yellow"},
}};

// Eases from 0 at e0 to 1 at e1 with a flat slope at both ends. The edges must differ, or the
// division is by zero. Smooth(0.82, 1, 0.91) has t = 0.5 and returns 0.5.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

ArtColour BubbleColour(int colour) {
    // Numbers outside the table get a neutral grey. The test must come before the cast, which
    // would turn 0 - 1 into a huge index.
    if (colour < 1 || colour > kColourCount) return Hex(0xA0A4AA);
    return Hex(kColours[static_cast<std::size_t>(colour - 1)].rgb);
}

std::string_view ColourEnumName(int colour) {
    if (colour < 1 || colour > kColourCount) return "NONE";
    return kColours[static_cast<std::size_t>(colour - 1)].enumName;
}

std::string_view ColourPictureName(int colour) {
    if (colour < 1 || colour > kColourCount) return "none";
    return kColours[static_cast<std::size_t>(colour - 1)].pictureName;
}

// Corners start at the angle `rotation` and go clockwise on screen, as y grows downwards. With 3
// sides and -pi/2 the first corner is straight above the centre. `sides` must not be negative,
// because it is cast to an unsigned size for reserve.
std::vector<ArtPoint> RegularPolygon(float cx, float cy, float r, int sides, float rotation) {
    std::vector<ArtPoint> pts;
    pts.reserve(static_cast<std::size_t>(sides));
    for (int i = 0; i < sides; ++i) {
        const float a = rotation + 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

std::vector<ArtPoint> StarPoints(float cx, float cy, float outer, float inner, int points, float rotation) {
    std::vector<ArtPoint> pts;
    pts.reserve(static_cast<std::size_t>(points * 2));
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners alternate half a point apart: 5 points give 10 corners at steps
        // of 36 degrees, the even ones on the outer radius.
        const float a = rotation + kPi * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

// Samples a parametric heart curve that is 32 units wide and about 29 high before scaling, so
// `size` is slightly more than the final width.
std::vector<ArtPoint> HeartPoints(float cx, float cy, float size) {
    std::vector<ArtPoint> pts;
    constexpr int kSteps = 48;
    const float k = size / 34.0f;
    for (int i = 0; i < kSteps; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / kSteps;
        const float s = std::sin(t);
        const float x = 16 * s * s * s;
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve has y upwards, hence the minus sign. It runs from -17 to about 12, and adding
        // 2.5 centres it on cy. At t = pi with size 34 the lower tip lands at cy + 14.5.
        pts.push_back({cx + x * k, cy - (y + 2.5f) * k});
    }
    return pts;
}

void FillCircle(ArtCanvas& c, float cx, float cy, float r, ArtColour colour) {
    c.Fill(
        ArtBox::Around(cx, cy, r), [=](float x, float y) { return sdf::Circle(x, y, cx, cy, r); },
        paint::Solid{colour});
}

void FillEllipse(ArtCanvas& c, float cx, float cy, float rx, float ry, ArtColour colour) {
    c.Fill(
        {cx - rx, cy - ry, cx + rx, cy + ry}, [=](float x, float y) { return sdf::Ellipse(x, y, cx, cy, rx, ry); },
        paint::Solid{colour});
}

// Holds the points by reference, which suits the brace lists passed by callers: such a temporary
// lives until the call has finished.
void FillPolygon(ArtCanvas& c, const std::vector<ArtPoint>& pts, ArtColour colour) {
    c.Fill(
        ArtBox::Of(pts, 1), [&](float x, float y) { return sdf::Polygon(x, y, pts); }, paint::Solid{colour});
}

// The absolute distance to the circle minus half the width leaves a band centred on r: r 44 and
// width 10 cover 39 to 49. The box is grown by the full width to contain the outer half.
void StrokeRing(ArtCanvas& c, float cx, float cy, float r, float width, ArtColour colour) {
    c.Fill(
        ArtBox::Around(cx, cy, r + width),
        [=](float x, float y) { return std::abs(sdf::Circle(x, y, cx, cy, r)) - width * 0.5f; }, paint::Solid{colour});
}

// Angles are in radians, clockwise on screen from the right, and a1 should be greater than a0. A
// full circle is 0 to 2 pi.
void StrokeArc(ArtCanvas& c, float cx, float cy, float r, float width, float a0, float a1, ArtColour colour) {
    // Split long arcs into wedges narrower than a half turn.
    const int parts = std::max(1, static_cast<int>(std::ceil((a1 - a0) / (kPi * 0.5f))));
    // A full turn gives 4 wedges of a quarter turn; 1.15 pi to 1.85 pi gives 2 wedges of 0.35 pi.
    const float step = (a1 - a0) / static_cast<float>(parts);
    auto ring = [=](float x, float y) { return std::abs(sdf::Circle(x, y, cx, cy, r)) - width * 0.5f; };
    c.Fill(
        ArtBox::Around(cx, cy, r + width),
        [=](float x, float y) {
            float inside = 1e9f;
            for (int i = 0; i < parts; ++i) {
                const float s = a0 + step * static_cast<float>(i);
                // The minimum joins the wedges into one sector, and the maximum below keeps only
                // the part of the ring inside it. It is all one fill, so a translucent arc has no
                // doubled seams between wedges.
                inside = std::min(inside, sdf::Wedge(x, y, cx, cy, s, s + step));
            }
            return std::max(ring(x, y), inside);
        },
        paint::Solid{colour});
}

// The outline lies half a width from the segment, so the ends are round and reach width / 2 beyond
// a and b.
void StrokeLine(ArtCanvas& c, ArtPoint a, ArtPoint b, float width, ArtColour colour) {
    const ArtPoint pts[2] = {a, b};
    c.Fill(
        ArtBox::Of(pts, width), [=](float x, float y) { return sdf::Segment(x, y, a, b) - width * 0.5f; },
        paint::Solid{colour});
}

void StrokePolyline(ArtCanvas& c, const std::vector<ArtPoint>& pts, float width, ArtColour colour) {
    // A single point has no segment to measure, and the distance would stay at its huge starting
    // value.
    if (pts.size() < 2) return;
    c.Fill(
        ArtBox::Of(pts, width),
        [&](float x, float y) {
            float d = 1e9f;
            // Taking the nearest segment merges the strokes into one shape, so a translucent
            // colour isn't laid on twice at the joints as it would be with separate StrokeLine
            // calls.
            for (std::size_t i = 1; i < pts.size(); ++i) d = std::min(d, sdf::Segment(x, y, pts[i - 1], pts[i]));
            return d - width * 0.5f;
        },
        paint::Solid{colour});
}

// Shades a disc as a ball by deriving a surface normal per sample: diffuse light, bounced light, a
// darker rim and a specular spot, then the soft highlight on top. r must not be zero.
void GlossySphere(ArtCanvas& c, float cx, float cy, float r, ArtColour base) {
    const ArtColour dark = Darker(base, 0.5f);
    const ArtColour light = Lighter(base, 0.28f);
    // Direction to the light, from the upper left and towards the viewer. Its length is already
    // about 1, so the dot product below needs no normalising.
    constexpr float lx = -0.45f, ly = -0.62f, lz = 0.64f;
    c.Fill(
        ArtBox::Around(cx, cy, r), [=](float x, float y) { return sdf::Circle(x, y, cx, cy, r); },
        [=](float x, float y) {
            const float nx = (x - cx) / r, ny = (y - cy) / r;
            // Clamped because samples at the edge may lie slightly outside r, and the square root
            // below would then get a negative number.
            const float d2 = std::min(1.0f, nx * nx + ny * ny);
            const float nz = std::sqrt(1.0f - d2);
            const float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
            // The 0.15 keeps the side turned away from fully reaching the dark tone. At the centre
            // diffuse is 0.64, so the mix is 0.79 towards light.
            ArtColour col = Mix(dark, light, std::clamp(0.15f + diffuse, 0.0f, 1.0f));
            // Light bounced back into the lower right of the ball.
            const float bounce = std::max(0.0f, nx * 0.55f + ny * 0.65f) * Smooth(0.55f, 0.95f, std::sqrt(d2));
            col = Mix(col, Lighter(base, 0.15f), bounce * 0.45f);
            // Darkens only the outer 18 percent of the radius, up to 0.35 at the edge.
            col = Darker(col, 0.35f * Smooth(0.82f, 1.0f, std::sqrt(d2)));
            // Specular spot (Blinn half vector of light and viewer).
            const float hx = lx, hy = ly, hz = lz + 1.0f;
            const float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
            const float spec = std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hl), 48.0f);
            return Mix(col, {1, 1, 1, 1}, std::min(1.0f, spec * 0.9f));
        });
    GlossHighlight(c, cx, cy, r, 0.8f);
}

// An ellipse up and left of the centre, scaled with r: for r 50 it sits 18 left and 26 up, with
// radii 17 and 8.5. `strength` scales only the upper end of the fade; the lower end stays at 0.05.
void GlossHighlight(ArtCanvas& c, float cx, float cy, float r, float strength) {
    const float hx = cx - r * 0.36f, hy = cy - r * 0.52f;
    const float rx = r * 0.34f, ry = r * 0.17f;
    c.Fill(
        {hx - rx, hy - ry, hx + rx, hy + ry}, [=](float x, float y) { return sdf::Ellipse(x, y, hx, hy, rx, ry); },
        paint::Linear{{hx, hy - ry}, {hx, hy + ry}, {1, 1, 1, 0.85f * strength}, {1, 1, 1, 0.05f}});
}

// Translucent throughout, from 0.22 near the upper left to 0.5 further out, so the background
// still shows through.
void GlassBack(ArtCanvas& c, float cx, float cy, float r, ArtColour tint) {
    c.Fill(
        ArtBox::Around(cx, cy, r), [=](float x, float y) { return sdf::Circle(x, y, cx, cy, r); },
        paint::Radial{
            {cx - r * 0.2f, cy - r * 0.25f}, r * 1.15f, WithAlpha(Lighter(tint, 0.6f), 0.22f), WithAlpha(tint, 0.5f)});
}

// Leaves the inner 78 percent of the radius clear and tints only the rim, so what was painted
// earlier stays visible in the middle.
void GlassFront(ArtCanvas& c, float cx, float cy, float r, ArtColour tint) {
    c.Fill(
        ArtBox::Around(cx, cy, r), [=](float x, float y) { return sdf::Circle(x, y, cx, cy, r); },
        [=](float x, float y) {
            const float d = std::min(1.0f, sdf::Length(x - cx, y - cy) / r);
            return WithAlpha(Darker(tint, 0.2f), 0.6f * Smooth(0.78f, 1.0f, d));
        });
    // The ring's outer edge is at r - 1.2 + 0.8 = r - 0.4, just inside the disc.
    StrokeRing(c, cx, cy, r - 1.2f, 1.6f, WithAlpha(Lighter(tint, 0.7f), 0.55f));
    GlossHighlight(c, cx, cy, r, 1.0f);
}

// Alpha falls with the square of the distance from the edge: halfway out t is 0.5 and a quarter of
// the strength remains. The colour's own alpha is multiplied in.
void Glow(ArtCanvas& c, float cx, float cy, float r, ArtColour colour, float strength) {
    c.Fill(
        ArtBox::Around(cx, cy, r), [=](float x, float y) { return sdf::Circle(x, y, cx, cy, r); },
        [=](float x, float y) {
            const float t = 1.0f - std::min(1.0f, sdf::Length(x - cx, y - cy) / r);
            return WithAlpha(colour, colour.a * strength * t * t);
        });
}

void Sparkle(ArtCanvas& c, float cx, float cy, float size, ArtColour colour) {
    const float s = size * 0.5f, w = size * 0.12f;
    // Tips and waist corners alternate. With size 100 the tips are 50 from the centre and the
    // waist corners 12 off on both axes, which makes the arms slender.
    const std::vector<ArtPoint> pts{{cx, cy - s}, {cx + w, cy - w}, {cx + s, cy}, {cx + w, cy + w},
                                    {cx, cy + s}, {cx - w, cy + w}, {cx - s, cy}, {cx - w, cy - w}};
    Glow(c, cx, cy, s * 0.8f, colour, 0.6f);
    FillPolygon(c, pts, colour);
    FillCircle(c, cx, cy, w * 0.9f, Lighter(colour, 0.7f));
}

void Rays(ArtCanvas& c, float cx, float cy, float r0, float r1, int count, float width, float rotation,
          ArtColour colour) {
    for (int i = 0; i < count; ++i) {
        const float a = rotation + 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
        const float ca = std::cos(a), sa = std::sin(a);
        // p0 and p1 are the pointed ends at radii r0 and r1. With r0 10 and r1 50 the widest place
        // is at 10 + 40 * 0.35 = 24.
        const ArtPoint p0{cx + ca * r0, cy + sa * r0}, p1{cx + ca * r1, cy + sa * r1};
        // Tapered ray: wide at its inner third, pointed at both ends.
        const ArtPoint mid{cx + ca * (r0 + (r1 - r0) * 0.35f), cy + sa * (r0 + (r1 - r0) * 0.35f)};
        const float hw = width * 0.5f;
        // (-sa, ca) is at right angles to the ray, so the middle corners move half a width to
        // either side. The corners must go round in this order, or the outline crosses itself.
        FillPolygon(c, {p0, {mid.x - sa * hw, mid.y + ca * hw}, p1, {mid.x + sa * hw, mid.y - ca * hw}}, colour);
    }
}

// Places dots between radii r0 and r1. Angle, distance and size are drawn in that order from a
// generator seeded here, so reordering the draws changes the picture for a given seed.
void Confetti(ArtCanvas& c, float cx, float cy, float r0, float r1, int count, float size, uint32_t seed,
              const std::vector<ArtColour>& colours) {
    ArtRandom rnd(seed);
    for (int i = 0; i < count; ++i) {
        const float a = rnd.Range(0, 2 * kPi);
        const float d = rnd.Range(r0, r1);
        const float s = size * rnd.Range(0.6f, 1.2f);
        // Colours are dealt in turn rather than drawn at random. The list must not be empty when
        // count is above zero, since its size is the divisor.
        const ArtColour col = colours[static_cast<std::size_t>(i) % colours.size()];
        FillCircle(c, cx + std::cos(a) * d, cy + std::sin(a) * d, s * 0.5f, col);
    }
}

// Gives the seven colours different shapes, so they can be told apart without hue. The dark edge
// is painted first and the white shape over it.
void ColourSymbol(ArtCanvas& c, int colour, float cx, float cy, float size) {
    const float h = size * 0.5f;
    const ArtColour white{1, 1, 1, 0.96f};
    const ArtColour edge{0.05f, 0.05f, 0.12f, 0.55f};
    // The edge is 7 percent of the size but at least 1.2 units, so small symbols keep a visible
    // border: size 18 gives 1.26 and size 10 gives 1.2.
    const float e = std::max(1.2f, size * 0.07f);
    switch (colour) {
        case 1:  // circle
            // Adding e twice to the width widens the ring by e on its inner and its outer side.
            StrokeRing(c, cx, cy, h * 0.78f, h * 0.42f + e * 2, edge);
            StrokeRing(c, cx, cy, h * 0.78f, h * 0.42f, white);
            break;
        case 2: {  // triangle
            // A triangle reaches twice as far above its centre as below, so it is moved down to
            // look centred. Subtracting e from the distance below grows the outline and rounds its
            // corners.
            auto pts = RegularPolygon(cx, cy + h * 0.15f, h * 1.05f, 3, -kPi / 2);
            c.Fill(
                ArtBox::Of(pts, e * 2), [&](float x, float y) { return sdf::Polygon(x, y, pts) - e; },
                paint::Solid{edge});
            FillPolygon(c, pts, white);
            break;
        }
        case 3:  // square
            c.Fill(
                ArtBox::Around(cx, cy, h + e),
                [=](float x, float y) { return sdf::Box(x, y, cx, cy, h * 0.8f + e, h * 0.8f + e, h * 0.15f); },
                paint::Solid{edge});
            c.Fill(
                ArtBox::Around(cx, cy, h),
                [=](float x, float y) { return sdf::Box(x, y, cx, cy, h * 0.8f, h * 0.8f, h * 0.12f); },
                paint::Solid{white});
            break;
        case 4: {  // heart
            // HeartPoints scales by the whole size, so it takes `size` here and not the half size
            // h.
            auto pts = HeartPoints(cx, cy, size);
            c.Fill(
                ArtBox::Of(pts, e * 2), [&](float x, float y) { return sdf::Polygon(x, y, pts) - e; },
                paint::Solid{edge});
            FillPolygon(c, pts, white);
            break;
        }
        case 5: {  // diamond
            const std::vector<ArtPoint> pts{
                {cx, cy - h * 1.05f}, {cx + h * 0.75f, cy}, {cx, cy + h * 1.05f}, {cx - h * 0.75f, cy}};
            c.Fill(
                ArtBox::Of(pts, e * 2), [&](float x, float y) { return sdf::Polygon(x, y, pts) - e; },
                paint::Solid{edge});
            FillPolygon(c, pts, white);
            break;
        }
        case 6: {  // cross
            // The minimum of two bars is their union, so the edge follows the whole cross and no
            // line shows where the bars meet.
            auto cross = [=](float x, float y) {
                return std::min(sdf::Box(x, y, cx, cy, h * 0.95f, h * 0.3f, h * 0.08f),
                                sdf::Box(x, y, cx, cy, h * 0.3f, h * 0.95f, h * 0.08f));
            };
            c.Fill(
                ArtBox::Around(cx, cy, h + e), [=](float x, float y) { return cross(x, y) - e; }, paint::Solid{edge});
            c.Fill(ArtBox::Around(cx, cy, h), cross, paint::Solid{white});
            break;
        }
        case 7: {  // star
            auto pts = StarPoints(cx, cy + h * 0.08f, h * 1.08f, h * 0.45f, 5, -kPi / 2);
            c.Fill(
                ArtBox::Of(pts, e * 2), [&](float x, float y) { return sdf::Polygon(x, y, pts) - e; },
                paint::Solid{edge});
            FillPolygon(c, pts, white);
            break;
        }
        // Numbers outside 1 to 7 draw nothing.
        default: break;
    }
}

// Paints from back to front, with lengths as fractions of the half size s. The spikes come first
// so that the head hides their bases.
void DinoFace(ArtCanvas& c, float cx, float cy, float size, const DinoLook& look) {
    const float s = size * 0.5f;
    const ArtColour outline = Darker(look.skin, 0.55f);
    // Spikes along the top of the head.
    for (int i = -1; i <= 1; ++i) {
        const float x = cx + static_cast<float>(i) * s * 0.38f;
        // The head's top is at cy - 0.81 s, so the middle spike at 1.12 s stands 0.31 s clear of
        // it.
        const float top = cy - s * (i == 0 ? 1.12f : 0.98f);
        FillPolygon(c, {{x - s * 0.2f, cy - s * 0.55f}, {x, top}, {x + s * 0.2f, cy - s * 0.55f}}, look.spikes);
    }
    // Head with a thin dark edge, lit from the top left.
    const float hy = cy + s * 0.05f;
    // The edge is a fixed 1.2 units, so it stays equally thin on small and large faces.
    FillEllipse(c, cx, hy, s * 1.0f + 1.2f, s * 0.86f + 1.2f, outline);
    c.Fill(
        {cx - s, hy - s, cx + s, hy + s}, [=](float x, float y) { return sdf::Ellipse(x, y, cx, hy, s, s * 0.86f); },
        paint::Radial{{cx - s * 0.3f, hy - s * 0.4f}, s * 1.5f, Lighter(look.skin, 0.25f), Darker(look.skin, 0.2f)});
    // Snout.
    FillEllipse(c, cx, cy + s * 0.42f, s * 0.66f, s * 0.38f, look.belly);
    FillCircle(c, cx - s * 0.16f, cy + s * 0.32f, s * 0.055f, outline);
    FillCircle(c, cx + s * 0.16f, cy + s * 0.32f, s * 0.055f, outline);
    // Smile (or a worried wiggle).
    if (look.worried) StrokeArc(c, cx, cy + s * 0.78f, s * 0.2f, s * 0.07f, kPi * 1.15f, kPi * 1.85f, outline);
    else StrokeArc(c, cx, cy + s * 0.38f, s * 0.28f, s * 0.075f, kPi * 0.2f, kPi * 0.8f, outline);
    // Cheeks.
    FillCircle(c, cx - s * 0.66f, cy + s * 0.3f, s * 0.13f, Hex(0xFF7A9A, 0.5f));
    FillCircle(c, cx + s * 0.66f, cy + s * 0.3f, s * 0.13f, Hex(0xFF7A9A, 0.5f));
    // Eyes.
    for (int side = -1; side <= 1; side += 2) {
        const float ex = cx + static_cast<float>(side) * s * 0.36f, ey = cy - s * 0.14f;
        // The dark ellipse is 1 unit larger on all sides than the white one that follows and
        // remains as the rim of the eye.
        FillEllipse(c, ex, ey, s * 0.25f + 1.0f, s * 0.29f + 1.0f, outline);
        FillEllipse(c, ex, ey, s * 0.25f, s * 0.29f, {1, 1, 1, 1});
        // Multiplying by `side` mirrors the pupils' shift outwards. The glint below is moved left
        // in both eyes, so that the light seems to come from one direction.
        FillCircle(c, ex + static_cast<float>(side) * s * 0.03f, ey + s * 0.05f, s * 0.15f, Hex(0x1D1B2A));
        FillCircle(c, ex - s * 0.04f, ey - s * 0.03f, s * 0.055f, {1, 1, 1, 1});
        if (look.worried)
            StrokeLine(c, {ex - s * 0.22f, ey - s * (side < 0 ? 0.42f : 0.32f)},
                       {ex + s * 0.22f, ey - s * (side < 0 ? 0.32f : 0.42f)}, s * 0.07f, outline);
    }
    if (look.crown) {
        // The crown's base overlaps the top of the head. Its middle tip is at 0.78 s + 0.7 s =
        // 1.48 s above cy, so a crowned face needs room well above its nominal size.
        const float by = cy - s * 0.78f;
        const std::vector<ArtPoint> crown{
            {cx - s * 0.55f, by}, {cx - s * 0.62f, by - s * 0.55f}, {cx - s * 0.3f, by - s * 0.28f},
            {cx, by - s * 0.7f},  {cx + s * 0.3f, by - s * 0.28f},  {cx + s * 0.62f, by - s * 0.55f},
            {cx + s * 0.55f, by}};
        // Growing the shape by 1.3 units makes the dark edge, and the box has a margin of 3 to
        // hold it.
        c.Fill(
            ArtBox::Of(crown, 3), [&](float x, float y) { return sdf::Polygon(x, y, crown) - 1.3f; },
            paint::Solid{Hex(0x8A5A00)});
        c.Fill(
            ArtBox::Of(crown, 1), [&](float x, float y) { return sdf::Polygon(x, y, crown); },
            paint::Linear{{cx, by - s * 0.7f}, {cx, by}, Hex(0xFFF08A), Hex(0xF2B21B)});
        FillCircle(c, cx, by - s * 0.2f, s * 0.1f, Hex(0xE8344E));
        FillCircle(c, cx - s * 0.62f, by - s * 0.55f, s * 0.07f, Hex(0xFFF6C0));
        FillCircle(c, cx, by - s * 0.7f, s * 0.07f, Hex(0xFFF6C0));
        FillCircle(c, cx + s * 0.62f, by - s * 0.55f, s * 0.07f, Hex(0xFFF6C0));
    }
}

// Signed distance, negative inside, to a block of one cell and its six neighbours on a hexagonal
// grid.
float HexaDistance(float x, float y, float cx, float cy, float cell) {
    // The six neighbour centres, rounded by half a cell: the union of the
    // seven cells' circles filled in.
    const float row = cell * 0.86f;
    const ArtPoint pts[6] = {{cx + cell, cy}, {cx + cell * 0.5f, cy + row}, {cx - cell * 0.5f, cy + row},
                             {cx - cell, cy}, {cx - cell * 0.5f, cy - row}, {cx + cell * 0.5f, cy - row}};
    // The rounding moves the boundary out by half a cell: with cell 40, a corner at 40 from the
    // centre reaches 60.
    return sdf::Polygon(x, y, pts) - cell * 0.5f;
}

// The same rounding around three touching cells: one at the apex and two in the next row, half a
// cell to either side. apexY is the centre of the apex cell, not the tip of the shape.
float TriangleDistance(float x, float y, float cx, float apexY, float cell, bool apexUp) {
    // Rows are 0.86 of a cell apart, about half the square root of 3. A negative row puts the
    // other two cells above the apex, which flips the triangle.
    const float row = cell * 0.86f * (apexUp ? 1.0f : -1.0f);
    const ArtPoint pts[3] = {{cx, apexY}, {cx + cell * 0.5f, apexY + row}, {cx - cell * 0.5f, apexY + row}};
    return sdf::Polygon(x, y, pts) - cell * 0.5f;
}

void CornerSymbol(ArtCanvas& c, const ArtSynth::Params& p) {
    // `param` is the colour number here. Checking its range first avoids a dark disc without a
    // symbol, since ColourSymbol ignores unknown numbers.
    if (!p.colourBlind || p.param < 1 || p.param > kColourCount) return;
    FillCircle(c, 79, 79, 14, Hex(0x1A1A2A, 0.55f));
    ColourSymbol(c, p.param, 79, 80, 18);
}

// Draws text with its visible ink centred on (cx, cy). If the glyphs can't be rendered, nothing is
// drawn.
void Text(ArtCanvas& c, ArtGlyphs& glyphs, std::string_view text, float cx, float cy, float height, ArtColour fill,
          ArtColour edge, float outline) {
    const float k = c.UnitsPerPixel();
    // Canvas units become whole pixels: at 0.5 units per pixel a height of 20 gives 40. At least 4
    // pixels are used, and a requested outline never rounds down to nothing.
    const int inkPx = std::max(4, static_cast<int>(std::lround(height / k)));
    const int outlinePx = outline > 0 ? std::max(1, static_cast<int>(std::lround(outline / k))) : 0;
    GlyphMask mask;
    if (!glyphs.Render(text, inkPx, 0, mask)) return;
    const float centreX = cx / k, centreY = cy / k;
    // Centres the ink box and not the whole mask, so blank margins in the bitmap don't shift the
    // text.
    const int left = static_cast<int>(std::lround(centreX - (mask.inkX0 + mask.inkX1) * 0.5f));
    const int top = static_cast<int>(std::lround(centreY - (mask.inkY0 + mask.inkY1) * 0.5f));
    if (outlinePx > 0) {
        GlyphMask grown;
        // The outline is stamped before the fill and starts outlinePx further up and left, to make
        // up for the border by which it has grown. If this render fails, the text still appears
        // without an edge.
        if (glyphs.Render(text, inkPx, outlinePx, grown))
            c.Stamp(grown.alpha.data(), grown.width, grown.height, left - outlinePx, top - outlinePx, edge);
    }
    c.Stamp(mask.alpha.data(), mask.width, mask.height, left, top, fill);
}

}  // namespace hexpop::art
