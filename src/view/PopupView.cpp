/*
 * Turns the level controller's state into a banner and draws it, together with the notice line, as
 * plain rectangles and centred text. BannerOf decides what to show and the two drawing helpers
 * only lay it out, so neither keeps state between frames.
 */
#include "view/PopupView.h"

#include <algorithm>

#include "flow/GameScene.h"
#include "flow/LevelController.h"
#include "view/ViewFrame.h"

namespace hexpop {
namespace {

constexpr const char* kResultPopup = "PopupResult";
// Banner: height and text sizes in canvas units.
constexpr float kBannerHeight = 250;
constexpr float kBannerTitle = 70;
constexpr float kBannerSubtitle = 34;
// Notice line: height and text size in canvas units, centre as a fraction
// of the output's height (below the targets panel).
constexpr float kNoticeHeight = 64;
constexpr float kNoticeText = 30;
constexpr float kNoticeTop = 0.16f;
// A long notice shrinks to this share of the output's width.
constexpr float kNoticeWidth = 0.94f;

}  // namespace

// A level that cannot start wins over an open result popup. Without either, the default Banner is
// returned and its `shown` stays false. The banner holds views, not copies, so the problem text
// must outlive its use.
PopupView::Banner PopupView::BannerOf(const ViewFrame& frame) {
    const LevelController& controller = *frame.Game().controller;
    const std::string& problem = controller.StartProblem();
    if (!problem.empty()) return {true, "This level cannot be played", problem};
    const auto& popups = controller.Popups();
    if (std::find(popups.begin(), popups.end(), kResultPopup) == popups.end()) return {};
    // Every outcome other than Won reads as out of moves.
    const bool won = controller.GetOutcome() == LevelController::Outcome::Won;
    return {true, won ? "Level complete" : "Out of moves", "Click to play again"};
}

void PopupView::Add(ViewFrame& frame, std::string_view notice, bool banner) const {
    AddNotice(frame, notice);
    // With `banner` false the level controller is not read at all.
    if (banner) AddBanner(frame, BannerOf(frame));
}

void PopupView::AddNotice(ViewFrame& frame, std::string_view notice) {
    if (notice.empty()) return;
    const float h = kNoticeHeight * frame.CanvasScale();
    const float y = frame.Height() * kNoticeTop;
    frame.Rect({0, y - h * 0.5f, frame.Width(), h}, DrawColour{60, 16, 16, 210});
    // The 1 is the text's scale; the last argument is the width limit.
    frame.Text(notice, kNoticeText, frame.Width() * 0.5f, y, TextAlign::Centre, DrawColour{255, 220, 200, 255}, 1,
               frame.Width() * kNoticeWidth);
}

void PopupView::AddBanner(ViewFrame& frame, const Banner& banner) {
    if (!banner.shown) return;
    const float h = kBannerHeight * frame.CanvasScale();
    const float y = frame.Height() * 0.5f;
    frame.Rect({0, y - h * 0.5f, frame.Width(), h}, DrawColour{12, 16, 40, 200});
    // Offsets are shares of the banner's height: the title sits 35 canvas units above the middle
    // and the subtitle 67.5 below it.
    frame.Text(banner.title, kBannerTitle, frame.Width() * 0.5f, y - h * 0.14f, TextAlign::Centre);
    frame.Text(banner.subtitle, kBannerSubtitle, frame.Width() * 0.5f, y + h * 0.27f, TextAlign::Centre,
               DrawColour{255, 236, 170, 255});
}

}  // namespace hexpop
