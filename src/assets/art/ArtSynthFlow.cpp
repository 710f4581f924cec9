// Pictures of the level flow's popups: the crown of a first-attempt win,
// the sad face of a lost level, the padlock of a locked booster, the marks
// of the in-game booster buttons (the charge ring in its steps, the
// unlimited mark, the full-power bolt and the introduction's highlight),
// the shooting hint's arrow, and the journey's marks: the tick of a gift
// taken, the gift box, the quest scroll of the map's quest button and the
// chest thrown open.
#include <string>
#include <vector>

#include "assets/art/ArtSynthKit.h"

namespace hexpop::art {
namespace {

// Shared dark edge of the crown, the gift and the scroll; they paint it as a larger shape first
// and lay the fill over it.
const ArtColour kOutline = Hex(0x5A3A08);
// Steps of the charge ring (the in-game bar's PopupIngame::CHARGE_STEPS).
constexpr int kChargeSteps = 24;

// Coordinates run over a square of about 100 units with y growing downwards, whatever the pixel
// size given in AddFlowArt. Later calls cover earlier ones, so the order of the calls is the
// layering.
void PaintCrown(ArtCanvas& c, const ArtSynth::Params&) {
    const std::vector<ArtPoint> crown{{10, 78}, {6, 26}, {30, 48}, {50, 14}, {70, 48}, {94, 26}, {90, 78}};
    FillPolygon(c, crown, kOutline);
    const std::vector<ArtPoint> inner{{15, 73}, {12, 36}, {31, 54}, {50, 23}, {69, 54}, {88, 36}, {85, 73}};
    // The gradient runs from y 20 to 75, close to the inner shape's own extent of 23 to 73, so
    // nearly the whole colour range shows.
    c.Fill(
        ArtBox{0, 0, 100, 100}, [&](float x, float y) { return sdf::Polygon(x, y, inner); },
        paint::Linear{{50, 20}, {50, 75}, Hex(0xFFE56B), Hex(0xF0A416)});
    // The band starts at y 78, exactly where the crown's outline ends, so the two dark shapes join
    // without a gap.
    FillPolygon(c, {{10, 78}, {90, 78}, {90, 90}, {10, 90}}, kOutline);
    FillPolygon(c, {{14, 80}, {86, 80}, {86, 87}, {14, 87}}, Hex(0xF5B82A));
    for (const float x : {30.0f, 50.0f, 70.0f}) FillCircle(c, x, 66, 5, Hex(0xE23B4E));
    FillEllipse(c, 34, 40, 6, 3, {1, 1, 1, 0.55f});
}

// Dark disc of radius 47 under a lit one of radius 43, which leaves a rim 4 units wide.
void PaintLoseFace(ArtCanvas& c, const ArtSynth::Params&) {
    FillCircle(c, 50, 50, 47, Hex(0x2F62B8));
    c.Fill(
        ArtBox{0, 0, 100, 100}, [](float x, float y) { return sdf::Circle(x, y, 50, 50, 43); },
        paint::Linear{{50, 8}, {50, 92}, Hex(0x9FD3FF), Hex(0x4E8EE0)});
    FillEllipse(c, 34, 42, 6, 8, Hex(0x15203A));
    FillEllipse(c, 66, 42, 6, 8, Hex(0x15203A));
    // Angles grow clockwise because y points down, so 1.15 pi to 1.85 pi is the top of the circle.
    // The middle of the mouth lies at 82 - 18 = 64 and its ends near 74, which turns the corners
    // down.
    StrokeArc(c, 50, 82, 18, 6, kPi * 1.15f, kPi * 1.85f, Hex(0x15203A));
    FillEllipse(c, 72, 58, 4, 7, Hex(0xBFE8FF));
    FillEllipse(c, 34, 26, 10, 5, {1, 1, 1, 0.45f});
}

// The shackle is painted before the body, so the body's plates cover the lower ends of its legs.
void PaintLock(ArtCanvas& c, const ArtSynth::Params&) {
    // The half turn from pi to 2 pi passes over the top. Width 12 under width 8 leaves a dark edge
    // of 2 units on both sides.
    StrokeArc(c, 50, 44, 20, 12, kPi, 2 * kPi, Hex(0x15203A, 0.6f));
    StrokeArc(c, 50, 44, 20, 8, kPi, 2 * kPi, Hex(0xD8DEE8));
    // The legs start at 50 - 20 = 30 and 50 + 20 = 70, the ends of the arc, and must move with its
    // centre and radius.
    StrokeLine(c, {30, 44}, {30, 52}, 8, Hex(0xD8DEE8));
    StrokeLine(c, {70, 44}, {70, 52}, 8, Hex(0xD8DEE8));
    FillPolygon(c, {{20, 48}, {80, 48}, {80, 90}, {20, 90}}, Hex(0x15203A, 0.6f));
    // The box takes half extents: 27 and 18 around (50, 69) give 23 to 77 by 51 to 87, which is 3
    // units inside the dark plate.
    c.Fill(
        ArtBox{0, 0, 100, 100}, [](float x, float y) { return sdf::Box(x, y, 50, 69, 27, 18); },
        paint::Linear{{50, 50}, {50, 88}, Hex(0xFFD45C), Hex(0xE09A1A)});
    FillCircle(c, 50, 66, 6, Hex(0x6B4A10));
    StrokeLine(c, {50, 66}, {50, 78}, 5, Hex(0x6B4A10));
}

void PaintTick(ArtCanvas& c, const ArtSynth::Params&) {
    FillCircle(c, 50, 50, 46, Hex(0x1E6B2A));
    FillCircle(c, 50, 50, 40, Hex(0x4CC95A));
    FillEllipse(c, 38, 30, 16, 8, {1, 1, 1, 0.35f});
    // Both strokes share the point (44, 68), so the elbow of the tick stays closed; move it in
    // both calls.
    StrokeLine(c, {28, 52}, {44, 68}, 12, Hex(0xFFFFFF));
    StrokeLine(c, {44, 68}, {74, 34}, 12, Hex(0xFFFFFF));
}

// Painted from back to front: body, lid, ribbon, bow. The ribbon has to follow the lid, since it
// runs from the lid's top at 28 down to 92 across both.
void PaintGift(ArtCanvas& c, const ArtSynth::Params&) {
    FillPolygon(c, {{14, 40}, {86, 40}, {86, 92}, {14, 92}}, kOutline);
    c.Fill(
        ArtBox{0, 0, 100, 100}, [](float x, float y) { return sdf::Box(x, y, 50, 66, 32, 22); },
        paint::Linear{{50, 44}, {50, 90}, Hex(0xFF6B8A), Hex(0xD02A52)});
    FillPolygon(c, {{8, 28}, {92, 28}, {92, 46}, {8, 46}}, kOutline);
    FillPolygon(c, {{12, 31}, {88, 31}, {88, 43}, {12, 43}}, Hex(0xFF8FA6));
    FillPolygon(c, {{43, 28}, {57, 28}, {57, 92}, {43, 92}}, Hex(0xFFD45C));
    FillEllipse(c, 36, 20, 14, 9, Hex(0xFFD45C));
    FillEllipse(c, 64, 20, 14, 9, Hex(0xFFD45C));
    // The two loops only touch at x = 50 (36 + 14 and 64 - 14); the knot comes last to hide that
    // join.
    FillCircle(c, 50, 24, 7, Hex(0xE09A1A));
}

void PaintQuestScroll(ArtCanvas& c, const ArtSynth::Params&) {
    FillPolygon(c, {{22, 14}, {78, 14}, {78, 86}, {22, 86}}, kOutline);
    c.Fill(
        ArtBox{0, 0, 100, 100}, [](float x, float y) { return sdf::Box(x, y, 50, 50, 24, 32); },
        paint::Linear{{50, 18}, {50, 82}, Hex(0xFFF4D6), Hex(0xEBCB8B)});
    // The rolls reach from 18 to 82, 4 units past the sheet on both sides, and cover its straight
    // top and bottom edges.
    FillEllipse(c, 50, 14, 32, 7, Hex(0xC98A3A));
    FillEllipse(c, 50, 86, 32, 7, Hex(0xC98A3A));
    for (const float y : {34.0f, 48.0f, 62.0f}) StrokeLine(c, {34, y}, {66, y}, 5, Hex(0x8A5A24));
    // The seal follows the text lines because it overlaps the right end of the lowest one.
    FillCircle(c, 72, 70, 12, Hex(0xE23B4E));
    FillCircle(c, 72, 70, 6, Hex(0xFFD45C));
}

// The chest with its lid thrown back and light rising from it.
void PaintChestOpen(ArtCanvas& c, const ArtSynth::Params&) {
    const ArtColour wood = Hex(0xA0582A), dark = Hex(0x4A2410), gold = Hex(0xF6C13B);
    // The glow goes first so that lid and body cover it. Its box stops at y 70 although the
    // ellipse reaches 78; the body hides that part.
    c.Fill(
        {0, 0, 100, 70}, [](float x, float y) { return sdf::Ellipse(x, y, 50, 44, 46, 34); },
        paint::Linear{{50, 10}, {50, 60}, Hex(0xFFF3B0, 0.0f), Hex(0xFFE066, 0.85f)});
    c.Fill(
        {10, 6, 90, 34}, [](float x, float y) { return sdf::Box(x, y, 50, 20, 38, 12, 5); }, paint::Solid{dark});
    c.Fill(
        {14, 10, 86, 30}, [](float x, float y) { return sdf::Box(x, y, 50, 20, 34, 8, 4); },
        paint::Linear{{50, 10}, {50, 30}, Darker(wood, 0.2f), wood});
    // The bright strip spans y 41 to 51, but the body painted next starts at 46, so only its upper
    // half remains as the light in the opening.
    c.Fill(
        {14, 40, 86, 52}, [](float x, float y) { return sdf::Box(x, y, 50, 46, 36, 5, 2); },
        paint::Solid{Hex(0xFFF6C8)});
    c.Fill(
        {8, 46, 92, 94}, [](float x, float y) { return sdf::Box(x, y, 50, 70, 42, 24, 6); }, paint::Solid{dark});
    c.Fill(
        {12, 50, 88, 90}, [](float x, float y) { return sdf::Box(x, y, 50, 70, 38, 20, 5); },
        paint::Linear{{50, 50}, {50, 90}, Lighter(wood, 0.2f), Darker(wood, 0.15f)});
    for (float x : {26.0f, 74.0f}) StrokeLine(c, {x, 50}, {x, 92}, 7, gold);
    c.Fill(
        {40, 50, 60, 70}, [](float x, float y) { return sdf::Box(x, y, 50, 58, 8, 9, 3); }, paint::Solid{gold});
    // The middle spark sits at y 8 and the outer two at 14. Comparing floats with == works here
    // because x comes straight from the list and 50 is exact.
    for (const float x : {30.0f, 50.0f, 70.0f}) FillCircle(c, x, 8 + (x == 50 ? 0 : 6), 3, Hex(0xFFFFFF, 0.9f));
}

// The charge ring of a power button, `param` twenty-fourths full, from the
// top clockwise over a dark track.
void PaintChargeRing(ArtCanvas& c, const ArtSynth::Params& p) {
    StrokeArc(c, 50, 50, 44, 9, 0, 2 * kPi, Hex(0x15203A, 0.55f));
    // An empty ring is the track alone; no arc of zero length is drawn.
    if (p.param <= 0) return;
    // Step 6 of 24 ends at -pi/2 + pi/2 = 0, a quarter turn pointing right, and step 24 at 3 pi/2,
    // the full circle. The cast keeps the division in floats. The value isn't clamped, so param
    // must not exceed kChargeSteps.
    const float end = -kPi / 2 + 2 * kPi * static_cast<float>(p.param) / kChargeSteps;
    StrokeArc(c, 50, 50, 44, 7, -kPi / 2, end, Hex(0xFFC83A));
    // A thin light line from radius 45 to 47, inside the fill's 40.5 to 47.5.
    StrokeArc(c, 50, 50, 46, 2, -kPi / 2, end, Hex(0xFFF2B0));
}

void PaintInfinity(ArtCanvas& c, const ArtSynth::Params&) {
    // The rings reach 31 + 21.5 = 52.5 and 69 - 21.5 = 47.5, so they overlap in the middle. Shadow
    // and ring are painted per loop, which lays the right ring's shadow over the left ring.
    for (const float x : {31.0f, 69.0f}) {
        StrokeArc(c, x, 52, 17, 13, 0, 2 * kPi, Hex(0x2A1248, 0.5f));
        StrokeArc(c, x, 50, 17, 9, 0, 2 * kPi, Hex(0xFFFFFF));
    }
}

void PaintPowerFull(ArtCanvas& c, const ArtSynth::Params&) {
    FillCircle(c, 50, 50, 46, Hex(0x8A3A00));
    FillCircle(c, 50, 50, 40, Hex(0xFFB020));
    // The corners stay within 40 units of the centre, so the bolt keeps inside the lighter disc.
    const std::vector<ArtPoint> bolt{{56, 12}, {28, 56}, {47, 56}, {40, 88}, {72, 42}, {53, 42}, {62, 12}};
    FillPolygon(c, bolt, Hex(0xFFF6C8));
}

// The shooting hint's arrow, pointing up.
void PaintAimArrow(ArtCanvas& c, const ArtSynth::Params&) {
    const std::vector<ArtPoint> arrow{{50, 6}, {86, 46}, {62, 46}, {62, 94}, {38, 94}, {38, 46}, {14, 46}};
    FillPolygon(c, arrow, Hex(0x101830, 0.55f));
    // Drawn inside the translucent arrow, whose uncovered border serves as the edge: the shaft is
    // 24 units wide outside and 14 inside.
    const std::vector<ArtPoint> inner{{50, 14}, {77, 42}, {57, 42}, {57, 89}, {43, 89}, {43, 42}, {23, 42}};
    FillPolygon(c, inner, Hex(0xFFF2A0));
}

void PaintHighlightRing(ArtCanvas& c, const ArtSynth::Params&) {
    // The faint stroke covers radii 39 to 49, just within the 100 unit square; a larger radius or
    // width would be cut at the border.
    StrokeArc(c, 50, 50, 44, 10, 0, 2 * kPi, Hex(0xFFE14A, 0.45f));
    StrokeArc(c, 50, 50, 44, 5, 0, 2 * kPi, Hex(0xFFF6B8));
}

}  // namespace

// Appends to the catalogue without clearing it. The fields are name, pixel width and height,
// painter and param; only the charge ring reads its param.
void AddFlowArt(Catalogue& out) {
    out.push_back({"ui_icon_crown", 96, 96, PaintCrown, 0, 0});
    out.push_back({"ui_face_lose", 128, 128, PaintLoseFace, 0, 0});
    out.push_back({"ui_icon_lock", 64, 64, PaintLock, 0, 0});
    out.push_back({"ui_icon_tick", 64, 64, PaintTick, 0, 0});
    out.push_back({"ui_icon_gift", 96, 96, PaintGift, 0, 0});
    out.push_back({"ui_icon_quest", 96, 96, PaintQuestScroll, 0, 0});
    out.push_back({"ui_chest_open", 160, 160, PaintChestOpen, 0, 0});
    // Both ends are included, giving 25 pictures from ui_charge_0, the bare track, to
    // ui_charge_24, the full ring.
    for (int step = 0; step <= kChargeSteps; ++step)
        out.push_back({"ui_charge_" + std::to_string(step), 96, 96, PaintChargeRing, step, 0});
    out.push_back({"ui_icon_infinity", 64, 64, PaintInfinity, 0, 0});
    out.push_back({"ui_power_full", 64, 64, PaintPowerFull, 0, 0});
    out.push_back({"ui_highlight_ring", 128, 128, PaintHighlightRing, 0, 0});
    out.push_back({"aim_arrow", 96, 96, PaintAimArrow, 0, 0});
}

}  // namespace hexpop::art
