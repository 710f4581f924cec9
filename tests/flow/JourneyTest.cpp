// The journey's wiring and the map's side of a won level: the level chest
// when levels 10, 20, … become playable, the stars and crown on the won
// level, the avatar's walk, a replayed level, and a won level's quest
// counting in the result's order.
#include "flow/Journey.h"

#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "progress/MapNextLevel.h"
#include "progress/PanelOpenChest.h"
#include "progress/PopupQuest.h"
#include "progress/ProgressMap.h"
#include "progress/QuestManager.h"

namespace hexpop {
namespace {

// Sets up a Journey whose outgoing hooks just record what it asks for, so a test can see whether
// the chain went on, after which delay, and whether touches are blocked. One Journey and one
// player serve the whole test, so wins within a test build on each other.
class JourneyTest : public test::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        gm.Start();
        journey = std::make_unique<Journey>(
            Journey::Setup{.scene = scene, .manager = gm, .store = store, .clock = clock, .ads = ads});
        journey->m_RateOrOffer = [this] { ++continued; };
        // The delay is noted and not waited for, so the tests compare the requested seconds
        // themselves.
        journey->m_LetGoDelay = [this](double delay) { letGo.push_back(delay); };
        journey->NextLevel().m_BlockTouches = [this](bool on) { blocked = on; };
    }
    // Wins the newest level `level` (stars 2, first attempt) and runs the
    // map's side of it.
    void WinNewest(int32_t level) {
        PlayerInfo& p = gm.m_PlayerInfo;
        // Fills in the levels skipped since the last win. After a win of level 10 the current
        // level is 11, so a win of 19 first gives levels 11 to 18 one star and a crown value of
        // -1.
        for (int32_t l = p.m_CurrentLevel; l < level; ++l) {
            p.SetStarLevel(l, 1);
            p.SetCrownLevel(l, -1);
        }
        p.m_CurrentLevel = p.m_PlayingLevel = level;
        // The map appears while `level` is still the newest one, and the win is written
        // afterwards. NextLevel().Start() therefore finds a result that the map has not shown yet.
        journey->GameAppear(true);
        p.SetStarLevel(level, 2);
        p.SetCrownLevel(level, 1);
        p.m_CurrentLevel = level + 1;
        journey->NextLevel().Start();
        // Gives the map's steps time to finish, since the tests look at the end state right after
        // this call.
        RunUntil(Now() + 5);
    }

    // Declared before the journey that is set up with it, so it is destroyed after it.
    NoChestAds ads;
    std::unique_ptr<Journey> journey;
    int continued = 0;
    std::vector<double> letGo;
    bool blocked = false;
};

TEST_F(JourneyTest, ALevelChestComesWhenLevelsTenTwentyAndSoOnBecomePlayable) {
    struct Case {
        int32_t won;
        bool chest;
    };
    // The chest depends on the level that becomes playable, which is the won one plus 1: winning 9
    // opens 10 and brings a chest, winning 10 opens 11 and brings none. The wins are in rising
    // order because WinNewest only moves the player forward.
    const Case cases[] = {{9, true}, {10, false}, {19, true}, {20, false}, {29, true}, {35, false}};
    for (const Case& c : cases) {
        // The cases share one player and one journey, so the counts are compared with their values
        // before this win.
        const int32_t chests = gm.m_PlayerInfo.m_ChestCollected;
        const int before = continued;
        WinNewest(c.won);
        EXPECT_EQ(gm.m_PlayerInfo.m_ChestCollected, chests + (c.chest ? 1 : 0)) << c.won;
        EXPECT_EQ(journey->Chest().m_Visible, c.chest) << c.won;
        // Without a chest the id is of no interest, so it is compared with itself.
        EXPECT_EQ(journey->Chest().m_Id, c.chest ? CHEST_ID::LEVEL : journey->Chest().m_Id);
        EXPECT_EQ(continued, before + (c.chest ? 0 : 1)) << "the chain waits for the chest";
        EXPECT_FALSE(blocked);
        if (c.chest) {
            journey->Chest().OnOpen();
            EXPECT_EQ(letGo.back(), 2.0) << "no quest complete: the chain goes on 2 s after the chest";
        }
    }
}

