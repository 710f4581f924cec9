// A new player's walk from a cold start through levels 1 to 11 on the walk
// bundle (each level won by one shot into the block of the loaded bubble's
// colour): the result with its quest strip, the map's next-level sequence
// (stars, the avatar on the new level, the unlock), the level chest when
// level 10 unlocks, a quest claimed into its chest, the daily gift on a
// later day, and the next level's offer at the end of each chain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/GameScene.h"
#include "flow/PlayScene.h"
#include "flow/PreboostSelection.h"
#include "flow/popups/PopupLevelInfo.h"
#include "flow/popups/PopupResult.h"
#include "platform/TempDir.h"
#include "sim/SimReplies.h"
#include "sim/SimSession.h"

namespace hexpop::test {
namespace {

using Strings = std::vector<std::string>;

class JourneyWalkTest : public ::testing::Test {
protected:
    SimJson Send(const std::string& line) { return SendOk(*m_Session, line); }
    static Strings Popups(const SimJson& s) { return s["popups"]; }
    static std::string Top(const SimJson& s) { return s["popups"].empty() ? "" : s["popups"].back(); }
    PlayScene& Scene() { return *m_Session->Game()->playScene; }

    // A launch of the game on `day` (an ISO date) with the kept settings.
    SimJson Launch(const std::string& day) {
        m_Session.reset();
        m_Session = std::make_unique<SimSession>(
            SimSession::Options{.bundlePath = HEXPOP_WALK_BUNDLE, .settingsPath = m_Settings});
        Send("clock " + day + "T09:00:00Z");
        return Send("start");
    }

    // One shot into the block of the loaded colour wins.
    SimJson Win() {
        const SimJson s = Send("state");
        const std::string loaded = s["queue"][0]["color"];
        int column = -1;
        for (const SimJson& c : s["cells"]) {
            const int x = c["cell"][0];
            if (c["color"] == loaded && (column < 0 || x < column)) column = x;
        }
        return Send("land " + std::to_string(column + 1) + " 4");
    }

    // Play on the offered level, through its tutorial when it has one.
    SimJson Play(int level) {
        EXPECT_EQ(Top(Send("state")), "PopupLevelInfo") << level;
        EXPECT_EQ(Scene().LevelInfo().Level(), level);
        // Play shows once the booster the level introduces is equipped.
        const BOOSTER_TYPE introduced = Scene().LevelInfo().Selection().IntroducedBooster();
        if (introduced != BOOSTER_TYPE::NONE) Send("booster-equip " + EnumName(introduced));
        SimJson s = Send("press PopupLevelInfo StartGame");
        if (Top(s) == "PopupTutorial") s = Send("tap ButtonClose");
        // Level 2 waits for the swap its tutorial shows.
        if (level == 2) s = Send("swap");
        EXPECT_EQ(s["level"], level);
        return s;
    }

    // What the chain between the result and the next offer showed.
    struct Chain {
        bool levelChest = false;
        bool questPopup = false;
        SimJson last;
    };
    // Next on the result, then the chain's popups as they come: the level
    // chest collected, a claimable quest claimed (its chest collected) and
    // the quest popup closed.
    Chain Next() {
        Chain chain;
        SimJson s = Send("press PopupResult OnNext");
        for (int step = 0; step < 8 && Top(s) != "PopupLevelInfo"; ++step) {
            if (Top(s) == "PopupOpenChest") {
                chain.levelChest = chain.levelChest || !chain.questPopup;
                s = Send("press PopupOpenChest OnOpen");
            } else if (Top(s) == "PopupQuest") {
                chain.questPopup = true;
                s = ClaimOrClose(s);
            } else {
                ADD_FAILURE() << "the chain stopped on " << Top(s);
                break;
            }
        }
        chain.last = s;
        return chain;
    }
    SimJson ClaimOrClose(const SimJson& s) {
        for (int slot = 0; slot < 3; ++slot) {
            if (!s["profile"]["quests"][slot]["claimable"]) continue;
            ++m_Claimed;
            const SimJson claimed = Send("press PopupQuest OnClaimQuest " + std::to_string(slot));
            EXPECT_EQ(Top(claimed), "PopupOpenChest") << "a claimed quest opens its chest";
            EXPECT_EQ(claimed["profile"]["quests"][slot]["progress"], 0) << "a new quest takes the slot";
            return claimed;
        }
        return Send("press PopupQuest OnClose");
    }

