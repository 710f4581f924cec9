/*
 * Drives a whole sim session through the game's flow with text commands and checks the JSON
 * replies: launch, popups, the back key, lives, coins, aiming and stored switches. Values of the
 * profile go in with `set` before `start`, because the session refuses both once it has started;
 * taps, presses, waits and level loads follow. StartOnMap does that opening part for tests that
 * begin at the bare menu bar. SendOk expects success, and Fail is its counterpart for refusals.
 * Two tests also look behind the protocol, one at the running scene and one at the settings file.
 */
#include <gtest/gtest.h>

#include "flow/GameScene.h"
#include "platform/TempDir.h"
#include "platform/desktop/SqliteSettingsStore.h"
#include "platform/headless/HeadlessBackend.h"
#include "sim/SimReplies.h"
#include "sim/SimSession.h"

namespace hexpop::test {
namespace {

class SimFlowTest : public ::testing::Test {
protected:
    // The reply is dereferenced unchecked, so `line` must be one that gets an answer, not a blank
    // line or a comment. A reply without `ok` counts as true here and so fails the expectation.
    SimJson Fail(const std::string& line) {
        SimJson r = SimJson::parse(*m_Session.Execute(line));
        EXPECT_FALSE(r.value("ok", true)) << line;
        return r;
    }
    static std::vector<std::string> Popups(const SimJson& state) { return state["popups"]; }
    // Events of different types carry different fields, so the key is looked up before it is read:
    // indexing a const JSON object with a missing key is not allowed.
    static bool HasEvent(const SimJson& state, const std::string& type, const std::string& key, const SimJson& value) {
        for (const SimJson& e : state["events"])
            if (e["type"] == type && e.contains(key) && e[key] == value) return true;
        return false;
    }

    // A returning player's launch, with the offered level's popup closed:
    // the home screen's menu bar alone.
    static void StartOnMap(SimSession& session) {
        // With these two keys stored, `start` opens the menu bar and the level popup and nothing
        // above them, so one `back` is enough to leave the bar alone.
        SendOk(session, "set key_first_time 1");
        SendOk(session, "set key_daily_count 7");
        SendOk(session, "start");
        EXPECT_EQ(Popups(SendOk(session, "back")), std::vector<std::string>{"PopupMainMenu"});
    }

