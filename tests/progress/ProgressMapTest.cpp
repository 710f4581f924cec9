// The level map: where a level's button is, what each button shows (stars,
// crowns, locks, chest icons, animations), the ring as the player scrolls,
// the avatar's range and walk, and taps against scrolls.
#include "progress/ProgressMap.h"

#include <gtest/gtest.h>

#include "core/GlobalConfig.h"
#include "platform/MemorySettingsStore.h"
#include "platform/headless/HeadlessBackend.h"
#include "progress/PlayerInfo.h"

namespace hexpop {
namespace {

InputState Wheel(float steps) {
    InputState in;
    in.wheel = steps;
    return in;
}

// Runs a real ProgressMap in a headless backend. The order of the members matters: the profile is
// built on the store, and the map is created in the backend's scene with the profile. Selected
// levels are collected in `selected`.
class ProgressMapTest : public ::testing::Test {
protected:
    ProgressMapTest() {
        m_Profile.Load();
        m_Map.m_OnSelectLevel = [this](int32_t level) { selected.push_back(level); };
    }
    // A profile that has reached `current`, every level before it won
    // with `stars` at the first attempt.
    void Reach(int32_t current, int32_t stars = 2) {
        for (int32_t level = 1; level < current; ++level) {
            m_Profile.SetStarLevel(level, stars);
            m_Profile.SetCrownLevel(level, 1);
        }
        // Reached and played level are set together. Refresh comes last, so that the buttons, the
        // ring and the camera follow the finished profile.
        m_Profile.m_CurrentLevel = m_Profile.m_PlayingLevel = current;
        m_Map.Refresh();
    }
    // Hands the input to the map and advances the backend by a sixtieth of a second. The default
    // argument also clears the input of the frame before, so a touch or wheel step lasts one frame
    // only.
    void Frame(InputState input = InputState{}) {
        m_Map.m_Input = input;
        m_Backend.RunFor(1.0 / 60);
    }
    // The screen point of a level's button.
    Vec2 ScreenOf(int32_t level) {
        // The camera looks at x = 0 and at CameraHeight(), which lie at the middle of the screen;
        // the offset from there is scaled to pixels. The result holds only until the camera moves,
        // so call this after Reach.
        const Vec2 world = ProgressMap::LevelPosition(level);
        const float ppu = m_Map.PixelsPerUnit();
        return {m_Map.m_ScreenWidth * 0.5f + world.x * ppu,
                m_Map.m_ScreenHeight * 0.5f + (world.y - m_Map.CameraHeight()) * ppu};
    }
    void Touch(Vec2 press, Vec2 release) {
        Frame({.phase = TouchPhase::Began, .screenPosition = press});
        Frame({.phase = TouchPhase::Ended, .screenPosition = release});
    }

