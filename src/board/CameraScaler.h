// The scene's orthographic camera and its controller: fits the view to the
// screen's shape once, scrolls to the board's goal after every shot (and in
// the opening scroll, which a tap speeds up), and makes room for a banner.
// The shooter rides with the camera as its child.
#pragma once

#include <string>
#include <vector>

#include "platform/Node.h"

namespace hexpop {

class Board;
struct InputState;

class CameraScaler : public Node {
public:
    static constexpr float BASE_HALF_HEIGHT = 9.6f;

    CameraScaler(Scene& scene, std::string name = "Camera");

    // Screen fit for a screen of width x height pixels (once, at creation).
    void FitScreen(float screenWidth, float screenHeight, float tileSize);
    void ScroolTo(float posY);
    void StopScroll();
    void OnBannerSizeUpdated(float bannerHeight);
    // The camera step, after every frame's updates.
    void Step(const InputState& input, float deltaTime);
    void LateUpdate(float deltaTime) override;

    Vec2 ScreenToWorld(Vec2 pixels) const;
    Vec2 WorldToScreen(Vec2 world) const;
    float HalfHeight() const { return m_HalfHeight; }
    float HalfWidth() const { return m_HalfHeight * m_ScreenWidth / m_ScreenHeight; }

    Board* board = nullptr;
    const InputState* input = nullptr;
    float screenOffset = 0;
    float followY = 0;
    bool scrolling = false;
    bool highSeed = false;
    float speed = 0;
    bool updatedBannerSize = false;
    float m_BannerRoom = 0;  // world units kept for the banner at the bottom

    // Adjustments of the scene objects the renderer owns (backgrounds,
    // canvases, bars, scrolling panels), recorded for it to apply. Canvas
    // lengths are in canvas units.
    float m_CanvasMatch = 1;             // both canvases: 1 match the height, 0 the width
    Vec2 m_CanvasReference{1080, 1920};  // reference resolution of the canvases
    Vec2 m_BackgroundScale{1, 1};        // m_Background
    Vec2 m_Background2Scale{2, 2};       // m_Background2
    float m_TopBarOffset = 0;            // top bars moved down by this
    float m_BottomBarLift = 0;           // m_BottomBars stand at (0, their height + this)
    float m_ScrollBottomBarLift = 0;     // m_ScrollBottomBars likewise
    float m_ScrollHeightLoss = 0;        // height each of m_Scrolls gives up
    float m_ScrollShift = 0;             // and how far it moves up (negative: down)
    // Height of the main canvas for the current screen and match.
    float CanvasHeight() const;

private:
    Sequence coBannerSizeUpdated();
    void ApplyBanner();

    float m_BannerPixels = 0;
    bool m_BannerApplied = false;

    float m_HalfHeight = BASE_HALF_HEIGHT;
    float m_ScreenWidth = 1080;
    float m_ScreenHeight = 1920;
};

}  // namespace hexpop
