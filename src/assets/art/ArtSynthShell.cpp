// Pictures of the popup shell: the rounded-corner and disc pieces the view
// builds panels, ribbons, buttons and toggles from (white, tinted when
// drawn), and the white icons of the buttons, each with a thin dark edge so
// it reads on any button colour.
#include <vector>

#include "assets/art/ArtSynthKit.h"

namespace hexpop::art {
namespace {

// Fully opaque white, so that multiplying by a tint gives the tint itself.
constexpr ArtColour kWhite{1, 1, 1, 1};
const ArtColour kEdge = Hex(0x15203A, 0.55f);

// A quarter disc filling the picture towards its bottom right: the top-left
// corner of a rounded box.
void PaintCorner(ArtCanvas& c, const ArtSynth::Params&) { FillCircle(c, 100, 100, 100, kWhite); }

// Radius 49 rather than 50 leaves one unit, about 0.64 pixels at 64 pixels wide, for the soft
// edge. A full 50 would touch the picture's border.
void PaintDisc(ArtCanvas& c, const ArtSynth::Params&) { FillCircle(c, 50, 50, 49, kWhite); }

// Draws `shape(colour, grow)` twice: the dark edge grown by `edge` units,
// then the white icon over it.
template <class Shape>
void Edged(Shape&& shape, float edge = 3.5f) {
    // The order matters: the grown edge has to be down before the white covers its middle. A shape
    // made of several parts must draw them all in one call, otherwise the dark edge of a later
    // part would cut across the white of an earlier one.
    shape(kEdge, edge);
    shape(kWhite, 0.0f);
}

// Both bars are drawn within each pass, so they join into one clean cross with no dark line where
// they meet.
void PaintClose(ArtCanvas& c, const ArtSynth::Params&) {
    Edged([&](ArtColour col, float g) {
        StrokeLine(c, {26, 26}, {74, 74}, 15 + g, col);
        StrokeLine(c, {74, 26}, {26, 74}, 15 + g, col);
    });
}

void PaintPlus(ArtCanvas& c, const ArtSynth::Params&) {
    Edged([&](ArtColour col, float g) {
        StrokeLine(c, {50, 20}, {50, 80}, 17 + g, col);
        StrokeLine(c, {20, 50}, {80, 50}, 17 + g, col);
    });
}

// Four points per tooth, 32 in all, 11.25 degrees apart. Points 1 and 2 of each group lie at r1
// and form the tip; points 0 and 3 lie at r0, and the flat from 3 to the next 0 is the gap. With
// r0 = 33 and r1 = 44, point 0 is (83, 50) and point 1 about (93.2, 58.6).
std::vector<ArtPoint> GearPoints(float r0, float r1) {
    std::vector<ArtPoint> pts;
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth * 4; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / (kTeeth * 4);
        const float r = (i % 4 == 1 || i % 4 == 2) ? r1 : r0;
        pts.push_back({50 + r * std::cos(a), 50 + r * std::sin(a)});
    }
    return pts;
}

void PaintGear(ArtCanvas& c, const ArtSynth::Params&) {
    // The edge comes from adding 3 to both radii instead of going through Edged, which keeps the
    // teeth of the two gears at the same angles.
    FillPolygon(c, GearPoints(36, 47), kEdge);
    FillPolygon(c, GearPoints(33, 44), kWhite);
    // The hub is painted blue, not cut out, so it stays blue on a button of another colour.
    FillCircle(c, 50, 50, 15, Hex(0x2F62B8));
}

// Keeps its own reds instead of the white icon style. The larger dark heart shows as a rim round
// the smaller one. Param 1 adds the crack, which goes last to lie over the shine.
void PaintHeart(ArtCanvas& c, const ArtSynth::Params& p) {
    FillPolygon(c, HeartPoints(50, 54, 96), Hex(0x8C1026));
    c.Fill(
        ArtBox{0, 0, 100, 100}, [&](float x, float y) { return sdf::Polygon(x, y, HeartPoints(50, 54, 86)); },
        paint::Linear{{50, 10}, {50, 95}, Hex(0xFF6F86), Hex(0xD91E45)});
    FillEllipse(c, 32, 34, 11, 7, {1, 1, 1, 0.55f});
    if (p.param == 1) StrokePolyline(c, {{50, 24}, {42, 44}, {56, 56}, {46, 80}}, 7, Hex(0x5A0A18));
}

void PaintPause(ArtCanvas& c, const ArtSynth::Params&) {
    Edged([&](ArtColour col, float g) {
        StrokeLine(c, {36, 26}, {36, 74}, 16 + g, col);
        StrokeLine(c, {64, 26}, {64, 74}, 16 + g, col);
    });
}

// The white triangle is set in by hand. Its tip moves back 7 units and its left side only 4,
// because slanted sides need more to leave an even border of about 4.
void PaintPlay(ArtCanvas& c, const ArtSynth::Params&) {
    FillPolygon(c, {{30, 18}, {84, 50}, {30, 82}}, kEdge);
    FillPolygon(c, {{34, 25}, {77, 50}, {34, 75}}, kWhite);
}

void PaintRetry(ArtCanvas& c, const ArtSynth::Params&) {
    Edged([&](ArtColour col, float g) {
        // With y downwards the arc runs clockwise on screen, from just below the right side round
        // to the upper right. The arrowhead sits on that end, near (70, 32), and covers it.
        StrokeArc(c, 50, 52, 28, 12 + g, kPi * 0.15f, kPi * 1.75f, col);
        FillPolygon(c, {{62 - g, 8 - g}, {86 + g, 26}, {60 - g, 40 + g}}, col);
    });
}

void PaintHome(ArtCanvas& c, const ArtSynth::Params&) {
    Edged([&](ArtColour col, float g) {
        // The roof reaches down to y = 48 and the walls start at 44; the overlap stops a gap from
        // showing between them.
        FillPolygon(c, {{50, 14 - g}, {88 + g, 48}, {12 - g, 48}}, col);
        FillPolygon(c, {{22 - g, 44}, {78 + g, 44}, {78 + g, 86 + g}, {22 - g, 86 + g}}, col);
    });
    // The door is drawn after both passes, as it keeps one colour and needs no edge.
    FillPolygon(c, {{43, 62}, {57, 62}, {57, 86}, {43, 86}}, Hex(0x2F62B8));
}

void PaintVideo(ArtCanvas& c, const ArtSynth::Params&) {
    Edged([&](ArtColour col, float g) {
        c.Fill(
            ArtBox{6, 22, 72, 80}, [g](float x, float y) { return sdf::Box(x, y, 39, 51, 31 + g, 26 + g, 9); },
            paint::Solid{col});
        // The lens narrows to a point at x = 66, inside the body, which ends at 70, so the two
        // join.
        FillPolygon(c, {{66 - g, 51}, {94 + g, 28 - g}, {94 + g, 74 + g}}, col);
    });
    FillPolygon(c, {{30, 38}, {52, 51}, {30, 64}}, Hex(0x3E9A3A));
}

// Only the outer sides move with g. The two points at x = 32, where the box meets the cone, keep
// their x so that the outline holds its shape as it grows.
void Speaker(ArtCanvas& c, ArtColour col, float g) {
    FillPolygon(c, {{14 - g, 38 - g}, {32, 38 - g}, {54 + g, 18 - g}, {54 + g, 82 + g}, {32, 62 + g}, {14 - g, 62 + g}},
                col);
}

// Param 0 draws two sound waves centred on the speaker's mouth, and any other value a cross in the
// same space. The speaker is shared, so switching between the two doesn't shift it.
void PaintSound(ArtCanvas& c, const ArtSynth::Params& p) {
    Edged([&](ArtColour col, float g) {
        Speaker(c, col, g);
        if (p.param == 0) {
            StrokeArc(c, 54, 50, 16, 7 + g, -kPi * 0.3f, kPi * 0.3f, col);
            StrokeArc(c, 54, 50, 30, 7 + g, -kPi * 0.3f, kPi * 0.3f, col);
        } else {
            StrokeLine(c, {66, 36}, {90, 64}, 9 + g, col);
            StrokeLine(c, {90, 36}, {66, 64}, 9 + g, col);
        }
    });
}

void PaintMusic(ArtCanvas& c, const ArtSynth::Params& p) {
    Edged([&](ArtColour col, float g) {
        FillEllipse(c, 30, 74, 14 + g, 11 + g, col);
        FillEllipse(c, 70, 64, 14 + g, 11 + g, col);
        StrokeLine(c, {42, 74}, {42, 22}, 7 + g, col);
        StrokeLine(c, {82, 64}, {82, 12}, 7 + g, col);
        StrokeLine(c, {42, 24}, {82, 14}, 12 + g, col);
        // The slash is part of the shape, so it gets a dark edge and a white body. The narrower
        // red line added after both passes leaves white on either side of the red, which keeps it
        // clear of the notes.
        if (p.param == 1) StrokeLine(c, {14, 14}, {88, 88}, 9 + g, col);
    });
    if (p.param == 1) StrokeLine(c, {14, 14}, {88, 88}, 5, Hex(0xD93A3A));
}

void PaintEye(ArtCanvas& c, const ArtSynth::Params&) {
    Edged([&](ArtColour col, float g) { FillEllipse(c, 50, 50, 44 + g, 26 + g, col); });
    // Iris and pupil follow both passes; inside the shape they would be recoloured like the rest.
    FillCircle(c, 50, 50, 17, Hex(0x2F62B8));
    FillCircle(c, 50, 50, 7, Hex(0x101830));
}

}  // namespace

