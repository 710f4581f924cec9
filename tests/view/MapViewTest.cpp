// The level map as it would be drawn: the buttons on screen with their
// marks, nothing past the last level, and a still map that gives the same
// frame until something moves.
#include "view/MapView.h"

#include <gtest/gtest.h>

#include "assets/art/ArtSynth.h"
#include "core/GlobalConfig.h"
#include "platform/MemorySettingsStore.h"
#include "platform/headless/HeadlessBackend.h"
#include "progress/PlayerInfo.h"
#include "progress/ProgressMap.h"

namespace hexpop {
namespace {

class MapViewTest : public ::testing::Test {
protected:
    // The map gets its screen size by hand here; it must match the 720 by 1280 passed to Build
    // below.
    MapViewTest() {
        m_Profile.Load();
        m_Map.m_ScreenWidth = 720;
        m_Map.m_ScreenHeight = 1280;
    }
    // Gives each level below the current one three stars and a crown; Reach(1) skips the loop and
    // leaves a new player. The refresh comes last so that the map takes up the changed profile.
    void Reach(int32_t current) {
        for (int32_t level = 1; level < current; ++level) {
            m_Profile.SetStarLevel(level, 3);
            m_Profile.SetCrownLevel(level, 1);
        }
        m_Profile.m_CurrentLevel = m_Profile.m_PlayingLevel = current;
        m_Map.Refresh();
    }
    int Count(std::string_view picture) {
        const PictureId id = ArtSynth::Id(picture);
        int n = 0;
        for (const DrawCommand& c : m_View.Build(m_Map, 720, 1280).Commands()) {
            // The comparison adds 1 for a matching picture and 0 otherwise.
            n += c.kind == DrawCommand::Kind::Picture && c.picture == id;
        }
        return n;
    }
    int Texts(std::string_view text) {
        const DrawList& list = m_View.Build(m_Map, 720, 1280);
        int n = 0;
        for (const DrawCommand& c : list.Commands()) n += c.kind == DrawCommand::Kind::Text && list.TextOf(c) == text;
        return n;
    }

    // The order of these members matters: the profile is built on the store, and the map on the
    // backend's scene and the profile, so each must come after what it uses.
    HeadlessBackend m_Backend;
    MemorySettingsStore m_Store;
    PlayerInfo m_Profile{m_Store};
    ProgressMap& m_Map = m_Backend.GetScene().Create<ProgressMap>(m_Profile);
    MapView m_View;
};

TEST_F(MapViewTest, ANewPlayerSeesLevelOneOpenTheRestLockedAndTheFirstChest) {
    Reach(1);
    EXPECT_EQ(Count("map_button_current"), 1);
    EXPECT_EQ(Count("map_button_done"), 0);
    // Levels 2 to 10 make nine locked buttons, level 10 being in view with its chest; more may fit
    // above.
    EXPECT_GE(Count("map_button_locked"), 9);
    EXPECT_EQ(Count("map_chest"), 1) << "level 10";
    EXPECT_EQ(Count("map_avatar"), 1);
    EXPECT_EQ(Count("map_home"), 0) << "the player's level is on screen";
    // Whole texts are compared, so the 1 in "10" does not count.
    EXPECT_EQ(Texts("1"), 1);
}

TEST_F(MapViewTest, CompletedLevelsShowTheirStarsAndCrowns) {
    Reach(30);
    const int done = Count("map_button_done");
    EXPECT_GE(done, 5);
    EXPECT_EQ(Count("map_crown"), done);
    // Five completed levels, for example, give 3 * 5 + 1 = 16 stars.
    EXPECT_EQ(Count("star"), 3 * done + 1) << "and the counter's star";
    EXPECT_EQ(Count("star_empty"), 3) << "the newest level's empty stars";
}

TEST_F(MapViewTest, NothingIsDrawnPastTheLastLevel) {
    Reach(1);
    // Asks for far more scrolling than the map has and runs a frame after each request, so the map
    // ends up held at its last level.
    for (int i = 0; i < 400; ++i) {
        m_Map.ScrollBy(3000);
        m_Backend.RunFor(1.0 / 60);
    }
    // Finding the last level's number shows that the end was reached; without it, the missing next
    // number would prove nothing.
    EXPECT_EQ(Texts(std::to_string(GlobalConfig::MAX_LEVEL)), 1);
    EXPECT_EQ(Texts(std::to_string(GlobalConfig::MAX_LEVEL + 1)), 0);
    EXPECT_EQ(Count("map_home"), 1) << "far from the player's level";
}

TEST_F(MapViewTest, AStillMapGivesTheSameFrameAndAScrollChangesIt) {
    Reach(30);
    const uint64_t still = m_View.Build(m_Map, 720, 1280).Signature();
    // Two seconds of frames, time enough for an idle animation to show up in the signature.
    for (int i = 0; i < 120; ++i) m_Backend.RunFor(1.0 / 60);
    EXPECT_EQ(m_View.Build(m_Map, 720, 1280).Signature(), still) << "the newest level's idle look does not move";
    m_Map.ScrollBy(50);
    // No frame runs after the scroll, so the new position must already show in the next build.
    EXPECT_NE(m_View.Build(m_Map, 720, 1280).Signature(), still);
}

}  // namespace
}  // namespace hexpop
