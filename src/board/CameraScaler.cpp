/*
 * Runs the camera: FitScreen derives the view size and the interface adjustments from the screen's
 * shape, ScroolTo sets a goal height, and LateUpdate moves towards it through Step. The first
 * scroll of a level has its own speed, which a tap raises, and nearing the goal tells the board
 * so. A banner height is taken once, applied a frame later and added again after every later fit,
 * because a fit starts from the unadjusted values.
 */
#include "board/CameraScaler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/Board.h"
#include "core/DebugLog.h"
#include "platform/Input.h"
#include "platform/Scene.h"

namespace hexpop {
namespace {

constexpr float kWideAspect = 16.0f / 9.0f;
constexpr float kTallFrom = 1.8f;       // screens taller than this per unit of width are fitted
constexpr float kVeryTallFrom = 2.01f;  // from here the bars and panels move as well
constexpr float kTopBarDrop = 90.0f;
constexpr float kOpeningSpeed = 5.0f;
constexpr float kTapSpeed = 15.0f;
constexpr float kLaterStartSpeed = 10.0f;
constexpr float kLaterSpeed = 5.0f;
constexpr float kCompleteWithin = 1.0f;
constexpr float kEndWithin = 0.1f;

}  // namespace

CameraScaler::CameraScaler(Scene& scene, std::string name) : Node(scene, std::move(name)) {}

// Always derived from the base half-height, so fitting again (a resized
// window) does not compound.
void CameraScaler::FitScreen(float screenWidth, float screenHeight, float tileSize) {
    // The negated comparisons also catch NaN; a refused size leaves the previous fit in force.
    if (!(screenWidth > 0) || !(screenHeight > 0) || !std::isfinite(screenWidth) || !std::isfinite(screenHeight)) {
        DebugLog::LogError("CameraScaler: screen size ", screenWidth, " x ", screenHeight, " ignored");
        return;
    }
    m_ScreenWidth = screenWidth;
    m_ScreenHeight = screenHeight;
    m_HalfHeight = BASE_HALF_HEIGHT;
    screenOffset = 0;
    m_CanvasMatch = 1;
    m_BackgroundScale = {1, 1};
    m_Background2Scale = {2, 2};
    m_TopBarOffset = 0;
    m_BottomBarLift = 0;
    m_ScrollHeightLoss = 0;
    m_ScrollShift = 0;
    m_ScrollBottomBarLift = 0;

    const float r = screenHeight / screenWidth;
    const float c = r / kWideAspect;
    // Growing the half-height by c keeps the view as wide as on a 16:9 screen: 1080 x 2400 gives r
    // = 2.22 and c = 1.25, so a half-height of 12, a half-width of still 5.4 and a screenOffset of
    // 2.4.
    if (r > kTallFrom) {
        m_HalfHeight = BASE_HALF_HEIGHT * c;
        m_CanvasMatch = 0;
        m_Background2Scale = {2 * c, 2 * c};
        screenOffset = m_HalfHeight - BASE_HALF_HEIGHT;
    }
    if (r >= kVeryTallFrom) {
        m_BackgroundScale = {c, c};
        m_TopBarOffset = kTopBarDrop;
        const float halfCell = tileSize * 100.0f * 0.5f;
        m_BottomBarLift = halfCell;
        m_ScrollBottomBarLift = halfCell;
        m_ScrollHeightLoss = halfCell + kTopBarDrop;
        // A panel that gives up halfCell at the bottom and kTopBarDrop at the top has its centre
        // moved up by half the difference.
        m_ScrollShift = halfCell * 0.5f - kTopBarDrop * 0.5f;
        screenOffset -= tileSize * 0.5f;
    }
    // The resets above wiped the banner's share, so it goes back on top of the new fit.
    if (m_BannerApplied) ApplyBanner();
}

// Blends the width and height scales in logarithms, weighted by m_CanvasMatch. At 1 the result is
// the reference height, 1920; at 0 the width decides, so 1080 x 2400 gives 2400.
float CameraScaler::CanvasHeight() const {
    const float logWidth = std::log2(m_ScreenWidth / m_CanvasReference.x);
    const float logHeight = std::log2(m_ScreenHeight / m_CanvasReference.y);
    const float scale = std::exp2(logWidth + (logHeight - logWidth) * m_CanvasMatch);
    return m_ScreenHeight / scale;
}

void CameraScaler::ScroolTo(float posY) {
    followY = posY;
    scrolling = true;
    highSeed = false;
    // Before the first frame the frame time is still 0; the physics step
    // stands in so that the opening scroll moves.
    float dt = GetScene().Time().deltaTime;
    if (!(dt > 0)) dt = GetScene().Time().fixedDeltaTime;
    // Without a board there is no opening to wait for, so the later speeds apply.
    const bool afterOpening = !board || board->IsFirstScroll();
    speed = dt * (afterOpening ? kLaterStartSpeed : kOpeningSpeed);
}

void CameraScaler::StopScroll() {
    scrolling = false;
    highSeed = false;
}

void CameraScaler::Step(const InputState& in, float deltaTime) {
    if (!scrolling) return;
    const bool afterOpening = !board || board->IsFirstScroll();
    if (!afterOpening) {
        // Only the first release counts: highSeed blocks the rest, and the raised speed stays a
        // fixed distance per step until the scroll ends.
        if (in.Released() && !highSeed) {
            highSeed = true;
            speed = deltaTime * kTapSpeed;
        }
    } else {
        speed = deltaTime * kLaterSpeed;
    }
    Vec3 p = Position();
    const float gap = followY - p.y;
    // Capping the move at the gap keeps the camera from overshooting and swinging about the goal.
    const float move = std::min(std::fabs(gap), std::max(speed, 0.0f));
    p.y += gap < 0 ? -move : move;
    const float remaining = std::fabs(followY - p.y);
    // Reported up to one unit early and possibly in several steps; the board acts on the first
    // call of a level only.
    if (remaining <= kCompleteWithin && board) board->OnCameraScrollComplete();
    if (remaining <= kEndWithin) {
        scrolling = false;
        highSeed = false;
        p.y = followY;
    }
    SetPosition(p);
}

void CameraScaler::LateUpdate(float deltaTime) {
    static const InputState kNoInput;
    Step(input ? *input : kNoInput, deltaTime);
}

void CameraScaler::OnBannerSizeUpdated(float bannerHeight) {
    // Later reports are ignored, even if their height differs.
    if (updatedBannerSize) return;
    updatedBannerSize = true;
    m_BannerPixels = std::isfinite(bannerHeight) ? std::max(bannerHeight, 0.0f) : 0.0f;
    StartSequence(coBannerSizeUpdated());
}

Sequence CameraScaler::coBannerSizeUpdated() {
    co_await WaitForFrame();
    // Set only after the wait: a fit during that frame leaves the banner out, so it is not added
    // twice.
    m_BannerApplied = true;
    ApplyBanner();
}

// The banner's height in canvas units replaces the scrolling bottom bars'
// lift and is taken off the scrolling panels on top of the screen fit.
void CameraScaler::ApplyBanner() {
    const float h = m_BannerPixels / m_ScreenHeight * CanvasHeight();
    m_ScrollBottomBarLift = h;
    m_ScrollHeightLoss += h;
    m_ScrollShift += h * 0.5f;
    // The same share of the screen in world units: 120 of 2400 pixels at a half-height of 12 keeps
    // 1.2 free.
    m_BannerRoom = m_BannerPixels / m_ScreenHeight * 2.0f * m_HalfHeight;
}

Vec2 CameraScaler::ScreenToWorld(Vec2 pixels) const {
    const Vec2 centre = Position().xy();
    return {centre.x + (pixels.x / m_ScreenWidth * 2.0f - 1.0f) * HalfWidth(),
            centre.y + (pixels.y / m_ScreenHeight * 2.0f - 1.0f) * HalfHeight()};
}

Vec2 CameraScaler::WorldToScreen(Vec2 world) const {
    const Vec2 centre = Position().xy();
    return {((world.x - centre.x) / HalfWidth() + 1.0f) * 0.5f * m_ScreenWidth,
            ((world.y - centre.y) / HalfHeight() + 1.0f) * 0.5f * m_ScreenHeight};
}

}  // namespace hexpop
