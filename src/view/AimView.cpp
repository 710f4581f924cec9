/*
 * Turns the gun's aiming state into pictures for one frame. Add leaves early when the gun is
 * inactive; otherwise it adds the glow, the markers, the two legs of the path and the marks. The
 * only state that changes between frames is the time each leg appeared, which drives its dots;
 * hiding a leg resets it, so its flow starts afresh.
 */
#include "view/AimView.h"

#include <cmath>

#include "assets/art/ArtSynth.h"
#include "board/Board.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "shooting/Gun.h"
#include "view/ViewFrame.h"

namespace hexpop {
namespace {

constexpr float kDotSpacing = 0.42f;
constexpr float kDotSize = 0.2f;
constexpr float kDashSpeed = 1.1f;    // world units per second along the line
constexpr float kMuzzleClear = 0.9f;  // no dots over the loaded bubble
constexpr float kBounceMarkSize = 0.75f;
constexpr float kEndMarkSize = 0.6f;
constexpr float kGlowSize = 1.6f;
constexpr float kMarkPulse = 6.0f;

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The tint of a bubble colour slot of the game's palette; white outside it.
Rgba SlotColour(const GameManager& manager, int32_t slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= manager.m_BubbleColors.size()) return {};
    const GameManager::Color& c = manager.m_BubbleColors[static_cast<std::size_t>(slot)];
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1};
}

}  // namespace

AimView::AimView()
    : m_Glow(ArtSynth::Id("mark_glow")),
      m_Landing(ArtSynth::Id("marker_landing")),
      m_Future(ArtSynth::Id("marker_future")),
      m_Dot(ArtSynth::Id("preview_dot")),
      m_Bounce(ArtSynth::Id("mark_bounce")) {}

void AimView::Add(ViewFrame& frame) {
    const GameScene& game = frame.Game();
    const Gun& gun = *game.gun;
    if (!gun.ActiveInHierarchy()) {
        m_Line1Since = m_Line2Since = -1;
        return;
    }
    if (gun.effectLooking.shown) {
        Rgba glow = gun.effectLooking.colorMin;
        glow.a *= 0.8f;
        frame.Picture(m_Glow, gun.effectLooking.position.xy(), kGlowSize, 0, glow);
    }
    if (gun.snap && gun.snap->ActiveInHierarchy())
        frame.Picture(m_Landing, gun.snap->Position().xy(), game.board->tileSize);
    for (const Node* marker : gun.futureObjects)
        if (marker->ActiveInHierarchy()) frame.Picture(m_Future, marker->Position().xy(), game.board->tileSize);
    AddLine(frame, gun.playerDirectLine, m_Line1Since, kMuzzleClear);
    // The second leg belongs to the first: hidden with it.
    if (gun.playerDirectLine.shown) AddLine(frame, gun.playerDirectLine2, m_Line2Since, 0);
    else m_Line2Since = -1;
    AddMark(frame, gun.effectCoverDirectLeft, kBounceMarkSize);
    AddMark(frame, gun.effectCoverDirectRight, kBounceMarkSize);
    AddMark(frame, gun.effectCoverDirect2, kEndMarkSize);
}

void AimView::AddLine(ViewFrame& frame, const PreviewLine& line, double& shownSince, float clear) const {
    if (!line.shown || line.points.size() < 2) {
        shownSince = -1;
        return;
    }
    // Keeps the first time while the line stays shown, even when its points move, so aiming does
    // not restart the flow.
    if (shownSince < 0) shownSince = frame.Time();
    const Vec2 from = line.points[0].xy(), to = line.points[1].xy();
    const float length = Distance(from, to);
    // Rejects a zero length before the division, and NaN too, as no comparison with NaN holds.
    if (!(length > 0)) return;
    const Vec2 unit = (to - from) / length;
    // scrollSpeed counts in dot spacings, the elapsed part in world units. With scrollSpeed 0 and
    // 0.5 s shown, the offset is 0.55 and the phase 0.13.
    const float offset = -line.scrollSpeed * kDotSpacing + static_cast<float>(frame.Time() - shownSince) * kDashSpeed;
    const float phase = std::fmod(offset, kDotSpacing);
    const Rgba tint = SlotColour(frame.Game().manager, line.textureSlot);
    // fmod keeps the sign, so the phase can be negative; the clear test drops such dots. With
    // phase 0.1 and clear 0.9, the dots at 0.1 and 0.52 are skipped and the one at 0.94 is the
    // first drawn.
    for (float d = phase; d <= length; d += kDotSpacing)
        if (d >= clear) frame.Picture(m_Dot, from + unit * d, kDotSize, 0, tint);
}

void AimView::AddMark(ViewFrame& frame, const PreviewMark& mark, float size) const {
    if (!mark.shown) return;
    // Maps the sine from -1..1 to 0..1, so Mix stays between the two colours; one pulse lasts
    // about 1.05 s.
    const float t = 0.5f + 0.5f * static_cast<float>(std::sin(frame.Time() * kMarkPulse));
    frame.Picture(m_Bounce, mark.position.xy(), size, 0, Mix(mark.colorMin, mark.colorMax, t));
}

}  // namespace hexpop
