// The map, quests, chests and daily gift through the sim: the clock, the
// map's state and its scroll, claiming a quest into its chest, the chest's
// collect, and the daily gift on a later start.
#include <gtest/gtest.h>

#include "SimReplies.h"
#include "flow/Journey.h"
#include "progress/PanelDailyGift.h"
#include "progress/PanelOpenChest.h"
#include "progress/PopupQuest.h"
#include "progress/QuestManager.h"
#include "sim/SimSession.h"

namespace hexpop {
namespace {

// Every test sends text commands to its own new session and checks the JSON replies, so no profile
// or progress in the session passes from one test to the next. Clock, ad and settings commands go
// in before the start, because the start decides from them which screen and popups appear. Where
// no command does the step, a test reaches through GetJourney to the live quest, chest and gift
// objects, then goes back to commands to see the effect in the state.
class JourneySimTest : public ::testing::Test {
protected:
    SimJson Send(const std::string& line) { return test::SendOk(session, line); }
    // A reply without an "ok" field counts as accepted and fails the check. The reply is returned
    // so that a caller can also test the error text.
    SimJson Refused(const std::string& line) {
        const SimJson reply = SimJson::parse(*session.Execute(line));
        EXPECT_FALSE(reply.value("ok", true)) << line;
        return reply;
    }
    // A later start of the game (not the very first).
    SimJson Appear() {
        // The key has to be set before the start; without it the start goes into level 1 and the
        // reply carries no map.
        Send("set key_first_time 1");
        return Send("start");
    }