TEST_F(JourneyTest, ACompleteQuestShowsTheQuestPopupWhichContinuesTheChainWhenClosed) {
    journey->GameAppear(true);
    // The collected bombs are added to the quest before the level is won, so the win finds a
    // complete quest.
    for (int i = 0; i < 5; ++i) QuestProgress::CollectedQuestItem(2, QUEST_TYPE::BOMB, OBJECT_COLOR::NONE);
    journey->Quests().AddQuestProgress();
    // Winning 14 opens 15, so no chest comes between and the quest popup follows directly. The win
    // of 19 further down brings the chest first.
    WinNewest(14);
    EXPECT_EQ(continued, 0);
    ASSERT_TRUE(journey->QuestPopup().m_Visible);
    EXPECT_TRUE(journey->QuestPopup().m_LetGo);
    journey->QuestPopup().OnClose();
    EXPECT_EQ(letGo, std::vector<double>{0.5});
    WinNewest(19);
    bool waitBlocked = false;
    // This hook belongs to the journey itself and is separate from the one that SetUp puts on
    // NextLevel(), hence a flag of its own.
    journey->m_BlockTouches = [&](bool on) { waitBlocked = on; };
    journey->Chest().OnOpen();
    EXPECT_FALSE(journey->QuestPopup().m_Visible) << "shown 2 s after the level chest";
    EXPECT_TRUE(waitBlocked) << "touches wait with it";
    RunUntil(Now() + 2.1);
    EXPECT_TRUE(journey->QuestPopup().m_Visible);
    EXPECT_FALSE(waitBlocked);
}

TEST_F(JourneyTest, TheWonLevelFillsItsStarsAndCrownAndTheAvatarWalksOn) {
    WinNewest(7);
    const LevelButton& won = *journey->Map().GetLevelButton(7);
    EXPECT_EQ(won.Animation(), "2");
    EXPECT_TRUE(won.m_CrownIcon);
    EXPECT_EQ(won.m_CrownScale, 1);
    EXPECT_EQ(journey->Map().GetLevelButton(8)->Animation(), "0Idle");
    EXPECT_NEAR(journey->Map().m_PlayerAvatar.m_Position.y, ProgressMap::LevelPosition(8).y + 1.5f, 1e-3);
}

TEST_F(JourneyTest, AReplayedLevelRefreshesItsButtonSavesAndEndsTheChain) {
    WinNewest(12);
    PlayerInfo& p = gm.m_PlayerInfo;
    // The newest level is 13 after the win of 12, so playing level 5 counts as a replay: its
    // button changes, but the chain must not go on.
    p.m_PlayingLevel = 5;
    p.SetStarLevel(5, 3);
    journey->NextLevel().Start();
    EXPECT_TRUE(blocked);
    RunUntil(Now() + 2);
    EXPECT_FALSE(blocked);
    EXPECT_EQ(journey->Map().GetLevelButton(5)->Animation(), "3");
    EXPECT_EQ(store.GetInt("key_playing_level", 0), 5);
    EXPECT_EQ(continued, 1) << "only the first win continued";
}

TEST_F(JourneyTest, AWonLevelCountsItsStarsShowsTheStripThenAddsToTheQuests) {
    journey->GameAppear(true);
    QuestProgress::CollectedQuestItem(2, QUEST_TYPE::BOMB, OBJECT_COLOR::NONE);
    // With 1 and 3, slot 0 gets 2, their difference, shown as "x2". The bomb collected earlier
    // follows as slot 2.
    const std::vector<QuestItemCollected> strip = journey->OnLevelWon(1, 3);
    ASSERT_EQ(strip.size(), 2u);
    EXPECT_EQ(strip[0].m_Slot, 0);
    EXPECT_EQ(strip[0].m_Amount, "x2");
    EXPECT_EQ(strip[1].m_Slot, 2);
    // The quests already hold the amounts when the call returns, while the returned strip still
    // lists them for display.
    EXPECT_EQ(journey->Quests().Progress(0), 2);
    EXPECT_EQ(journey->Quests().Progress(2), 1);
}

}  // namespace
}  // namespace hexpop