    HeadlessBackend m_Backend;
    MemorySettingsStore m_Store;
    PlayerInfo m_Profile{m_Store};
    ProgressMap& m_Map = m_Backend.GetScene().Create<ProgressMap>(m_Profile);
    std::vector<int32_t> selected;
};

TEST_F(ProgressMapTest, ALevelLiesOnThePageAndButtonOfItsBlock) {
    struct Case {
        int32_t level, page, button;
    };
    // With twelve buttons to a page, the level counted from zero is divided by 12: level 13 gives
    // 12 / 12 = page 1, button 0, and level 3304 gives 3303 = 275 * 12 + 3.
    const Case cases[] = {{1, 0, 0}, {12, 0, 11}, {13, 1, 0}, {60, 4, 11}, {3304, 275, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(ProgressMap::PageOf(c.level, 0), c.page) << c.level;
        EXPECT_EQ(ProgressMap::ButtonOf(c.level), c.button) << c.level;
    }
    Reach(1);
    EXPECT_EQ(m_Map.GetLevelButton(12), &m_Map.m_Maps[0]->m_LevelButtons[11]);
    EXPECT_EQ(m_Map.GetLevelButton(13)->m_LevelId, 13);
    EXPECT_EQ(m_Map.GetLevelButton(61), nullptr) << "outside the ring";
}

TEST_F(ProgressMapTest, ButtonsShowStarsCrownsLocksAndTheNewestLevel) {
    Reach(5, 3);
    // Reach gave level 2 a crown of 1. Overwriting it with -1 needs another Refresh before the
    // button is checked.
    m_Profile.SetCrownLevel(2, -1);
    m_Map.Refresh();
    EXPECT_EQ(m_Map.GetLevelButton(1)->Animation(), "3");
    EXPECT_TRUE(m_Map.GetLevelButton(1)->m_CrownIcon) << "won at the first attempt";
    EXPECT_FALSE(m_Map.GetLevelButton(2)->m_CrownIcon) << "retried before the win";
    EXPECT_EQ(m_Map.GetLevelButton(5)->Animation(), "0Idle");
    EXPECT_EQ(m_Map.GetLevelButton(6)->Animation(), "lock");
    EXPECT_EQ(m_Map.GetLevelButton(6)->m_Anim.Skin(), "mode1");
    EXPECT_EQ(m_Map.GetLevelButton(4)->m_TextLevel, "4");
}

TEST_F(ProgressMapTest, EveryTenthLevelShowsAChestWhileLocked) {
    struct Case {
        int32_t current, level;
        bool chest;
    };
    // The chest needs both a multiple of ten and a level above the current one: 20 shows it at
    // level 19 but not once level 20 is reached, and 11 never does.
    const Case cases[] = {{19, 20, true}, {20, 20, false}, {21, 20, false},
                          {1, 10, true},  {1, 11, false},  {1, 30, true}};
    for (const Case& c : cases) {
        Reach(c.current);
        EXPECT_EQ(m_Map.GetLevelButton(c.level)->m_ChestIcon, c.chest) << c.current << " " << c.level;
    }
}

TEST_F(ProgressMapTest, AResultFillsTheStarsPopsTheCrownAndUnlocksTheNext) {
    Reach(7);
    // The result goes into the profile before UpdateButtonStatus is called, as it would after a
    // won level. Level 7 then plays the fill from zero to two stars with its crown still at scale
    // 0.
    m_Profile.SetStarLevel(7, 2);
    m_Profile.SetCrownLevel(7, 1);
    m_Profile.m_CurrentLevel = 8;
    m_Map.UpdateButtonStatus(7, true);
    LevelButton& won = *m_Map.GetLevelButton(7);
    EXPECT_EQ(won.Animation(), "0-2");
    EXPECT_EQ(won.m_CrownScale, 0);
    m_Map.UpdateButtonStatus(8, false);
    EXPECT_EQ(m_Map.GetLevelButton(8)->Animation(), "unlock");
    // 90 frames are 1.5 seconds, enough for the fill, the crown and the unlock to end and for both
    // buttons to settle in their resting animations.
    for (int i = 0; i < 90; ++i) Frame();
    EXPECT_EQ(won.Animation(), "2");
    EXPECT_TRUE(won.m_Anim.IsLooping(0));
    EXPECT_EQ(won.m_CrownScale, 1);
    EXPECT_EQ(m_Map.GetLevelButton(8)->Animation(), "0Idle");
}

TEST_F(ProgressMapTest, TheAvatarShowsOnlyWithinTheRing) {
    // Levels 49 and 50 are both on page 4 (48 / 12 and 49 / 12), so the avatar's limit falls
    // inside a page and not between two.
    const std::pair<int32_t, bool> cases[] = {{1, true}, {25, true}, {49, true}, {50, false}, {60, false}};
    for (auto [current, shown] : cases) {
        Reach(current);
        // Reach also moved the played level. Setting it back to 1 holds the ring at the bottom
        // while the current level varies, which the assertion on min confirms.
        m_Profile.m_PlayingLevel = 1;
        m_Map.Refresh();
        ASSERT_EQ(m_Map.min, 0);
        m_Map.SetAvatarToCurrent();
        EXPECT_EQ(m_Map.m_PlayerAvatar.m_Shown, shown) << current;
    }
}

TEST_F(ProgressMapTest, FixCameraMovesTheRingToTheLevelAndTheAvatarAboveIt) {
    Reach(130);
    // Level 130 is on page 129 / 12 = 10, so the ring has to reach from page 10 or lower to page
    // 11 or higher.
    EXPECT_LE(m_Map.min, 130 / 12);
    EXPECT_GE(m_Map.max, 130 / 12 + 1) << "the ring holds the pages around the level";
    EXPECT_NEAR(m_Map.CameraHeight(), ProgressMap::LevelPosition(130).y, 1e-3);
    EXPECT_TRUE(m_Map.m_PlayerAvatar.m_Shown);
    EXPECT_NEAR(m_Map.m_PlayerAvatar.m_Position.y, ProgressMap::LevelPosition(130).y + 1.5f, 1e-3);
    EXPECT_EQ(m_Map.GetLevelButton(130)->m_LevelId, 130);
}

TEST_F(ProgressMapTest, TheAvatarWalksToTheNewLevelInThreeQuartersOfASecond) {
    Reach(8);
    // Only the current level changes, without a Refresh, so the avatar still stands at level 8
    // when the walk begins.
    m_Profile.m_CurrentLevel = 9;
    m_Map.MoveAvatarToCurrent();
    EXPECT_TRUE(m_Map.m_PlayerAvatar.m_Walking);
    // 50 frames are about 0.83 seconds, just over the walk's 0.75.
    for (int i = 0; i < 50; ++i) Frame();
    EXPECT_FALSE(m_Map.m_PlayerAvatar.m_Walking);
    EXPECT_NEAR(m_Map.m_PlayerAvatar.m_Position.y, ProgressMap::LevelPosition(9).y + 1.5f, 1e-3);
}

TEST_F(ProgressMapTest, ScrollingToTheLastLevelAndBackRecyclesTheRing) {
    Reach(1);
    // The bound of 400 ends the loop if the camera never arrives. A frame runs after each scroll
    // so that the map can follow in steps.
    for (int i = 0; i < 400 && m_Map.CameraHeight() < ProgressMap::LevelPosition(GlobalConfig::MAX_LEVEL).y; ++i) {
        m_Map.ScrollBy(2000);
        Frame();
    }
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_NEAR(m_Map.CameraHeight(), ProgressMap::LevelPosition(GlobalConfig::MAX_LEVEL).y, 1e-2);
    ASSERT_NE(m_Map.GetLevelButton(GlobalConfig::MAX_LEVEL), nullptr) << "the last level is in the ring";
    EXPECT_EQ(m_Map.max - m_Map.min, ProgressMap::PAGES - 1);
    for (int i = 0; i < 400 && m_Map.min > 0; ++i) {
        m_Map.ScrollBy(-2000);
        Frame();
    }
    EXPECT_EQ(m_Map.min, 0);
    EXPECT_EQ(m_Map.CameraHeight(), 0);
    EXPECT_EQ(m_Map.GetLevelButton(1)->m_LevelId, 1);
    // After the way up and back, each page object must stand where its present block belongs;
    // block 4, for example, at 2.5 + 4 * 19.2 = 79.3.
    for (const Map* page : m_Map.m_Maps) EXPECT_EQ(page->m_Height, 2.5f + page->Block() * 19.2f);
}

TEST_F(ProgressMapTest, APressAndReleaseOnAnUnlockedLevelSelectsIt) {
    Reach(5);
    const Vec2 at = ScreenOf(3);
    // The release is about 28 pixels from the press, below the 40 that make a scroll.
    Touch(at, at + Vec2{20, 20});
    EXPECT_EQ(selected, std::vector<int32_t>{3});
}

TEST_F(ProgressMapTest, AMoveOfFortyPixelsOrMoreIsAScroll) {
    Reach(5);
    const Vec2 at = ScreenOf(3);
    Frame({.phase = TouchPhase::Began, .screenPosition = at});
    // The two steps are 25 and 20 pixels, each below 40; it is the total of 45 from the press that
    // makes this a scroll.
    Frame({.phase = TouchPhase::Moved, .screenPosition = at + Vec2{0, 25}});
    Frame({.phase = TouchPhase::Ended, .screenPosition = at + Vec2{0, 45}});
    EXPECT_TRUE(selected.empty());
}

TEST_F(ProgressMapTest, LockedLevelsAndBlockedTouchesDoNotReact) {
    Reach(5);
    Touch(ScreenOf(6), ScreenOf(6));
    EXPECT_TRUE(selected.empty()) << "locked";
    // Level 4 is unlocked, so here only m_CanSelect can be what stops the selection.
    m_Map.m_CanSelect = [] { return false; };
    Touch(ScreenOf(4), ScreenOf(4));
    EXPECT_TRUE(selected.empty()) << "a popup over the map";
}

TEST_F(ProgressMapTest, WheelAndKeysGlideAndComeToRest) {
    Reach(1);
    // The wheel input lasts one frame; the two seconds of empty frames after it let the glide run
    // out at three steps.
    Frame(Wheel(3));
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(m_Map.CameraHeight(), 3 * MapScroll::STEP, 0.02f);
    EXPECT_TRUE(m_Map.AtRest());
    InputState keys;
    // A page down from three steps up would end below the start, so the camera has to stop at
    // exactly 0.
    keys.scrollSteps = -InputState::kPageSteps;
    Frame(keys);
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(m_Map.CameraHeight(), 0) << "never below the first level";
}

TEST_F(ProgressMapTest, TheHomeKeyReturnsToThePlayersLevel) {
    Reach(200);
    for (int i = 0; i < 20; ++i) {
        m_Map.ScrollBy(-3000);
        Frame();
    }
    // Makes sure the view really left the player's level; otherwise the check after the home key
    // would prove nothing.
    ASSERT_LT(m_Map.CameraHeight(), ProgressMap::LevelPosition(150).y);
    InputState home;
    home.homePressed = true;
    // A single frame is enough: the camera jumps to the level instead of gliding there.
    Frame(home);
    EXPECT_NEAR(m_Map.CameraHeight(), ProgressMap::LevelPosition(200).y, 1e-3);
    EXPECT_EQ(m_Map.GetLevelButton(200)->m_LevelId, 200);
}

}  // namespace
}  // namespace hexpop
