// The game around a level, played through hexpop-sim's flow commands from a
// cold start on the flow bundle: levels 1-3, 19, 20, 21 (its stars need
// more points than a level can give), 24, 25 and 3304 are won by one shot into
// the block of the loaded bubble's colour and lost by a shot into the other
// block; level 4 needs two such shots in its one move; level 30 is lost by
// a thunder cloud on a dino after five shots; level 40 holds seven pairs of
// bubbles between stones (a shot under a pair pops it: the Bomb's charge).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/GameScene.h"
#include "flow/GameSession.h"
#include "flow/PlayScene.h"
#include "flow/popups/PopupLevelInfo.h"
#include "online/CloudProfile.h"
#include "platform/TempDir.h"
#include "platform/headless/HeadlessBackend.h"
#include "sim/SimReplies.h"
#include "sim/SimSession.h"

namespace hexpop::test {
namespace {

using Strings = std::vector<std::string>;

class FlowSimTest : public ::testing::Test {
protected:
    SimJson Send(const std::string& line) { return SendOk(*m_Session, line); }
    SimJson Fail(const std::string& line) {
        SimJson r = SimJson::parse(*m_Session->Execute(line));
        EXPECT_FALSE(r.value("ok", true)) << line;
        return r;
    }
    static Strings Popups(const SimJson& state) { return state["popups"]; }
    static bool HasEvent(const SimJson& state, const std::string& type, const std::string& key, const SimJson& value) {
        for (const SimJson& e : state["events"])
            if (e["type"] == type && e.contains(key) && e[key] == value) return true;
        return false;
    }

    // The column under the block of the loaded bubble's colour (or of the
    // other colour, to miss).
    static int BlockColumn(const SimJson& state, bool match) {
        const std::string loaded = state["queue"][0]["color"];
        int column = -1;
        for (const SimJson& c : state["cells"]) {
            if ((c["color"] == loaded) != match) continue;
            const int x = c["cell"][0];
            if (column < 0 || x < column) column = x;
        }
        return column + 1;
    }
    SimJson Shoot(bool match) {
        const SimJson s = Send("state");
        return Send("land " + std::to_string(BlockColumn(s, match)) + " 4");
    }
    SimJson Win() { return Shoot(true); }
    SimJson Miss() { return Shoot(false); }

    // A returning player who has taken every daily gift, so that none lies
    // over the level offered at the start.
    void Returning() {
        Send("set key_first_time 1");
        Send("set key_daily_count 7");
    }
    // The result's Next, then the chain's popups closed as they come (the
    // level chest collected, the quest popup closed); the last state.
    SimJson Next() {
        SimJson s = Send("press PopupResult OnNext");
        for (int step = 0; step < 4; ++step) {
            const Strings open = Popups(s);
            if (open.empty()) break;
            if (open.back() == "PopupOpenChest") s = Send("press PopupOpenChest OnOpen");
            else if (open.back() == "PopupQuest") s = Send("press PopupQuest OnClose");
            else break;
        }
        return s;
    }
    // A returning player on level `current`, playing level `level` from its
    // level-info popup.
    SimJson StartAt(int current, int level) {
        Returning();
        Send("set key_current_level " + std::to_string(current));
        Send("start");
        Send("select " + std::to_string(level));
        // Play shows once the booster introduced on the level is equipped.
        if (level == 20) Send("booster-equip PREBOOST3");
        return Send("press PopupLevelInfo StartGame");
    }
    PlayScene& Scene() { return *m_Session->Game()->playScene; }

    // A new launch; one session at a time, so the old one ends first.
    void Renew(std::string settings = {}) {
        m_Session.reset();
        m_Session = std::make_unique<SimSession>(
            SimSession::Options{.bundlePath = HEXPOP_FLOW_BUNDLE, .settingsPath = std::move(settings)});
    }

