/*
 * Draws the field in three separate steps: the backdrop with its side walls, the bottom wall and
 * the objects. AddObjects collects the active board objects, sorts them by drawing order and hands
 * each to AddObject, which asks the object's kind for its look and turns that into a picture, an
 * overlay and a text. The band, wall and sort lists are members, so their memory is reused from
 * frame to frame.
 */
#include "view/BoardView.h"

#include <algorithm>
#include <cmath>

#include "assets/art/ArtSynth.h"
#include "board/Board.h"
#include "board/Wall.h"
#include "flow/GameScene.h"
#include "objects/BoardObject.h"
#include "view/PictureCache.h"
#include "view/ViewFrame.h"

namespace hexpop {
namespace {

// Walls show a sliver inside the field so its edge is always visible.
constexpr float kWallSliver = 0.08f;
// Counts on objects (thunder clouds, torpedoes), as a share of a cell.
constexpr float kObjectText = 0.5f;
// Where an overlay sits from the object's centre, in cells.
constexpr Vec2 kOverlayAt{0.28f, 0.28f};

}  // namespace

BoardView::BoardView(PictureCache& names) : m_Names(names), m_Wall(ArtSynth::Id("wall")) {
    m_Sorted.reserve(2048);
    m_Bands.reserve(kBandsReserved);
    m_Walls.reserve(kBandsReserved);
}

// Beyond the walls nothing of the field shows: the walls fill the rest.
void BoardView::AddBackdrop(ViewFrame& frame) {
    const float w = frame.Width(), h = frame.Height();
    const int rows = static_cast<int>(std::lround(h));
    // The bands are built from the rounded height alone, so they are rebuilt only when it changes.
    if (rows != m_BandsHeight) {
        BackdropBands(rows, m_Bands);
        m_BandsHeight = rows;
    }
    for (const BackdropBand& band : m_Bands)
        frame.Rect({0, static_cast<float>(band.top), w, static_cast<float>(band.rows)}, {band.r, band.g, band.b, 255});
    // Bubble sides are hundredths of the shorter screen side, positions fractions of width and
    // height: on 1000 by 2000 pixels a side of 12 is 120 pixels.
    const float unit = std::min(w, h) / 100.0f;
    for (const BackdropBubble& bubble : BackdropBubbles()) {
        const float side = bubble.side * unit;
        frame.ScreenPicture(bubble.picture, {bubble.x * w - side * 0.5f, bubble.y * h - side * 0.5f, side, side});
    }
    const float inner = Wall::INNER_X - kWallSliver;
    const float outer = Wall::INNER_X + Wall::THICKNESS;
    const float leftInner = frame.ToPixels({-inner, 0}).x, leftOuter = frame.ToPixels({-outer, 0}).x;
    const float rightInner = frame.ToPixels({inner, 0}).x, rightOuter = frame.ToPixels({outer, 0}).x;
    // The wall reaches at least to the screen edge: with its outer edge at pixel 40 it starts at
    // 0, with -30 it starts at -30.
    const float left = std::min(0.0f, leftOuter);
    m_Walls.clear();
    BackdropWall(left, leftInner - left, h, 0, w, m_Walls);
    BackdropWall(rightInner, std::max(w, rightOuter) - rightInner, h, 0, w, m_Walls);
    for (const BackdropFill& f : m_Walls) frame.Rect({f.x, f.y, f.w, f.h}, {f.r, f.g, f.b, f.a});
}

void BoardView::AddBottomWall(ViewFrame& frame) const {
    const Node* bot = frame.Game().wallBot.get();
    if (!bot || !bot->ActiveInHierarchy()) return;
    const float left = frame.ToPixels({-Wall::INNER_X, 0}).x, right = frame.ToPixels({Wall::INNER_X, 0}).x;
    const PixelPoint top = frame.ToPixels({0, bot->Position().y});
    frame.ScreenPicture(m_Wall, {left, top.y, right - left, Wall::THICKNESS * frame.PixelsPerUnit()});
}

void BoardView::AddObjects(ViewFrame& frame) {
    const Board& board = *frame.Game().board;
    m_Sorted.clear();
    int64_t index = 0;
    for (const Node* child : board.bubbleGroup->Children()) {
        ++index;
        if (!child->ActiveInHierarchy()) continue;
        const auto* obj = dynamic_cast<const BoardObject*>(child);
        if (!obj) continue;
        // The order fills the upper 32 bits and the child index the lower, so order 2 and index 5
        // give 2 * 2^32 + 5. Objects of equal order keep their child order although std::sort is
        // not stable, since no two keys match.
        m_Sorted.emplace_back(static_cast<int64_t>(obj->m_Sprite.order) << 32 | index, obj);
    }
    std::sort(m_Sorted.begin(), m_Sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, obj] : m_Sorted) AddObject(frame, *obj);
}

void BoardView::AddObject(ViewFrame& frame, const BoardObject& obj) {
    const Board& board = *frame.Game().board;
    const KindLook& kind = m_Looks.For(obj.m_Id);
    LookContext context{m_Kinds, m_Names};
    ObjectLook look;
    kind.Describe(obj, context, look);
    if (!look.visible) return;
    // World units per picture pixel: a picture kCellPixels wide comes out one tile wide at scale
    // 1.
    const float cell = board.tileSize / ArtSynth::kCellPixels;
    const float degrees = look.ownRotation ? look.degrees : obj.Rotation();
    const Vec2 at = obj.Position().xy() + Rotate(kind.Offset(), degrees);
    const float scale = obj.LossyScale().x * look.scale;
    const float size = ArtSynth::Width(look.picture) * cell * scale;
    Rgba tint = obj.m_Sprite.color;
    tint.a *= look.alpha;
    frame.Picture(look.picture, at, size, degrees, tint);
    if (look.overlay) {
        // The shift grows with the scale but does not rotate, so the overlay stays upright on the
        // same side of a turned object.
        const Vec2 mark = obj.Position().xy() + kOverlayAt * scale;
        frame.Picture(*look.overlay, mark, board.tileSize * look.overlayScale * scale, 0, tint);
    }
    if (!look.text.empty()) {
        const PixelPoint p = frame.ToPixels(obj.Position().xy() + Vec2{0, -0.05f});
        // Converts the text height from world units through pixels to canvas units; the floor
        // keeps a zero canvas scale out of the division.
        const float canvas =
            kObjectText * board.tileSize * frame.PixelsPerUnit() / std::max(frame.CanvasScale(), 1e-3f);
        frame.Text(look.text, canvas, p.x, p.y, TextAlign::Centre, kWhite, scale);
    }
}

}  // namespace hexpop
