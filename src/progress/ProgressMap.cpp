/*
 * Shows a long column of levels through a few pages that change places as the camera moves. Update
 * advances buttons and avatar and handles taps and scrolling; LateUpdate then moves at most one
 * page to the other end of the ring, while FixCamera and SettleRing make several moves in one call
 * after a jump. min and max are the lowest and highest blocks held, and the anchors are the
 * heights of those blocks, so SetAnchors must follow each change to them.
 */
#include "progress/ProgressMap.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalConfig.h"
#include "platform/Scene.h"
#include "progress/PlayerInfo.h"

namespace hexpop {

ProgressMap::ProgressMap(Scene& scene, PlayerInfo& profile) : Node(scene, "ProgressMap"), m_Profile(profile) {
    m_Context.profile = &profile;
    for (int32_t k = 0; k < PAGES; ++k) m_Maps[k] = &m_Pages[k];
    ResetRing();
    UpdateLimits();
}

// The anchors follow the ring's blocks; computed, not summed, so that a
// long scroll does not drift the pages off their levels.
void ProgressMap::SetAnchors() {
    anchorMin = ANCHOR_MIN + static_cast<float>(min) * mapHeight;
    anchorMax = ANCHOR_MIN + static_cast<float>(max) * mapHeight;
}

// The pages may be in any order after scrolling; each is relabelled by its place in m_Maps, so the
// order itself need not be restored. The anchors must be set first, because the page heights are
// counted from anchorMin.
void ProgressMap::ResetRing() {
    min = 0;
    max = PAGES - 1;
    SetAnchors();
    for (int32_t k = 0; k < PAGES; ++k) {
        m_Maps[k]->m_Height = anchorMin + static_cast<float>(k) * mapHeight;
        m_Maps[k]->Setup(k * levelPerMap + 1, m_Context);
    }
}

void ProgressMap::Refresh() {
    ResetRing();
    FixCamera();
}

void ProgressMap::UpdateLimits() { m_Scroll.SetLimits(0, LevelPosition(GlobalConfig::MAX_LEVEL).y); }

// Works from the level number alone, so it also serves levels that no page holds at the moment.
Vec2 ProgressMap::LevelPosition(int32_t level) {
    const int32_t block = (level - 1) / Map::LEVELS;
    const Vec2 local = Map::ButtonLocal(ButtonOf(level));
    return {local.x, ANCHOR_MIN + static_cast<float>(block) * Map::HEIGHT + local.y};
}

void ProgressMap::FixCamera() {
    const int32_t target = m_Profile.m_PlayingLevel > 0 ? m_Profile.m_PlayingLevel : m_Profile.m_CurrentLevel;
    // How many blocks the target lies above the lowest page. The division counts the last level of
    // a block towards the next block.
    const int32_t count = target / levelPerMap - min;
    if (count > 0) {
        m_Camera.MoveCameraTo(anchorMin + mapHeight * static_cast<float>(count));
        const float down = anchorMin + mapHeight * static_cast<float>(count + 1);
        const float up = anchorMax + mapHeight * static_cast<float>(count - 1);
        // The camera now stands count pages above the old anchorMin, which is below `up`, so each
        // pass moves one page up. From blocks 0..4 a count of 3 leaves the ring on 3..7, with the
        // target's block as page 0.
        for (int32_t i = 0; i < count; ++i) {
            const float h = CameraHeight();
            if (h > down && min > 0) {
                MovePageDown();
            } else if (h < up) {
                MovePageUp();
            }
        }
    }
    const int32_t r = target % levelPerMap;
    int32_t page = target / levelPerMap - min;
    int32_t button = r - 1;
    if (r == 0) {
        button = page >= 1 ? levelPerMap - 1 : 0;
        if (page >= 1) --page;
    }
    // A negative page means the target lies below the ring, which cannot happen right after
    // ResetRing. In that case neither the camera nor the avatar is changed.
    if (page < 0 || page >= PAGES) return;
    m_Scroll.Stop();
    MoveCamera(m_Maps[page]->m_Height + m_Maps[page]->m_LevelButtons[button].m_LocalPosition.y);
    SettleRing();
    SetAvatarToCurrent();
}

// The recycling of the frames to come, at once, so that the first frame
// after a jump already holds every button on screen.
void ProgressMap::SettleRing() {
    // FixCamera can leave the target on the lowest page, with nothing beneath it, so pages are
    // brought down until neither end asks for a move. PAGES only bounds the loop.
    for (int32_t i = 0; i < PAGES; ++i) {
        if (!RecycleDown(CameraHeight()) && !RecycleUp(CameraHeight())) break;
    }
    ActivatePages();
}

void ProgressMap::JumpToCurrent() {
    ResetRing();
    const int32_t playing = m_Profile.m_PlayingLevel;
    // FixCamera prefers m_PlayingLevel when it is above 0, so the newest level is put there for
    // the call and the real value restored after it.
    m_Profile.m_PlayingLevel = m_Profile.m_CurrentLevel;
    FixCamera();
    m_Profile.m_PlayingLevel = playing;
}

bool ProgressMap::RingSettled() const {
    const float h = CameraHeight();
    return !(h < anchorMin + mapHeight && min > 0) && !(h > anchorMax - mapHeight);
}

bool ProgressMap::RecycleDown(float height) {
    // Moves once the camera is below the second page, unless block 0 is already held. RecycleUp
    // waits until the camera is above the second page from the top; the gap of two pages between
    // these limits keeps a move from being undone on the next frame.
    if (height >= anchorMin + mapHeight || min <= 0) return false;
    MovePageDown();
    return true;
}

bool ProgressMap::RecycleUp(float height) {
    if (height <= anchorMax - mapHeight) return false;
    MovePageUp();
    return true;
}

void ProgressMap::MovePageDown() {
    // Taken before the rotation, which brings the last pointer to the front. From blocks 3..7 the
    // page that showed block 7 is relabelled for block 2 and starts at level 2 × levelPerMap + 1.
    Map* page = m_Maps[PAGES - 1];
    std::rotate(m_Maps.begin(), m_Maps.end() - 1, m_Maps.end());
    --min;
    --max;
    SetAnchors();
    page->m_Height = anchorMin;
    page->Setup(min * levelPerMap + 1, m_Context);
    ++m_Recycled;
    if (!m_PlayerAvatar.m_Shown) SetAvatarToCurrent();
}

void ProgressMap::MovePageUp() {
    Map* page = m_Maps[0];
    std::rotate(m_Maps.begin(), m_Maps.begin() + 1, m_Maps.end());
    ++min;
    ++max;
    SetAnchors();
    page->m_Height = anchorMax;
    page->Setup(max * levelPerMap + 1, m_Context);
    ++m_Recycled;
    // The ring may now hold the level of a hidden avatar, so it is tried again. A shown avatar is
    // left alone, since PlaceAvatar would end its walk.
    if (!m_PlayerAvatar.m_Shown) SetAvatarToCurrent();
}

void ProgressMap::Recycle(float height) {
    if (!RecycleDown(height)) RecycleUp(height);
}

// The page is recycled with its buttons, so a returned button can show another level after the
// next page move. Look it up again instead of keeping the pointer.
LevelButton* ProgressMap::GetLevelButton(int32_t level) {
    if (level < 1) return nullptr;
    const int32_t page = PageOf(level, min);
    if (page < 0 || page >= PAGES) return nullptr;
    return &m_Maps[page]->m_LevelButtons[ButtonOf(level)];
}

void ProgressMap::UpdateButtonStatus(int32_t level, bool crownAnim) {
    if (LevelButton* button = GetLevelButton(level)) {
        button->Setup2(level, m_Profile.GetStarLevel(level), crownAnim, m_Context);
    }
}

// The upper bound is the first level of the top page, not its last.
bool ProgressMap::AvatarInRange(int32_t level) const {
    return level >= min * levelPerMap + 1 && level <= max * levelPerMap + 1;
}

void ProgressMap::PlaceAvatar(int32_t level) {
    m_PlayerAvatar.m_Walking = false;
    m_PlayerAvatar.m_Shown = AvatarInRange(level);
    if (m_PlayerAvatar.m_Shown) m_PlayerAvatar.m_Position = LevelPosition(level) + Vec2{0, AVATAR_RISE};
}

void ProgressMap::SetAvatarToCurrent() { PlaceAvatar(m_Profile.m_CurrentLevel); }
void ProgressMap::SetAvatarToPlayingLevel() { PlaceAvatar(m_Profile.m_PlayingLevel); }

void ProgressMap::MoveAvatarToCurrent() {
    const int32_t level = m_Profile.m_CurrentLevel;
    if (!AvatarInRange(level)) {
        m_PlayerAvatar.m_Shown = false;
        return;
    }
    PlayerAvatar& a = m_PlayerAvatar;
    // A hidden avatar has no place to walk from, so its walk starts and ends at the target.
    a.m_From = a.m_Shown ? a.m_Position : LevelPosition(level) + Vec2{0, AVATAR_RISE};
    a.m_To = LevelPosition(level) + Vec2{0, AVATAR_RISE};
    a.m_Shown = true;
    a.m_Walking = true;
    a.m_Time = 0;
}

void ProgressMap::ScrollBy(float pixels) { MoveCamera(m_Scroll.Drag(CameraHeight(), pixels, PixelsPerUnit())); }

void ProgressMap::MoveCamera(float height) {
    m_Camera.MoveCameraTo(height);
    ActivatePages();
}

void ProgressMap::Update(float deltaTime) {
    m_ButtonsAnimating = false;
    for (Map* page : m_Maps) {
        if (!page->m_Active) continue;
        for (LevelButton& button : page->m_LevelButtons) {
            button.Advance(deltaTime);
            m_ButtonsAnimating = m_ButtonsAnimating || button.Animating();
        }
    }
    PlayerAvatar& a = m_PlayerAvatar;
    if (a.m_Walking) {
        // The time is capped at the walk's length, so the last step eases at 1 and the avatar
        // lands on m_To however long the frame was.
        a.m_Time = std::min(a.m_Time + deltaTime, AVATAR_WALK);
        const float t = Evaluate(Ease::InBack, a.m_Time / AVATAR_WALK);
        a.m_Position = a.m_From + (a.m_To - a.m_From) * t;
        a.m_Walking = a.m_Time < AVATAR_WALK;
    }
    // Asked after the buttons and the avatar have advanced, because AtRest reads the flags they
    // have just set, and before the pause test, because both also move while the camera is paused.
    if (!AtRest()) GetScene().KeepAwake(deltaTime);
    if (m_Camera.m_Paused) return;
    HandleTap();
    const float height = m_Scroll.Step(m_Input, CameraHeight(), PixelsPerUnit(), deltaTime);
    if (m_Input.homePressed) {
        JumpToCurrent();
    } else if (height != CameraHeight()) {
        MoveCamera(height);
    }
}

void ProgressMap::LateUpdate(float) {
    if (m_Camera.m_Paused) return;
    m_Camera.UpdateCameraPos();
    Recycle(CameraHeight());
    ActivatePages();
}

void ProgressMap::ActivatePages() {
    for (Map* page : m_Maps) page->m_Active = std::abs(page->m_Height - CameraHeight()) <= ACTIVE_RANGE;
}

bool ProgressMap::HomeIsAbove() const { return LevelPosition(m_Profile.m_CurrentLevel).y > CameraHeight(); }

bool ProgressMap::HomeButtonShown() const {
    const float away = std::abs(LevelPosition(m_Profile.m_CurrentLevel).y - CameraHeight());
    // 9.6 × 0.85 = 8.16 units, so the button appears a little before the level reaches the
    // screen's edge.
    return away > HALF_HEIGHT * 0.85f;
}

void ProgressMap::HandleTap() {
    const InputState& in = m_Input;
    if (in.phase == TouchPhase::Began) {
        m_Pressed = true;
        m_PressPos = in.screenPosition;
        return;
    }
    // A release counts only after a press seen here, and each press is used up by one release.
    if (in.phase != TouchPhase::Ended || !m_Pressed) return;
    m_Pressed = false;
    const Vec2 moved = in.screenPosition - m_PressPos;
    if (std::hypot(moved.x, moved.y) >= TAP_SLOP || in.uiHasSelection) return;
    if (m_CanSelect && !m_CanSelect()) return;
    const Vec2 home = in.screenPosition - HomeButtonCentre();
    // Tested before the levels, so a tap on the home button does not also select a level drawn
    // behind it.
    if (HomeButtonShown() && std::hypot(home.x, home.y) < HomeButtonRadius()) {
        JumpToCurrent();
        return;
    }
    const float ppu = PixelsPerUnit();
    // The screen's middle is x = 0 at the camera's height. On a 1080 × 1920 screen a unit is 100
    // pixels, so a tap at (640, 1160) lies at x = 1, two units above the camera.
    const Vec2 world{(in.screenPosition.x - m_ScreenWidth * 0.5f) / ppu,
                     CameraHeight() + (in.screenPosition.y - m_ScreenHeight * 0.5f) / ppu};
    for (Map* page : m_Maps) {
        for (LevelButton& button : page->m_LevelButtons) {
            const Vec2 at = Vec2{0, page->m_Height} + button.m_LocalPosition - world;
            if (std::hypot(at.x, at.y) >= TAP_RADIUS || button.Locked(m_Context)) continue;
            button.m_TouchPos = m_PressPos;
            if (m_OnSelectLevel) m_OnSelectLevel(button.m_LevelId);
            return;
        }
    }
}

}  // namespace hexpop
