// Shot scripts: what parses, and a script played into level 1 on the
// headless backend the way the screenshot mode plays it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/GameScene.h"
#include "flow/ShotScript.h"
#include "flow/UIOrder.h"
#include "platform/headless/HeadlessBackend.h"
#include "shooting/Gun.h"
#include "sim/SimSession.h"

namespace hexpop {
namespace {

using Kind = ShotCommand::Kind;

TEST(ShotScriptTest, ParsesTheCommandsAPlayerCouldGive) {
    std::vector<ShotCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseShotScript(
        "# level 1\n\nshoot -12.5\naim +30\n  land 3 4 \nswap\nwait 0.25\nbooster BOOST4\npress PopupResult OnNext\n",
        commands, error))
        << error;
    ASSERT_EQ(commands.size(), 7u);
    EXPECT_EQ(commands[0].kind, Kind::Shoot);
    EXPECT_DOUBLE_EQ(commands[0].value, -12.5);
    // The comment and the blank line yield no command but still count as lines, so an error
    // message points at the right place in the script.
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[1].kind, Kind::Aim);
    // A leading plus sign is accepted, and so are the spaces around the land command that follows.
    EXPECT_DOUBLE_EQ(commands[1].value, 30);
    EXPECT_EQ(commands[2].kind, Kind::Land);
    EXPECT_EQ(commands[2].column, 3);
    EXPECT_EQ(commands[2].row, 4);
    EXPECT_EQ(commands[3].kind, Kind::Swap);
    EXPECT_EQ(commands[4].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(commands[4].value, 0.25);
    EXPECT_EQ(commands[5].kind, Kind::Booster);
    EXPECT_EQ(commands[5].booster, "BOOST4");
    EXPECT_EQ(commands[6].kind, Kind::Press);
    EXPECT_EQ(commands[6].popup, "PopupResult");
    EXPECT_EQ(commands[6].control, "OnNext");
}

TEST(ShotScriptTest, BadLinesAreNamedByNumber) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The expected texts are beginnings of messages. 400 is a number and still refused as an
    // angle, and nan needs its own case because common number parsers accept it while comparisons
    // with it are false. PREBOOST1 is refused because a script plays inside a level, where
    // pre-game boosters cannot be used.
    const std::vector<Case> cases = {
        {"shoot", "line 1: usage: shoot DEG"},
        {"swap\nshoot left", "line 2: \"left\" is not an angle"},
        {"aim 400", "line 1: \"400\" is not an angle"},
        {"aim nan", "line 1: \"nan\" is not an angle"},
        {"land 3", "line 1: usage: land C R"},
        {"land 3 x", "line 1: land needs a column and a row number"},
        {"wait -1", "line 1: wait needs seconds"},
        {"swap now", "line 1: usage: swap"},
        {"load 1", "line 1: unknown command \"load\""},
        {"booster PREBOOST1", "line 1: \"PREBOOST1\" is no in-game"},
        {"booster", "line 1: usage: booster NAME"},
        {"press PopupResult", "line 1: usage: press POPUP CONTROL"},
        {"press Nope OnNext", "line 1: \"Nope\" is not a PopupName"},
    };
    for (const Case& c : cases) {
        std::vector<ShotCommand> commands;
        std::string error;
        EXPECT_FALSE(ParseShotScript(c.text, commands, error)) << c.text;
        // rfind with position 0 can match only at the start, so this tests for a prefix and lets
        // the message go on after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
    }
}

// Plays scripts into a real session. SetUp loads level 1, Play steps the script along with the
// backend, and refusals are gathered in reports instead of failing the test, so that a test can
// check them.
class ShotScriptPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // session without a level.
        ASSERT_TRUE(session.Ready()) << session.StartError();
        ASSERT_TRUE(session.Execute("load 1").value().find("\"ok\":true") != std::string::npos);
    }
    // Plays `text` frame by frame until it is done (and the game waits for
    // the player again), at most `seconds` of game time.
    void Play(const std::string& text, double seconds = 30) {
        std::vector<ShotCommand> commands;
        std::string error;
        ASSERT_TRUE(ParseShotScript(text, commands, error)) << error;
        // The callback refers to this fixture, which outlives the script: the script is local to
        // Play.
        ShotScript script(std::move(commands), [this](const std::string& m) { reports.push_back(m); });
        GameScene& game = *session.Game();
        const double end = Time() + seconds;
        // Both conditions are needed: the script can be out of commands while its last shot is
        // still under way, and the moves and board would then be read too early. Running out of
        // time just ends the loop, so the checks after Play have to notice it.
        while (Time() < end && !(script.Done() && ShotScript::WaitsForPlayer(game))) {
            // The script acts before the frame runs, so a command takes part in that same frame.
            script.Step(game);
            session.Backend()->RunFrames(1);
        }
    }
    // Game time from the scene's clock, not wall time, so results do not depend on the speed of
    // the machine.
    double Time() { return session.Backend()->GetScene().Time().time; }
    int Moves() { return session.Game()->uiOrder->m_Moves; }

    // Level 1 of the fixed test bundle, not the game's.
    SimSession session{SimSession::Options{.bundlePath = HEXPOP_TEST_BUNDLE}};
    std::vector<std::string> reports;
};

TEST_F(ShotScriptPlayTest, ShotsRunOneAfterTheOtherAsTheGameWaits) {
    const int moves = Moves();
    // These three shots leave level 1 undecided.
    Play("land 0 5\nswap\nland 10 5\nshoot 0\n");
    // Four commands but three moves: the swap costs none.
    EXPECT_EQ(Moves(), moves - 3);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST_F(ShotScriptPlayTest, AnAimHoldsThePreviewWithoutFiring) {
    const int moves = Moves();
    Play("aim 30\n");
    const Gun& gun = *session.Game()->gun;
    EXPECT_TRUE(gun.IsLooking());
    // The script has ended by now, yet the aim is still held and its line still shown, and no move
    // was spent.
    EXPECT_TRUE(gun.playerDirectLine.shown);
    EXPECT_EQ(Moves(), moves);
}

TEST_F(ShotScriptPlayTest, RefusedCommandsAreReportedAndSkipped) {
    const int moves = Moves();
    // The first four are refused and the last one fires. 359.999 lies a thousandth of a degree
    // from straight up but is not wrapped round to -0.001, so it falls outside the cone.
    Play("shoot 85\nland 0 1\nland 40 2\nshoot 359.999\nshoot 0\n");
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_NE(reports[0].find("line 1"), std::string::npos);
    EXPECT_NE(reports[0].find("cone"), std::string::npos);
    EXPECT_NE(reports[1].find("(0, 1)"), std::string::npos) << "an occupied cell";
    EXPECT_NE(reports[2].find("(40, 2)"), std::string::npos) << "outside the grid";
    EXPECT_NE(reports[3].find("cone"), std::string::npos) << "angles are taken as written";
    // A refused shot costs no move; just the final one counts.
    EXPECT_EQ(Moves(), moves - 1);
}

TEST_F(ShotScriptPlayTest, AWaitLetsGameTimePass) {
    const double start = Time();
    Play("wait 1.5\n");
    // The small tolerance absorbs rounding in the summed frame times; the upper limit leaves room
    // for a few frames on top of the wait.
    EXPECT_GE(Time() - start, 1.5 - 1e-6);
    EXPECT_LT(Time() - start, 1.6);
}

}  // namespace
}  // namespace hexpop