    std::unique_ptr<SimSession> m_Session =
        std::make_unique<SimSession>(SimSession::Options{.bundlePath = HEXPOP_FLOW_BUNDLE});
};

TEST_F(FlowSimTest, ANewPlayerPlaysLevelsOneToFourAndComesBackToTheSameProfile) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    Renew(path);
    Send("set key_gold 250");
    SimJson s = Send("start");
    EXPECT_EQ(s["screen"], "level") << "a first run goes straight into level 1";
    EXPECT_EQ(Popups(s), (Strings{"PopupIngame", "PopupTutorial"}));
    EXPECT_EQ(s["profile"]["lives"], 4);
    Send("tap ButtonClose");
    for (int level = 1; level <= 3; ++level) {
        if (level == 2) Send("swap");  // the swap tutorial
        s = Win();
        ASSERT_EQ(s["result"]["win"], true) << level;
        EXPECT_EQ(s["profile"]["m_CurrentLevel"], level + 1);
        EXPECT_EQ(s["profile"]["lives"], 5) << "a won level costs no life";
        s = Next();
        EXPECT_EQ(Popups(s), (Strings{"PopupMainMenu", "PopupLevelInfo"})) << "the next level is offered";
        EXPECT_EQ(Scene().LevelInfo().Level(), level + 1);
        s = Send("press PopupLevelInfo StartGame");
        EXPECT_EQ(s["level"], level + 1);
    }
    s = Miss();
    EXPECT_EQ(s["result"]["win"], false);
    EXPECT_EQ(s["profile"]["lives"], 4);
    s = Send("press PopupResult OnBuyContinue");
    EXPECT_EQ(s["profile"]["m_Gold"], 50);
    EXPECT_EQ(s["moves"], 8);
    Send("tap ButtonPause");
    Send("tap ButtonHomeRetry");
    s = Send("press PopupLoseLife OnRestart");
    EXPECT_EQ(s["level"], 4);
    EXPECT_EQ(s["moves"], 1) << "the level starts again";
    EXPECT_EQ(s["profile"]["lives"], 3);
    m_Session.reset();

