// Pictures of the level map: the level buttons in their three states, the
// lock, crown and chest marks, the path's stones, the player's avatar, the
// "back to my level" button and the scenery (hills and the plants and
// rocks of each landscape; the view tints them per landscape).
#include <array>
#include <utility>

#include "assets/art/ArtSynthKit.h"

namespace hexpop::art {

namespace {

// A round stone pad: param 0 completed (gold), 1 the newest unlocked level
// (bright, with a glowing rim), 2 locked (grey).
void PaintMapButton(ArtCanvas& c, const ArtSynth::Params& p) {
    // Param 0 and 1 are matched and any other value falls to grey, so an unexpected param shows as
    // locked. The side, the face and, except for param 1, the rim all derive from this one colour.
    const ArtColour base = p.param == 0 ? Hex(0xF4B63A) : p.param == 1 ? Hex(0x3FC2F0) : Hex(0x8A8F9C);
    // The glow has to come first: the pad then covers its middle and leaves only the halo. Its
    // radius of 50 just reaches the picture's edges.
    if (p.param == 1) Glow(c, 50, 50, 50, Hex(0xFFFFFF), 0.9f);
    FillEllipse(c, 50, 60, 40, 36, Hex(0x000000, 0.28f));
    // This disc spans y 12 to 92 and the face y 14 to 86, so 2 dark units show at the top and 6 at
    // the bottom, which makes the pad look thick.
    FillCircle(c, 50, 52, 40, Darker(base, 0.45f));
    c.Fill(
        ArtBox::Around(50, 50, 38), [](float x, float y) { return sdf::Circle(x, y, 50, 50, 36); },
        paint::Radial{{40, 36}, 52, Lighter(base, 0.45f), base});
    StrokeRing(c, 50, 50, 36, 3, p.param == 1 ? Hex(0xFFFFFF) : Lighter(base, 0.55f));
    // The highlight lies close to the face gradient's centre at (40, 36), so both suggest one
    // light from the upper left.
    FillEllipse(c, 40, 34, 14, 7, {1, 1, 1, 0.35f});
}

void PaintMapLock(ArtCanvas& c, const ArtSynth::Params&) {
    const ArtColour metal = Hex(0xC9CED8), dark = Hex(0x3A3F4C);
    // With y pointing down, the angles from pi to 2 pi run over the top, giving an upper half
    // ring. The metal stroke is 4 narrower, which leaves 2 dark units on either side. The body is
    // drawn later and hides the ends at y 42.
    StrokeArc(c, 50, 42, 18, 10, kPi, 2 * kPi, dark);
    StrokeArc(c, 50, 42, 18, 6, kPi, 2 * kPi, metal);
    c.Fill(
        {24, 40, 76, 88}, [](float x, float y) { return sdf::Box(x, y, 50, 64, 25, 22, 6); }, paint::Solid{dark});
    // Half sizes 22 by 19 inside the dark 25 by 22 leave an even border of 3 units.
    c.Fill(
        {27, 43, 73, 85}, [](float x, float y) { return sdf::Box(x, y, 50, 64, 22, 19, 5); },
        paint::Linear{{50, 44}, {50, 86}, Hex(0xFFE07A), Hex(0xD08A10)});
    FillCircle(c, 50, 60, 5, dark);
    // The slot starts at y 62, inside the circle that ends at y 65, so the two merge into one
    // keyhole.
    StrokeLine(c, {50, 62}, {50, 74}, 4, dark);
}

void PaintMapCrown(ArtCanvas& c, const ArtSynth::Params&) {
    const std::vector<ArtPoint> crown{{12, 78}, {8, 28}, {32, 52}, {50, 16}, {68, 52}, {92, 28}, {88, 78}};
    FillPolygon(c, crown, Hex(0x8A5A00));
    // These points follow the same order as the outer crown, each moved inwards, so the brown
    // shape stays visible as an edge. Move a point in both lists together.
    const std::vector<ArtPoint> inner{{17, 73}, {14, 38}, {33, 58}, {50, 26}, {67, 58}, {86, 38}, {83, 73}};
    c.Fill(
        ArtBox::Of(inner, 1), [&](float x, float y) { return sdf::Polygon(x, y, inner); },
        paint::Linear{{50, 20}, {50, 78}, Hex(0xFFF3A0), Hex(0xF2A81B)});
    // The jewels sit exactly on the outer crown's tips, (8, 28), (50, 16) and (92, 28), and must
    // follow them if the tips move.
    for (float x : {8.0f, 50.0f, 92.0f}) FillCircle(c, x, x == 50 ? 16.0f : 28.0f, 7, Hex(0xE8424A));
    c.Fill(
        {10, 70, 90, 90}, [](float x, float y) { return sdf::Box(x, y, 50, 80, 38, 7, 3); },
        paint::Solid{Hex(0xC98A10)});
}

void PaintMapChest(ArtCanvas& c, const ArtSynth::Params&) {
    const ArtColour wood = Hex(0xA0582A), dark = Hex(0x4A2410), gold = Hex(0xF6C13B);
    c.Fill(
        {8, 40, 92, 92}, [](float x, float y) { return sdf::Box(x, y, 50, 66, 42, 26, 6); }, paint::Solid{dark});
    c.Fill(
        {12, 44, 88, 88}, [](float x, float y) { return sdf::Box(x, y, 50, 66, 38, 22, 5); },
        paint::Linear{{50, 44}, {50, 88}, Lighter(wood, 0.2f), Darker(wood, 0.15f)});
    // Taking the larger of two distances keeps only what lies inside both shapes, here the part of
    // the ellipse above y 46, which gives a domed lid. The wooden lid repeats this with radii 4
    // smaller and a cut at y 43.
    c.Fill(
        {8, 10, 92, 50}, [](float x, float y) { return std::max(sdf::Ellipse(x, y, 50, 44, 42, 32), y - 46); },
        paint::Solid{dark});
    c.Fill(
        {12, 14, 88, 46}, [](float x, float y) { return std::max(sdf::Ellipse(x, y, 50, 44, 38, 28), y - 43); },
        paint::Linear{{50, 14}, {50, 44}, Lighter(wood, 0.35f), wood});
    for (float x : {26.0f, 74.0f}) StrokeLine(c, {x, 16}, {x, 90}, 7, gold);
    // Being 6 wide, the strip covers y 43 to 49 and hides the seam between lid and body. It must
    // come after both, and the lock plate after it.
    StrokeLine(c, {10, 46}, {90, 46}, 6, gold);
    c.Fill(
        {40, 40, 60, 64}, [](float x, float y) { return sdf::Box(x, y, 50, 52, 8, 10, 3); }, paint::Solid{gold});
    FillCircle(c, 50, 52, 3, dark);
}

void PaintMapStone(ArtCanvas& c, const ArtSynth::Params&) {
    // The shadow reaches y 90 while the stone ends at y 80, so it shows mainly below.
    FillEllipse(c, 50, 58, 44, 32, Hex(0x000000, 0.2f));
    c.Fill(
        {6, 14, 94, 86}, [](float x, float y) { return sdf::Ellipse(x, y, 50, 50, 42, 30); },
        paint::Radial{{40, 38}, 50, Hex(0xFFF8E8), Hex(0xD8C8A8)});
}

// A map pin with the player's face.
void PaintMapAvatar(ArtCanvas& c, const ArtSynth::Params&) {
    const ArtColour pin = Hex(0xE8424A), skin = Hex(0xFFD3A8), edge = Hex(0x3A2A20);
    // The triangle's flat top at y 60 lies within the circle drawn next in the same colour, so the
    // two join into one pin outline.
    FillPolygon(c, {{30, 60}, {70, 60}, {50, 98}}, Darker(pin, 0.3f));
    FillCircle(c, 50, 42, 40, Darker(pin, 0.3f));
    FillCircle(c, 50, 42, 36, pin);
    FillCircle(c, 50, 42, 27, Hex(0xFFFFFF));
    FillCircle(c, 50, 44, 22, skin);
    // The hair is a circle one unit larger than the face, cut off below y 36, so it covers the
    // face's upper edge without leaving a line of skin.
    c.Fill(
        {26, 18, 74, 44}, [](float x, float y) { return std::max(sdf::Circle(x, y, 50, 44, 23), y - 36); },
        paint::Solid{Hex(0x8A4B20)});
    for (int side = -1; side <= 1; side += 2) FillEllipse(c, 50 + 8.0f * static_cast<float>(side), 45, 3, 4, edge);
    // Angles between 0 and pi lie below the centre because y points down, so the arc curves as a
    // smile, lowest at y 57.
    StrokeArc(c, 50, 50, 7, 2.2f, kPi * 0.15f, kPi * 0.85f, edge);
}

// A round arrow button that points up (the view turns it).
void PaintMapHome(ArtCanvas& c, const ArtSynth::Params&) {
    // The shadow is the button's own circle moved 3 units down. It ends at y 99, so a larger
    // offset would soon run off the picture.
    FillCircle(c, 50, 53, 46, Hex(0x000000, 0.25f));
    FillCircle(c, 50, 50, 46, Hex(0x1D5F8A));
    c.Fill(
        ArtBox::Around(50, 50, 42), [](float x, float y) { return sdf::Circle(x, y, 50, 50, 41); },
        paint::Radial{{40, 36}, 60, Hex(0x7FD8FF), Hex(0x2F8CC8)});
    // The arrow spans y 20 to 78 and is symmetric about x 50, which keeps it nearly centred when
    // turned.
    FillPolygon(c, {{50, 20}, {76, 50}, {60, 50}, {60, 78}, {40, 78}, {40, 50}, {24, 50}}, Hex(0xFFFFFF));
}

// A soft rounded hill, white to be tinted.
void PaintMapHill(ArtCanvas& c, const ArtSynth::Params&) {
    // The ellipse is centred on the bottom edge, so only its upper half shows, from x 2 to 198
    // with its top at y 10. These fixed numbers suit a picture twice as wide as high, as
    // registered below. The alpha fades to 0 at the foot, so no hard lower edge appears.
    c.Fill(
        {0, 0, c.UnitsWide(), 100}, [](float x, float y) { return std::max(sdf::Ellipse(x, y, 100, 100, 98, 90), -y); },
        paint::Linear{{100, 10}, {100, 100}, Hex(0xFFFFFF, 0.55f), Hex(0xFFFFFF, 0.0f)});
}

// Plants and rocks; param picks which. Drawn in their own colours.
void PaintMapDeco(ArtCanvas& c, const ArtSynth::Params& p) {
    const ArtColour trunk = Hex(0x7A4A22);
    switch (p.param) {
        case 0:  // leafy tree
            StrokeLine(c, {50, 60}, {50, 96}, 12, trunk);
            // Each ball draws its dark rim and its leaves together, so a later ball's rim stays
            // visible across the earlier ones. The middle ball comes last and lies in front.
            for (auto [x, y, r] : {std::array{34.0f, 50.0f, 22.0f}, {66.0f, 50.0f, 22.0f}, {50.0f, 32.0f, 28.0f}}) {
                FillCircle(c, x, y, r + 2, Hex(0x2F6B1E));
                c.Fill(
                    ArtBox::Around(x, y, r), [=](float px, float py) { return sdf::Circle(px, py, x, y, r); },
                    paint::Radial{{x - r * 0.4f, y - r * 0.4f}, r * 1.5f, Hex(0x8EE05A), Hex(0x3E9A2A)});
            }
            break;
        case 1:  // pine
            StrokeLine(c, {50, 80}, {50, 98}, 10, trunk);
            for (int i = 0; i < 3; ++i) {
                // The tiers start at y 6, 28 and 50 with half widths 22, 32 and 42. Each is 38
                // high but starts only 22 below the last, so they overlap by 16 and the lower one
                // lies in front.
                const float top = 6 + 22 * static_cast<float>(i), w = 22 + 10 * static_cast<float>(i);
                FillPolygon(c, {{50, top}, {50 + w, top + 38}, {50 - w, top + 38}}, Hex(0x1F5A34));
                FillPolygon(c, {{50, top + 4}, {50 + w - 6, top + 34}, {50 - w + 6, top + 34}}, Hex(0x2F8A4C));
            }
            break;
        case 2:  // bush with flowers
            // The three circles share one flat colour and overlap, so they read as a single bush.
            // The flowers must follow them.
            for (auto [x, r] : {std::pair{30.0f, 22.0f}, {70.0f, 22.0f}, {50.0f, 28.0f}}) {
                FillCircle(c, x, 70, r, Hex(0x3C8E2E));
            }
            for (auto [x, y] : {std::pair{30.0f, 62.0f}, {52.0f, 52.0f}, {70.0f, 66.0f}, {44.0f, 76.0f}}) {
                FillCircle(c, x, y, 6, Hex(0xFF7AA8));
                FillCircle(c, x, y, 2.5f, Hex(0xFFE04A));
            }
            break;
        case 3:  // rock
            FillEllipse(c, 50, 80, 44, 14, Hex(0x000000, 0.2f));
            FillPolygon(c, {{10, 82}, {22, 44}, {48, 30}, {78, 40}, {92, 82}}, Hex(0x6F7480));
            // The lit face reuses the corners (22, 44) and (48, 30) of the rock, so its upper edge
            // matches the silhouette exactly. Change them in both polygons.
            FillPolygon(c, {{22, 44}, {48, 30}, {56, 50}, {30, 62}}, Hex(0xA9AEB8));
            break;
        case 4:  // cactus
            StrokeLine(c, {50, 20}, {50, 96}, 20, Hex(0x2E8A46));
            // Each arm is a sideways stroke followed by an upright one from the same point, here
            // (26, 60), so the elbow stays closed.
            StrokeLine(c, {50, 60}, {26, 60}, 12, Hex(0x2E8A46));
            StrokeLine(c, {26, 60}, {26, 38}, 12, Hex(0x2E8A46));
            StrokeLine(c, {50, 50}, {74, 50}, 12, Hex(0x2E8A46));
            StrokeLine(c, {74, 50}, {74, 30}, 12, Hex(0x2E8A46));
            StrokeLine(c, {46, 24}, {46, 92}, 3, Hex(0x5FC070));
            break;
        default:  // mushroom
            // The mushroom is registered with param 5, and any unlisted param also lands here. The
            // stem begins at y 56, just above the cap's lower edge at y 58, so the cap covers its
            // top.
            StrokeLine(c, {50, 56}, {50, 92}, 16, Hex(0xF4E8D0));
            c.Fill(
                {8, 10, 92, 62}, [](float x, float y) { return std::max(sdf::Ellipse(x, y, 50, 58, 42, 44), y - 58); },
                paint::Radial{{38, 28}, 60, Hex(0xFF7A6A), Hex(0xC8202A)});
            for (auto [x, y] : {std::pair{34.0f, 34.0f}, {58.0f, 26.0f}, {68.0f, 46.0f}, {42.0f, 50.0f}}) {
                FillCircle(c, x, y, 5, Hex(0xFFFFFF));
            }
            break;
    }
}

}  // namespace

// The three buttons share one painter and differ only in the param, the fifth value of an entry.
void AddMapArt(Catalogue& out) {
    constexpr int kCell = ArtSynth::kCellPixels;
    out.push_back({"map_button_done", kCell, kCell, PaintMapButton, 0, 0});
    out.push_back({"map_button_current", kCell, kCell, PaintMapButton, 1, 0});
    out.push_back({"map_button_locked", kCell, kCell, PaintMapButton, 2, 0});
    out.push_back({"map_lock", 64, 64, PaintMapLock, 0, 0});
    out.push_back({"map_crown", 64, 64, PaintMapCrown, 0, 0});
    out.push_back({"map_chest", kCell, kCell, PaintMapChest, 0, 0});
    out.push_back({"map_stone", 48, 48, PaintMapStone, 0, 0});
    out.push_back({"map_avatar", kCell, kCell, PaintMapAvatar, 0, 0});
    out.push_back({"map_home", kCell, kCell, PaintMapHome, 0, 0});
    out.push_back({"map_hill", 256, 128, PaintMapHill, 0, 0});
    // The position in this list becomes the param, so the order must match the cases in
    // PaintMapDeco: map_tree is 0, map_cactus is 4 and map_mushroom is 5, which reaches the
    // default. The loop's count of 6 has to change with the list.
    const char* decos[] = {"map_tree", "map_pine", "map_bush", "map_rock", "map_cactus", "map_mushroom"};
    for (int i = 0; i < 6; ++i) out.push_back({decos[i], kCell, kCell, PaintMapDeco, i, 0});
}

}  // namespace hexpop::art