    TempDir m_Dir;
    std::string m_Settings = m_Dir.File("settings.db");
    std::unique_ptr<SimSession> m_Session;
    int m_Claimed = 0;
};

TEST_F(JourneyWalkTest, ANewPlayerWalksFromLevelOneToElevenThroughTheWholeChain) {
    SimJson s = Launch("2026-05-04");
    EXPECT_EQ(s["screen"], "level") << "a first run goes straight into level 1";
    EXPECT_EQ(Top(s), "PopupTutorial");
    Send("tap ButtonClose");
    bool levelChestSeen = false, questSeen = false;
    for (int level = 1; level <= 11; ++level) {
        if (level == 2) {
            EXPECT_EQ(Send("state")["profile"]["daily_gift"]["days_claimed"], 0) << "no gift on the first run";
        }
        if (level == 6) {
            // The next day: the daily gift lies over the offered level.
            s = Launch("2026-05-05");
            EXPECT_EQ(s["screen"], "map");
            EXPECT_EQ(Popups(s), (Strings{"PopupMainMenu", "PopupLevelInfo", "PopupDailyGift"}));
            EXPECT_EQ(s["profile"]["daily_gift"]["offered"], true);
            const int gold = s["profile"]["m_Gold"];
            s = Send("press PopupDailyGift GetGift 1");
            EXPECT_EQ(s["profile"]["m_Gold"], gold + 20);
            EXPECT_EQ(s["profile"]["daily_gift"]["days_claimed"], 1);
            EXPECT_EQ(Top(s), "PopupLevelInfo");
        }
        if (level > 1) Play(level);
        const int chests = Send("state")["profile"]["m_ChestCollected"];
        s = Win();
        ASSERT_EQ(s["result"]["win"], true) << level;
        EXPECT_GE(Scene().Result().QuestRowsShown(), 1) << "the stars gained count for the easy quest";
        const Chain chain = Next();
        s = chain.last;
        EXPECT_EQ(s["screen"], "map");
        EXPECT_EQ(s["profile"]["m_CurrentLevel"], level + 1);
        EXPECT_EQ(s["map"]["avatar"], level + 1) << "the avatar walked to the unlocked level";
        EXPECT_EQ(Scene().LevelInfo().Level(), level + 1) << "the next level is offered";
        EXPECT_EQ(chain.levelChest, level + 1 == 10) << level;
        if (chain.levelChest) {
            EXPECT_GT(s["profile"]["m_ChestCollected"].get<int>(), chests);
            for (const SimJson& b : s["map"]["buttons"]) {
                if (b["level"] == 10) {
                    EXPECT_EQ(b["chest"], false) << "the chest is taken";
                }
            }
        }
        for (const SimJson& b : s["map"]["buttons"]) {
            if (b["level"] == level) {
                EXPECT_EQ(b["stars"], 3) << "the won level's stars";
            } else if (b["level"] == level + 1) {
                EXPECT_EQ(b["locked"], false);
            }
        }
        levelChestSeen = levelChestSeen || chain.levelChest;
        questSeen = questSeen || chain.questPopup;
    }
    EXPECT_TRUE(levelChestSeen);
    EXPECT_TRUE(questSeen) << "a completed quest opened the quest popup in the chain";
    EXPECT_GE(m_Claimed, 1);
    s = Launch("2026-05-06");
    EXPECT_EQ(s["profile"]["daily_gift"]["offered"], true) << "a second day's gift";
    EXPECT_EQ(s["profile"]["m_CurrentLevel"], 12);
    s = Send("press PopupDailyGift GetGift 2");
    EXPECT_EQ(s["profile"]["daily_gift"]["days_claimed"], 2);
}

}  // namespace
}  // namespace hexpop::test