    Renew(path);
    Send("set key_daily_count 7");
    s = Send("start");
    EXPECT_EQ(s["screen"], "map");
    EXPECT_EQ(Popups(s), (Strings{"PopupMainMenu", "PopupLevelInfo"}));
    EXPECT_EQ(Scene().LevelInfo().Level(), 4);
    EXPECT_EQ(s["profile"]["m_CurrentLevel"], 4);
    EXPECT_EQ(s["profile"]["m_Gold"], 50);
    EXPECT_EQ(s["profile"]["m_LevelStars"], (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(s["profile"]["lives"], 3);
    m_Session.reset();
}

TEST_F(FlowSimTest, TargetsAreTestedBeforeMovesAndAWinGivesBackTheLife) {
    EXPECT_EQ(StartAt(19, 19)["profile"]["lives"], 4);
    const SimJson s = Win();
    EXPECT_EQ(s["moves"], 0);
    EXPECT_EQ(s["outcome"], "won");
    EXPECT_EQ(s["result"], (SimJson{{"win", true}, {"stars", 3}, {"score", 310}, {"crown", true}}));
    EXPECT_EQ(s["profile"]["lives"], 5);
    EXPECT_TRUE(HasEvent(s, "banner", "text", "Level Complete!"));
    EXPECT_TRUE(HasEvent(s, "analytics", "name", "level_completed"));
}

// Losing, going home and restarting keep the life the start took.
TEST_F(FlowSimTest, OnlyAWinGivesBackTheLifeTakenAtTheStart) {
    struct Case {
        const char* name;
        Strings lines;
        int lives;
    };
    const Case cases[] = {
        {"loss", {}, 4},
        {"home", {"tap ButtonPause", "tap ButtonHome", "press PopupLoseLife OnHome"}, 4},
        {"restart", {"tap ButtonPause", "tap ButtonHomeRetry", "press PopupLoseLife OnRestart"}, 3},
    };
    for (const Case& c : cases) {
        Renew();
        StartAt(19, 19);
        SimJson s;
        if (c.lines.empty()) s = Miss();
        for (const std::string& line : c.lines) s = Send(line);
        EXPECT_EQ(s["profile"]["lives"], c.lives) << c.name;
    }
}

TEST_F(FlowSimTest, PlayWithoutALifeOffersTheRefillInstead) {
    Send("set LifeRefill 0");
    Returning();
    Send("set key_current_level 19");
    Send("start");
    const SimJson s = Send("press PopupLevelInfo StartGame");
    EXPECT_EQ(s["screen"], "map");
    EXPECT_EQ(Popups(s), (Strings{"PopupMainMenu", "PopupLevelInfo", "PopupFillLife"}));
    EXPECT_EQ(Popups(Send("press PopupFillLife ButtonRewadLife")).back(), "PopupLevelInfo");
    EXPECT_EQ(Send("press PopupLevelInfo StartGame")["profile"]["lives"], 4);
}

// The leave-level confirmation's video restart: the level again, with the
// pre-game booster on offer (Triple Swap first: a third bubble in the queue).
TEST_F(FlowSimTest, ARestartForAVideoStartsTheLevelWithTheOfferedBooster) {
    Send("ads ready");
    StartAt(19, 19);
    Send("tap ButtonPause");
    Send("tap ButtonHomeRetry");
    const SimJson s = Send("press PopupLoseLife OnRestartWithBooster");
    EXPECT_EQ(Popups(s), Strings{"PopupIngame"});
    EXPECT_EQ(s["profile"]["lives"], 3);
    EXPECT_EQ(s["queue"].size(), 3u);
}

TEST_F(FlowSimTest, ACoinContinueNeedsTwoHundredCoins) {
    for (const int gold : {200, 199}) {
        Renew();
        Send("set key_gold " + std::to_string(gold));
        StartAt(19, 19);
        Miss();
        const SimJson s = Send("press PopupResult OnBuyContinue");
        const bool paid = gold >= 200;
        EXPECT_EQ(s["profile"]["m_Gold"], paid ? 0 : gold);
        EXPECT_EQ(s["moves"], paid ? 8 : 0);
        EXPECT_EQ(Popups(s).back(), paid ? "PopupIngame" : "PopupResult") << gold;
        EXPECT_EQ(s["outcome"], paid ? "playing" : "lost");
    }
}

TEST_F(FlowSimTest, AVideoContinueNeedsAnAd) {
    for (const std::string ads : {"ready", "none"}) {
        Renew();
        Send("ads " + ads);
        StartAt(19, 19);
        Miss();
        const SimJson s = Send("press PopupResult OnContinue");
        const bool shown = ads == "ready";
        EXPECT_EQ(s["moves"], shown ? 3 : 0) << ads;
        EXPECT_EQ(Popups(s).back(), shown ? "PopupIngame" : "PopupResult") << ads;
        EXPECT_EQ(HasEvent(s, "banner", "text", "No internet connection"), !shown) << ads;
    }
}

// A thunder cloud that strikes a dino loses the level with moves left; the
// video continue is then refused, a coin continue clears the forced loss.
TEST_F(FlowSimTest, AForcedLossCannotBeContinuedByVideo) {
    Send("set key_gold 200");
    Send("ads ready");
    StartAt(30, 30);
    SimJson s;
    for (const char* cell : {"0 3", "1 3", "2 3", "8 3", "10 3"}) s = Send(std::string("land ") + cell);
    ASSERT_EQ(s["result"]["win"], false);
    EXPECT_GT(s["moves"], 0);
    const std::string error = Fail("press PopupResult OnContinue")["error"];
    EXPECT_NE(error.find("cannot be used now"), std::string::npos) << error;
    s = Send("press PopupResult OnBuyContinue");
    EXPECT_EQ(s["outcome"], "playing");
    EXPECT_EQ(s["moves"], 15 + 8);
}

TEST_F(FlowSimTest, WinningTheLastLevelLeadsToComingSoon) {
    StartAt(3304, 3304);
    Win();
    const SimJson s = Next();
    EXPECT_EQ(s["profile"]["m_CurrentLevel"], 3305);
    EXPECT_EQ(Popups(s), (Strings{"PopupMainMenu", "PopupComingSoon"}));
    EXPECT_EQ(Popups(Send("back")), Strings{"PopupMainMenu"});
    EXPECT_EQ(Popups(Send("select 3305")), (Strings{"PopupMainMenu", "PopupComingSoon"}));
}

// The rating prompt follows the unlock of every 25th level until the player
// answers it once; the cloud copy is saved at the unlock of every 20th.
TEST_F(FlowSimTest, UnlocksOnMultiplesOfTwentyAndTwentyFiveSaveToTheCloudAndAskForARating) {
    struct Case {
        int level;
        int rated;
        const char* lastPopup;
        std::size_t cloudSaves;
    };
    const Case cases[] = {
        {24, 0, "PopupRateUs", 0},
        {24, 1, "PopupLevelInfo", 0},
        {19, 0, "PopupLevelInfo", 1},
        {20, 0, "PopupLevelInfo", 0},
    };
    for (const Case& c : cases) {
        Renew();
        Send("set key_rate_us " + std::to_string(c.rated));
        StartAt(c.level, c.level);
        Win();
        const SimJson s = Next();
        EXPECT_EQ(Popups(s).back(), c.lastPopup) << c.level;
        EXPECT_EQ(m_Session->Session()->Cloud().m_Saves.size(), c.cloudSaves) << c.level;
    }
    Renew();
    StartAt(24, 24);
    Win();
    Next();
    const SimJson s = Send("press PopupRateUs OnRateFive");
    EXPECT_EQ(s["profile"]["m_UserRate"], 1);
    EXPECT_TRUE(HasEvent(s, "analytics", "name", "rate_five_star"));
    EXPECT_EQ(Popups(s).back(), "PopupLevelInfo");
    EXPECT_EQ(Scene().LevelInfo().Level(), 25);
}

TEST_F(FlowSimTest, AReplayedLevelEndsOnTheMapAndStarsAreStoredAsAtLeastOne) {
    StartAt(25, 21);
    SimJson s = Win();
    EXPECT_EQ(s["stars"], 0) << "the level's thresholds are out of reach";
    EXPECT_EQ(s["result"]["stars"], 1);
    s = Next();
    EXPECT_EQ(Popups(s), Strings{"PopupMainMenu"});
    EXPECT_EQ(s["profile"]["m_LevelStars"][20], 1);
    EXPECT_EQ(s["profile"]["m_CurrentLevel"], 25);
}

TEST_F(FlowSimTest, PauseIsRefusedDuringTheOpeningScrollAndWhileAResultIsPending) {
    Returning();
    Send("start");
    Scene().FindControl(PopupName::PopupLevelInfo, "StartGame")->Click();
    Scene().ShowPopup(PopupName::PopupPause);
    EXPECT_FALSE(Scene().IsOpen(PopupName::PopupPause)) << "the opening scroll still runs";
    EXPECT_TRUE(m_Session->Backend()->RunUntil([this] { return Scene().CanPause(); }, 10));

    Renew();
    StartAt(19, 19);
    Send("aim 0");
    // The result is pending from the deciding shot until its popup shows.
    GameScene& game = *m_Session->Game();
    game.gun->Fire();
    EXPECT_TRUE(m_Session->Backend()->RunUntil([&] { return game.controller->ResultPending(); }, 10));
    Scene().ShowPopup(PopupName::PopupPause);
    EXPECT_FALSE(Scene().IsOpen(PopupName::PopupPause));
}

// What the back key does on each popup of the flow.
TEST_F(FlowSimTest, TheBackKeyClosesTheDialogsButNotTheResultOrTheTutorial) {
    struct Case {
        const char* name;
        Strings setup;
        Strings after;
    };
    const Case cases[] = {
        {"level info", {}, {"PopupMainMenu"}},
        {"pause", {"press PopupLevelInfo StartGame", "tap ButtonPause"}, {"PopupIngame"}},
        {"leave level", {"press PopupLevelInfo StartGame", "tap ButtonPause", "tap ButtonHome"}, {"PopupIngame"}},
        {"coming soon", {"back", "select 3305"}, {"PopupMainMenu"}},
    };
    for (const Case& c : cases) {
        Renew();
        Returning();
        Send("set key_current_level 19");
        Send("start");
        for (const std::string& line : c.setup) Send(line);
        EXPECT_EQ(Popups(Send("back")), c.after) << c.name;
    }
    Renew();
    EXPECT_EQ(Popups(Send("start")).back(), "PopupTutorial");
    EXPECT_EQ(Popups(Send("back")).back(), "PopupTutorial") << "the tutorial waits for its own button";
    Send("tap ButtonClose");
    Miss();
    EXPECT_EQ(Popups(Send("back")).back(), "PopupResult");
}

// A pre-game booster is free on its introduction level, else paid from the
// stock when Play starts the level; an empty stock offers the buy popup.
TEST_F(FlowSimTest, PreGameBoostersArePaidWhenPlayStartsTheLevel) {
    struct Case {
        int level;
        const char* booster;
        int index;
        int stock;
        int stockAfter;
    };
    const Case cases[] = {{20, "PREBOOST3", 6, 0, 0}, {19, "PREBOOST1", 0, 2, 1}, {19, "PREBOOST2", 1, 3, 2}};
    for (const Case& c : cases) {
        Renew();
        Returning();
        Send("set key_current_level " + std::to_string(c.level));
        Send(std::string("set key_booster") + c.booster + " " + std::to_string(c.stock));
        Send("start");
        Send("select " + std::to_string(c.level));
        Send(std::string("booster-equip ") + c.booster);
        const SimJson s = Send("press PopupLevelInfo StartGame");
        EXPECT_EQ(s["profile"]["m_BoostAmount"][c.index], c.stockAfter) << c.booster;
    }
    Renew();
    Returning();
    Send("set key_current_level 19");
    Send("start");
    Send("select 19");
    EXPECT_EQ(Popups(Send("booster-equip PREBOOST1")).back(), "PopupBuyBoost") << "an empty stock offers the buy";
    Fail("booster-equip BOOST1");
}

// Level 2 opens on the shooter's swap tutorial: until the player swaps,
// nothing aims or fires.
TEST_F(FlowSimTest, LevelTwoWaitsForTheSwapOfItsTutorial) {
    StartAt(2, 2);
    const SimJson refused = Fail("land 1 4");
    EXPECT_EQ(refused["error"], "the swap tutorial waits for a swap");
    const SimJson before = Send("state");
    const SimJson swapped = Send("swap");
    EXPECT_EQ(swapped["queue"][0]["color"], before["queue"][1]["color"]);
    EXPECT_EQ(Win()["result"]["win"], true) << "after the swap the level plays";
}

TEST_F(FlowSimTest, ARetryFromTheResultCostsTheCrownOfALevelNotYetWon) {
    StartAt(19, 19);
    Miss();
    Send("press PopupResult OnRetryFirstStep");
    Send("press PopupResult OnRetry");
    Send("press PopupLevelInfo StartGame");
    const SimJson s = Win();
    EXPECT_EQ(s["result"]["crown"], false);
    EXPECT_EQ(s["profile"]["m_LevelCrown"][18], -1);
}

}  // namespace
}  // namespace hexpop::test