// Appends the entries without touching earlier ones. Where two names share a painter, the param
// picks the state: 1 is the broken heart, sound off or music off. The gear and hearts are made at
// 96 pixels, the rest at 64.
void AddShellArt(Catalogue& out) {
    out.push_back({"ui_corner", 64, 64, PaintCorner, 0, 0});
    out.push_back({"ui_disc", 64, 64, PaintDisc, 0, 0});
    out.push_back({"ui_icon_close", 64, 64, PaintClose, 0, 0});
    out.push_back({"ui_icon_plus", 64, 64, PaintPlus, 0, 0});
    out.push_back({"ui_icon_gear", 96, 96, PaintGear, 0, 0});
    out.push_back({"ui_icon_heart", 96, 96, PaintHeart, 0, 0});
    out.push_back({"ui_icon_heart_broken", 96, 96, PaintHeart, 1, 0});
    out.push_back({"ui_icon_pause", 64, 64, PaintPause, 0, 0});
    out.push_back({"ui_icon_play", 64, 64, PaintPlay, 0, 0});
    out.push_back({"ui_icon_retry", 64, 64, PaintRetry, 0, 0});
    out.push_back({"ui_icon_home", 64, 64, PaintHome, 0, 0});
    out.push_back({"ui_icon_video", 64, 64, PaintVideo, 0, 0});
    out.push_back({"ui_icon_eye", 64, 64, PaintEye, 0, 0});
    out.push_back({"SoundOn", 64, 64, PaintSound, 0, 0});
    out.push_back({"SoundOff", 64, 64, PaintSound, 1, 0});
    out.push_back({"MusicOn", 64, 64, PaintMusic, 0, 0});
    out.push_back({"MusicOff", 64, 64, PaintMusic, 1, 0});
}

}  // namespace hexpop::art