    SimSession session{SimSession::Options{}};
};

TEST_F(JourneySimTest, BeforeStartTheStateHasNoMapAndScrollIsRefused) {
    EXPECT_FALSE(Send("state").contains("map"));
    // The explicit get makes this a search in the error text; find called on the JSON value itself
    // would look up an object key.
    EXPECT_NE(Refused("scroll 100")["error"].get<std::string>().find("not shown"), std::string::npos);
    Refused("press PopupOpenChest OnOpen");
}

// The map appears under it, but a first run goes straight into level 1.
TEST_F(JourneySimTest, TheVeryFirstStartOffersNoGiftAndShowsTheMap) {
    Send("clock 2026-05-05T08:00:00Z");
    const SimJson first = Send("start");
    EXPECT_FALSE(session.GetJourney()->DailyGift().m_Visible) << "no gift offered";
    EXPECT_EQ(first["screen"], "level");
    EXPECT_EQ(first["level"], 1);
    EXPECT_FALSE(first.contains("map")) << "the map's fields only while the map is the screen";
    EXPECT_FALSE(first["profile"].contains("daily_gift"));
    EXPECT_TRUE(session.GetJourney()->MapShown());
}

TEST_F(JourneySimTest, TheMapShowsTheButtonsOnScreenBottomToTopAndScrolls) {
    Send("clock 2026-05-05T08:00:00Z");
    const SimJson s = Appear();
    ASSERT_TRUE(s.contains("map"));
    EXPECT_EQ(s["map"]["blocks"], SimJson::array({0, 4}));
    EXPECT_EQ(s["map"]["avatar"], 1);
    const SimJson& first = s["map"]["buttons"][0];
    EXPECT_EQ(first["level"], 1);
    EXPECT_EQ(first["anim"], "0Idle");
    EXPECT_EQ(first["locked"], false);
    const SimJson& buttons = s["map"]["buttons"];
    // Level 10 must report a chest and level 11 none. This relies on the fresh profile, since a
    // chest already collected is reported as false.
    for (const SimJson& b : buttons) EXPECT_EQ(b["chest"], b["level"].get<int>() % 10 == 0) << b.dump();
    const SimJson scrolled = Send("scroll 20000");
    // The list holds the buttons on screen from the bottom up, so its first entry, level 1 before
    // the scroll, shows how far the map moved.
    EXPECT_GT(scrolled["map"]["buttons"][0]["level"].get<int>(), 100);
    EXPECT_GT(scrolled["map"]["blocks"][0].get<int>(), 0);
}

TEST_F(JourneySimTest, AFreshProfileHasThreeQuestsAndIsOfferedTheFirstGift) {
    Send("clock 2026-05-05T08:00:00Z");
    const SimJson s = Appear();
    const SimJson& quests = s["profile"]["quests"];
    ASSERT_EQ(quests.size(), 3u);
    EXPECT_EQ(quests[0]["difficulty"], "EASY");
    EXPECT_EQ(quests[1]["type"], "BUBBLE");
    EXPECT_EQ(quests[2]["type"], "BOMB");
    EXPECT_EQ(quests[2]["claimable"], false);
    // The whole object is compared, so an added field fails too. Claiming moves days_claimed from
    // 0 to 1 and clears the offer, while last_day is 5 both before and after.
    EXPECT_EQ(s["profile"]["daily_gift"], (SimJson{{"days_claimed", 0}, {"last_day", 5}, {"offered", true}}));
    const SimJson taken = Send("press PopupDailyGift GetGift 1");
    EXPECT_EQ(taken["profile"]["daily_gift"], (SimJson{{"days_claimed", 1}, {"last_day", 5}, {"offered", false}}));
    Refused("press PopupDailyGift GetGift 1");
}

TEST_F(JourneySimTest, AClaimedQuestOpensItsChestWhichIsCollected) {
    Appear();
    QuestManager& quests = session.GetJourney()->Quests();
    // Slots count from 0, so these five items go to the third quest, the BOMB one, which is not
    // claimable on a fresh profile.
    for (int i = 0; i < 5; ++i) QuestProgress::CollectedQuestItem(2, QUEST_TYPE::BOMB, OBJECT_COLOR::NONE);
    quests.AddQuestProgress();
    // As the map's quest button opens it.
    session.GetJourney()->QuestPopup().Show(false);
    Send("wait 0.5");
    // Slot 1 got no progress, so its claim is refused while slot 2 can be claimed.
    Refused("press PopupQuest OnClaimQuest 1");
    Send("press PopupQuest OnClaimQuest 2");
    EXPECT_TRUE(session.GetJourney()->Chest().Revealed());
    EXPECT_TRUE(session.GetJourney()->Chest().m_ButtonClaimAloneShown) << "no ad: claim alone";
    Send("press PopupOpenChest OnOpen");
    EXPECT_FALSE(session.GetJourney()->Chest().m_Visible);
    EXPECT_EQ(Send("state")["profile"]["quests"][2]["progress"], 0);
}

TEST_F(JourneySimTest, WithAnAdReadyTheDoubleByVideoPaysTwiceTheCoins) {
    Send("ads ready");
    Appear();
    // Gold is read before the chest opens, so the check below measures only the payout: a chest of
    // 15 coins pays 30 when doubled.
    const int32_t gold = Send("state")["profile"]["m_Gold"].get<int32_t>();
    session.GetJourney()->OpenChest(CHEST_ID::LEVEL);
    Send("wait 1.2");
    EXPECT_TRUE(session.GetJourney()->Chest().m_ButtonDoubleShown);
    Send("press PopupOpenChest OnOpenDouble");
    Send("wait 2");
    EXPECT_EQ(Send("state")["profile"]["m_Gold"].get<int32_t>(), gold + 30);
    EXPECT_FALSE(session.GetJourney()->Chest().m_Visible);
}

// select is a finger on the map: the level-info popup over it is closed
// first, the map scrolls to the level and its button is tapped.
TEST_F(JourneySimTest, SelectTapsTheLevelOnTheMapAndALockedOneIsRefused) {
    // With all seven gifts taken, no gift popup lies over the level info, which the exact popup
    // list below depends on.
    Send("set key_daily_count 7");
    Send("set key_current_level 60");
    const SimJson s = Appear();
    EXPECT_EQ(s["popups"], SimJson::array({"PopupMainMenu", "PopupLevelInfo"}));
    // Level 60 is the current one, so 61 is the first locked level.
    const std::string locked = Refused("select 61")["error"];
    EXPECT_NE(locked.find("locked"), std::string::npos) << locked;
    const SimJson offered = Send("select 2");
    EXPECT_EQ(offered["popups"], SimJson::array({"PopupMainMenu", "PopupLevelInfo"}));
    EXPECT_EQ(offered["profile"]["m_PlayingLevel"], 2);
    bool onScreen = false;
    // Only buttons on screen are listed, so finding level 2 proves that the map scrolled down from
    // level 60.
    for (const SimJson& b : offered["map"]["buttons"]) onScreen = onScreen || b["level"] == 2;
    EXPECT_TRUE(onScreen) << "the map scrolled down to level 2";
    Send("press PopupLevelInfo StartGame");
    const std::string inLevel = Refused("select 3")["error"];
    EXPECT_NE(inLevel.find("not shown"), std::string::npos) << inLevel;
}

}  // namespace
}  // namespace hexpop
