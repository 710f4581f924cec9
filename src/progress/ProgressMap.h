// The level map: one button per level, level 1 at the bottom, built from a
// small ring of pages that are moved and relabelled as the player scrolls,
// so all the levels cost five pages. It owns the ring, the scroll camera,
// the avatar that marks the newest unlocked level, the player's scrolling
// and taps on levels (a press and release less than 40 pixels apart on an
// unlocked level selects it; more is a scroll), and the map's side of a won
// level's after-level chain. The scene controller tells it when the map is
// shown and hears level selections and the chain's hand-offs.
//
// World units, y up; the camera's height is the middle of the screen, and
// one screen shows 19.2 units (a page) at the default camera.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/Easing.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "progress/Map.h"
#include "progress/MapScroll.h"
#include "progress/ProgMapCameraFollow.h"

namespace hexpop {

class PlayerInfo;

// The marker of the newest unlocked level: where it stands and its walk.
struct PlayerAvatar {
    Vec2 m_Position;
    bool m_Shown = false;
    bool m_Walking = false;
    Vec2 m_From, m_To;
    float m_Time = 0;
};

class ProgressMap : public Node {
public:
    static constexpr int32_t PAGES = 5;
    static constexpr float ANCHOR_MIN = 2.5f;
    static constexpr float ACTIVE_RANGE = 25;    // a page is active this near the camera
    static constexpr float TAP_RADIUS = 1.2f;    // world units around a button
    static constexpr float TAP_SLOP = 40;        // pixels between press and release
    static constexpr float AVATAR_RISE = 1.5f;   // above its button
    static constexpr float AVATAR_WALK = 0.75f;  // seconds
    static constexpr float HALF_HEIGHT = 9.6f;   // of the camera, world units

    ProgressMap(Scene& scene, PlayerInfo& profile);

    std::array<Map*, PAGES> m_Maps{};  // bottom to top; page k shows block min + k
    ProgMapCameraFollow m_Camera;
    PlayerAvatar m_PlayerAvatar;
    int32_t min = 0;
    int32_t max = PAGES - 1;
    float anchorMin = ANCHOR_MIN;
    float anchorMax = ANCHOR_MIN + (PAGES - 1) * Map::HEIGHT;
    float mapHeight = Map::HEIGHT;
    int32_t levelPerMap = Map::LEVELS;
    LevelButtonContext m_Context;

    // The frame's input and the screen's size in pixels (for the tap
    // rule and the drag's scale); set by the owner before each frame.
    InputState m_Input;
    float m_ScreenWidth = 1080;
    float m_ScreenHeight = 1920;
    // Whether a tap may select a level now (one popup open, no touch
    // blocker, the game shown); selects it (PlayScene.OnSelectLevel).
    std::function<bool()> m_CanSelect;
    std::function<void(int32_t)> m_OnSelectLevel;

    // Pages 0..4 on blocks 0..4, then FixCamera.
    void Refresh();
    // Slides the ring and the camera to the level being played (or the
    // newest unlocked one when none), lets the ring settle around the
    // camera, then places the avatar.
    void FixCamera();
    // Back to the player's place from anywhere on the map.
    void JumpToCurrent();
    void PauseCamera(bool isPause) { m_Camera.m_Paused = isPause; }
    // The button showing `level`, or null when the ring does not hold it.
    LevelButton* GetLevelButton(int32_t level);
    void UpdateButtonStatus(int32_t level, bool crownAnim);
    void SetAvatarToCurrent();
    void SetAvatarToPlayingLevel();
    void MoveAvatarToCurrent();
    bool AvatarInRange(int32_t level) const;

    // Where a level's button stands in the world, whatever the ring holds.
    static Vec2 LevelPosition(int32_t level);
    static int32_t PageOf(int32_t level, int32_t min) { return (level - 1) / Map::LEVELS - min; }
    static int32_t ButtonOf(int32_t level) { return (level - 1) % Map::LEVELS; }

    float CameraHeight() const { return m_Camera.m_Position.y; }
    float PixelsPerUnit() const { return m_ScreenHeight / (2 * HALF_HEIGHT); }
    // Drags the map by `pixels` (positive towards higher levels) and lets
    // it settle; the ring follows one page per frame.
    void ScrollBy(float pixels);
    // The "back to my level" button: shown while the newest unlocked level
    // is off screen, at the lower right (screen pixels, y up); its arrow
    // points towards that level.
    bool HomeButtonShown() const;
    Vec2 HomeButtonCentre() const { return {m_ScreenWidth * 0.86f, m_ScreenHeight * 0.08f}; }
    float HomeButtonRadius() const { return m_ScreenWidth * 0.08f; }
    bool HomeIsAbove() const;
    // Nothing moves: no scroll, no walk, no button animation.
    bool AtRest() const { return m_Scroll.AtRest() && !m_PlayerAvatar.m_Walking && !m_ButtonsAnimating; }
    // No page would move at the camera's height.
    bool RingSettled() const;
    // Pages moved since start-up (recycling), for tests and measurements.
    int32_t Recycled() const { return m_Recycled; }

    void Update(float deltaTime) override;
    void LateUpdate(float deltaTime) override;

private:
    void ResetRing();
    void SetAnchors();
    void SettleRing();
    bool RecycleDown(float height);
    bool RecycleUp(float height);
    void MovePageDown();
    void MovePageUp();
    void Recycle(float height);
    void PlaceAvatar(int32_t level);
    void HandleTap();
    void MoveCamera(float height);
    void ActivatePages();
    void UpdateLimits();

    PlayerInfo& m_Profile;
    std::array<Map, PAGES> m_Pages;
    MapScroll m_Scroll;
    Vec2 m_PressPos;
    bool m_Pressed = false;
    int32_t m_Recycled = 0;
    bool m_ButtonsAnimating = false;
};

}  // namespace hexpop
