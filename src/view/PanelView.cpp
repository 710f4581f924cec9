/*
 * Draws the targets panel from the scene's UIOrder. Add lays the bar across the top, then the
 * level, target and moves, and hands the right-hand side to AddScore for the score, its bar and
 * the stars. Positions and lengths are canvas units multiplied by the frame's canvas scale, except
 * the target's picture, which is placed in world units at its own node. Only the picture ids
 * looked up at construction are kept between frames.
 */
#include "view/PanelView.h"

#include <algorithm>
#include <string>

#include "assets/art/ArtSynth.h"
#include "board/CameraScaler.h"
#include "flow/GameScene.h"
#include "flow/UIOrder.h"
#include "shooting/Gun.h"
#include "view/ViewFrame.h"

namespace hexpop {
namespace {

// In canvas units from the top of the screen.
constexpr float kTopBarHeight = 138;
constexpr float kOrderPictureSize = 0.85f;  // world units
constexpr float kSideMargin = 40;
constexpr float kRowA = 38;
constexpr float kRowB = 100;
constexpr float kLabelText = 28;
constexpr float kValueText = 44;
constexpr float kMovesText = 62;
constexpr float kBarLength = 310;  // the score bar at fill 1
constexpr float kBarThickness = 24;
constexpr float kStarSize = 46;
// Where the star marks are centred, as shares of the bar's length: 0.47 of 310 units puts the
// first 145.7 units from the left end, and the last sits on the right end.
constexpr std::array<float, 3> kStarAt{0.47f, 0.75f, 1.0f};

constexpr DrawColour kLabel{255, 236, 170, 255};

}  // namespace

PanelView::PanelView()
    : m_TopBar(ArtSynth::Id("topbar")),
      m_Star(ArtSynth::Id("star")),
      m_StarEmpty(ArtSynth::Id("star_empty")) {
    for (std::size_t i = 0; i < m_OrderPictures.size(); ++i)
        m_OrderPictures[i] = ArtSynth::Id("order_" + std::to_string(i));
}

void PanelView::Add(ViewFrame& frame) {
    const GameScene& game = frame.Game();
    const UIOrder& order = *game.uiOrder;
    const float k = frame.CanvasScale();
    // The rows and the score bar are all measured from this offset, so the whole strip slides
    // together, while the background still starts at the screen's top edge.
    const float top = game.camera->m_TopBarOffset * k;
    const float alpha = std::clamp(game.gun->topbarAlpha, 0.0f, 1.0f);
    frame.ScreenPicture(m_TopBar, {0, 0, frame.Width(), top + kTopBarHeight * k}, {1, 1, 1, alpha});
    if (order.m_LevelText.empty()) return;  // no level set up yet

    frame.Text(order.m_LevelText, kLabelText, kSideMargin * k, top + kRowA * k, TextAlign::Left, kLabel);
    const float pop = order.m_OrderLabel.LocalScale().x;
    if (order.m_OrderImage) {
        // The array holds four pictures, so an index outside 0 to 3 takes the nearest one instead
        // of reading past it.
        const int picture = std::clamp(order.m_OrderPicture, 0, 3);
        const Vec2 at = order.m_OrderImage->Position().xy();
        frame.Picture(m_OrderPictures[static_cast<std::size_t>(picture)], at, kOrderPictureSize * pop);
        const PixelPoint p = frame.ToPixels(at);
        // The count starts 0.51 world units right of the picture's centre; the pop scales both but
        // leaves this distance alone.
        frame.Text(order.m_OrderText, kValueText, p.x + kOrderPictureSize * 0.6f * frame.PixelsPerUnit(), p.y,
                   TextAlign::Left, kWhite, pop);
    }
    frame.Text("Moves", kLabelText, frame.Width() * 0.5f, top + kRowA * k, TextAlign::Centre, kLabel);
    frame.Text(order.m_MovesText, kMovesText, frame.Width() * 0.5f, top + kRowB * k, TextAlign::Centre, kWhite);
    AddScore(frame, top, frame.Width() - kSideMargin * k);
}

void PanelView::AddScore(ViewFrame& frame, float top, float right) {
    const UIOrder& order = *frame.Game().uiOrder;
    const float k = frame.CanvasScale();
    const float scorePop = order.m_ScoreLabel.LocalScale().x;
    frame.Text(order.m_ScoreText, kValueText, right, top + kRowA * k, TextAlign::Right, kWhite, scorePop);
    const float barLeft = right - kBarLength * k;
    const float barTop = top + kRowB * k - kBarThickness * k * 0.5f;
    frame.Rect({barLeft, barTop, kBarLength * k, kBarThickness * k}, DrawColour{20, 24, 48, 170});
    // m_BarWidth is a length in canvas units, not a share: 155 fills half of the 310, and larger
    // values stop at the bar's end.
    const float fill = std::clamp(order.m_BarWidth, 0.0f, kBarLength);
    frame.Rect({barLeft, barTop, fill * k, kBarThickness * k}, DrawColour{255, 196, 40, 255});
    for (std::size_t i = 0; i < kStarAt.size(); ++i) {
        const bool shown = order.m_StarShown[i];
        // An unearned star ignores its animated scale and stays full size; an earned one never
        // goes below zero, which would give a rectangle of negative size.
        const float scale = shown ? std::max(order.m_StarScale[i], 0.0f) : 1.0f;
        const float size = kStarSize * k * scale;
        const float x = barLeft + kStarAt[i] * kBarLength * k, y = barTop + kBarThickness * k * 0.5f;
        frame.ScreenPicture(shown ? m_Star : m_StarEmpty, {x - size * 0.5f, y - size * 0.5f, size, size});
    }
}

}  // namespace hexpop