    SimSession m_Session{SimSession::Options{.bundlePath = HEXPOP_TEST_BUNDLE}};
};

TEST_F(SimFlowTest, AColdStartShowsTheMenuBarWithTheStoredProfile) {
    SendOk(m_Session, "set key_gold 250");
    SendOk(m_Session, "set FacebookName \"Ann Lee\"");
    SendOk(m_Session, "set key_first_time 1");
    SendOk(m_Session, "set key_daily_count 7");
    const SimJson s = SendOk(m_Session, "start");
    EXPECT_EQ(s["screen"], "map");
    EXPECT_EQ(Popups(s), (std::vector<std::string>{"PopupMainMenu", "PopupLevelInfo"}));
    EXPECT_EQ(s["profile"]["m_Gold"], 250);
    EXPECT_EQ(s["profile"]["m_CurrentLevel"], 1);
    EXPECT_EQ(s["profile"]["lives"], 5);
    EXPECT_EQ(s["profile"]["lives_text"], "FULL");
    // The stored gold is reported as one change of the full amount, 250.
    EXPECT_TRUE(HasEvent(s, "coins", "change", 250));
    EXPECT_TRUE(HasEvent(s, "popup", "name", "PopupMainMenu"));
    // The profile has been read by now, so a late `set` is refused rather than ignored, and so is
    // a second `start`.
    Fail("set key_gold 10");
    Fail("start");
}

TEST_F(SimFlowTest, FlowCommandsNeedStartAndNameWhatIsOpenWhenTheyMiss) {
    EXPECT_NE(Fail("tap ButtonSetting")["error"].get<std::string>().find("send start first"), std::string::npos);
    StartOnMap(m_Session);
    // Matched as one string, so the order of the buttons in the error text counts too.
    const std::string openList = "PopupMainMenu: ButtonAddLife ButtonRewardCoin ButtonSetting ButtonQuest ButtonStart";
    // These miss in different ways: ButtonPause belongs to the in-game bar, PopupSetting is not
    // open, StartGame is not among the listed buttons of an open popup, and Nope is no open popup.
    for (const char* line : {"tap ButtonPause", "tap NoSuchButton", "press PopupSetting ButtonSound",
                             "press PopupMainMenu StartGame", "press Nope X"}) {
        const std::string error = Fail(line)["error"];
        // The unknown button must fail as well, but its error is not held to the list of open
        // buttons.
        if (std::string(line) != "tap NoSuchButton") {
            EXPECT_NE(error.find(openList), std::string::npos) << error;
        }
    }
    Fail("ads maybe");
    Fail("clock yesterday");
}

TEST_F(SimFlowTest, TheBackKeyOpensAndClosesTheSettingsAndThePause) {
    StartOnMap(m_Session);
    // Over a bare bar `back` opens something, the settings on the map or the pause in a level; a
    // second `back` closes it again.
    EXPECT_EQ(Popups(SendOk(m_Session, "back")), (std::vector<std::string>{"PopupMainMenu", "PopupSetting"}));
    EXPECT_EQ(Popups(SendOk(m_Session, "back")), std::vector<std::string>{"PopupMainMenu"});
    const SimJson level = SendOk(m_Session, "load 1");
    EXPECT_EQ(level["screen"], "level");
    // Entering the level costs one life: 5 at the start, 4 now.
    EXPECT_EQ(level["profile"]["lives"], 4);
    EXPECT_EQ(Popups(SendOk(m_Session, "back")), (std::vector<std::string>{"PopupIngame", "PopupPause"}));
    EXPECT_EQ(Popups(SendOk(m_Session, "back")), std::vector<std::string>{"PopupIngame"});
    SendOk(m_Session, "tap ButtonPause");
    SendOk(m_Session, "tap ButtonHome");
    // Home from the pause does not leave at once. PopupLoseLife comes first, and its OnHome
    // handler goes to the map.
    const SimJson home = SendOk(m_Session, "press PopupLoseLife OnHome");
    EXPECT_EQ(home["screen"], "map");
    EXPECT_EQ(Popups(home), std::vector<std::string>{"PopupMainMenu"});
}

TEST_F(SimFlowTest, RefillingLivesTakesTheNothingReadyBranchOrTheHouseVideo) {
    // Each setting needs its own session, since LifeRefill can be set only before `start`. Both
    // end with 5 lives from 2, and the reward_video event tells the two branches apart.
    for (const char* ads : {"none", "ready"}) {
        SimSession session{SimSession::Options{.bundlePath = HEXPOP_TEST_BUNDLE}};
        SendOk(session, "set LifeRefill 2");
        SendOk(session, std::string("ads ") + ads);
        StartOnMap(session);
        EXPECT_EQ(Popups(SendOk(session, "tap ButtonAddLife")).back(), "PopupFillLife");
        const SimJson s = SendOk(session, "press PopupFillLife ButtonRewadLife");
        EXPECT_EQ(s["profile"]["lives"], 5) << ads;
        EXPECT_EQ(Popups(s), std::vector<std::string>{"PopupMainMenu"});
        EXPECT_EQ(HasEvent(s, "analytics", "name", "reward_video"), std::string(ads) == "ready");
    }
}

TEST_F(SimFlowTest, ACoinRewardWithoutNetworkShowsTheBannerUntilItGoes) {
    StartOnMap(m_Session);
    const SimJson s = SendOk(m_Session, "tap ButtonRewardCoin");
    EXPECT_TRUE(HasEvent(s, "banner", "text", "No internet connection"));
    EXPECT_EQ(Popups(s), std::vector<std::string>{"PopupMainMenu"});
}

TEST_F(SimFlowTest, TheWallClockRunsWithGameTimeAndTheCountdownFollows) {
    SendOk(m_Session, "set LifeRefill 4");
    SendOk(m_Session, "set LastTimeAddLifeRefill \"2026-05-01T08:00:00Z\"");
    SendOk(m_Session, "clock 2026-05-01T08:10:00Z");
    SendOk(m_Session, "set key_first_time 1");
    SendOk(m_Session, "set key_daily_count 7");
    const SimJson s = SendOk(m_Session, "start");
    // A life is due 15 minutes after the last one, at 08:15. The clock stood at 08:10 and start
    // took 0.3 s, which leaves 299.7 s, shown as 04:59. Waiting 301 s passes that point.
    EXPECT_EQ(s["profile"]["lives"], 4);
    // The offered level's popup grows in during start (0.3 s of game time).
    EXPECT_EQ(s["profile"]["lives_text"], "04:59");
    const SimJson later = SendOk(m_Session, "wait 301");
    EXPECT_EQ(later["profile"]["lives"], 5);
    EXPECT_EQ(later["profile"]["lives_text"], "FULL");
}

TEST_F(SimFlowTest, TheShooterAimsOnlyWhileTheInGameBarIsAloneAndNeverGetsAControlsTouch) {
    SendOk(m_Session, "start");
    SendOk(m_Session, "load 1");
    // Held by reference, so input written in `drag` reaches the scene that the session is running.
    GameScene& game = *m_Session.Game();
    auto drag = [&](float x) {
        // Each phase gets a frame of its own; written back to back, the second would replace the
        // first before the scene saw it.
        for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved}) {
            game.input = InputState{.phase = phase, .screenPosition = {x, 1200}};
            m_Session.Backend()->RunFrames(1);
        }
        // The touch ends as cancelled, not as a release, and the input is then cleared so that
        // later frames see no touch.
        game.input = InputState{.phase = TouchPhase::Canceled, .screenPosition = {x, 1200}};
        m_Session.Backend()->RunFrames(1);
        game.input = InputState{};
    };
    const SimJson paused = SendOk(m_Session, "tap ButtonPause");
    EXPECT_EQ(paused["shots"], 0);  // the button's release fired nothing
    const float angle = game.gun->AimAngle();
    drag(200);
    EXPECT_FLOAT_EQ(game.gun->AimAngle(), angle);  // two popups open: no aiming
    SendOk(m_Session, "back");
    drag(200);
    EXPECT_NE(game.gun->AimAngle(), angle);
}

TEST(SimFlowSettingsTest, TheSwitchesAreKeptInTheSettingsFile) {
    TempDir dir;
    // The block ends the session before the test opens the same settings file itself.
    const std::string path = dir.File("settings.db");
    {
        SimSession session{SimSession::Options{.bundlePath = HEXPOP_TEST_BUNDLE, .settingsPath = path}};
        SendOk(session, "set key_first_time 1");
        SendOk(session, "set key_daily_count 7");
        SendOk(session, "start");
        SendOk(session, "back");
        SendOk(session, "tap ButtonSetting");
        SendOk(session, "tap ButtonMusic");
        SendOk(session, "press PopupSetting ColourBlind");
    }
    auto store = SqliteSettingsStore::Open(path, nullptr);
    ASSERT_TRUE(store);
    // The fallback is the opposite of the expected value here and for key_colour_blind, so a key
    // that was never written fails the test. The sound switch was not touched and must have no
    // key.
    EXPECT_EQ(store->GetInt("key_setting_music", 1), 0);
    EXPECT_FALSE(store->HasKey("key_setting_sound"));
    EXPECT_EQ(store->GetInt("key_colour_blind", 0), 1);
}

}  // namespace
}  // namespace hexpop::test
