// The sim session driven line by line, as hexpop-sim's standard input would.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "flow/GameScene.h"
#include "sim/SimSession.h"
#include "sim/SimState.h"

namespace hexpop {
namespace {

// Ends in a slash so that file names can be appended. On its own it names a directory, which one
// of the bad commands relies on.
const std::string kData = std::string(HEXPOP_SOURCE_DIR) + "/tests/sim/data/";

// Levels are loaded by number from the fixed test bundle, not the game's.
SimSession::Options TestBundle() {
    SimSession::Options options;
    options.bundlePath = HEXPOP_TEST_BUNDLE;
    return options;
}

// Gives each test a fresh session on the test bundle, with no level loaded and without `start`, so
// loads here go straight to play unless a test sends `start` itself.
class SimTest : public ::testing::Test {
protected:
    // Returns an empty value when there is no reply, so the test fails with the line named instead
    // of parsing nothing. The newline check guards the protocol: a reader of the output takes one
    // line as one reply.
    SimJson Send(const std::string& line) {
        const std::optional<std::string> reply = session.Execute(line);
        EXPECT_TRUE(reply.has_value()) << line;
        if (!reply) return SimJson();
        EXPECT_EQ(reply->find('\n'), std::string::npos) << "a reply is one line";
        return SimJson::parse(*reply);
    }
    SimJson SendOk(const std::string& line) {
        SimJson r = Send(line);
        EXPECT_EQ(r.value("ok", false), true) << line << " -> " << r.dump();
        return r;
    }
    SimJson LoadFile(const std::string& name) { return SendOk("load-file " + kData + name); }

    // An empty `name` matches any event of the type. Events without a name read as "", so they are
    // never taken for a named one.
    static bool HasEvent(const SimJson& state, const std::string& type, const std::string& name = "") {
        for (const auto& e : state["events"])
            if (e["type"] == type && (name.empty() || e.value("name", "") == name)) return true;
        return false;
    }
    // Cells are compared as the pair [column, row]; an empty cell has no entry in the list.
    static bool HasCell(const SimJson& state, int column, int row) {
        for (const auto& c : state["cells"])
            if (c["cell"] == SimJson::array({column, row})) return true;
        return false;
    }
    static std::vector<std::string> Popups(const SimJson& state) {
        return state["popups"].get<std::vector<std::string>>();
    }

    SimSession session{TestBundle()};
};

TEST_F(SimTest, BadCommandsAnswerWithAnErrorAndTheSessionGoesOn) {
    ASSERT_TRUE(session.Ready()) << session.StartError();
    struct Case {
        std::string line;
        std::string error;  // part of the error text
    };
    // The cases share one session and none of them loads a level, so "no level is loaded" still
    // holds for the booster case near the end. A case that succeeded in loading would change the
    // answers after it. BOOST1 and PREBOOST1 are each refused by the command meant for the other
    // kind. The two raw bytes are not valid UTF-8, and the reply must still be JSON that parses.
    const std::vector<Case> cases = {
        {"frobnicate", "unknown command \"frobnicate\""},
        {"\xff\xfe", "unknown command"},
        {"shoot 0", "no level is loaded"},
        {"land 1 4", "no level is loaded"},
        {"load", "usage: load N"},
        {"load x", "\"x\" is not a level number"},
        {"load 1.5", "is not a level number"},
        {"load 0", "level 0"},
        {"load 99999", "level 99999"},
        {"load 1 BOOST1", "\"BOOST1\" is not a pre-game booster"},
        {"load 1 FOO", "\"FOO\" is not a pre-game booster"},
        {"load-file", "usage: load-file PATH"},
        {"load-file /nonexistent/level.txt", "no such file"},
        {"load-file " + kData, "not a file"},
        {"load-file " + kData + "malformed.txt", "malformed.txt: "},
        {"load-file \"unclosed", "unclosed quote"},
        {"aim", "usage: aim DEG"},
        {"aim left", "\"left\" is not a number"},
        {"aim nan", "is not a number"},
        {"aim-at 1", "usage: aim-at X Y"},
        {"shoot-at 1 y", "\"y\" is not a number"},
        {"land 1", "usage: land C R"},
        {"land a 1", "\"a\" is not a column number"},
        {"wait", "usage: wait S"},
        {"wait -1", "between 0 and"},
        {"wait 1e9", "between 0 and"},
        {"seed -3", "is not a whole number"},
        {"seed 99999999999999999999999", "is not a whole number"},
        {"state now", "usage: state"},
        {"booster BOOST1", "no level is loaded"},
        {"booster NONE", "is not an in-game booster"},
        {"booster PREBOOST1", "is not an in-game booster"},
    };
    for (const Case& c : cases) {
        const SimJson r = Send(c.line);
        // The default is the opposite of what is expected, so a reply without `ok` fails too.
        EXPECT_EQ(r.value("ok", true), false) << c.line;
        EXPECT_NE(r.value("error", "").find(c.error), std::string::npos) << c.line << " -> " << r.dump();
        EXPECT_EQ(r.size(), 2u) << "an error reply holds ok and error only: " << r.dump();
    }
    // Blank lines and comments give no reply at all, which differs from a reply without content.
    EXPECT_FALSE(session.Execute("").has_value());
    EXPECT_FALSE(session.Execute("   # a comment").has_value());
    EXPECT_EQ(session.Execute("seed 5"), std::optional<std::string>("{\"ok\":true}"));
    SendOk("state");
    // After all the refusals the same session can still load and play.
    EXPECT_EQ(SendOk("load 1")["outcome"], "playing");
}

TEST_F(SimTest, LoadReachesPlayWithTheInGameBarAndALoadedBubble) {
    // One command carries the game from loading to the point where it takes a shot, so the reply
    // can be checked with no `wait` after it.
    const SimJson s = SendOk("load 1");
    EXPECT_EQ(s["level"], 1);
    EXPECT_EQ(s["outcome"], "playing");
    EXPECT_EQ(Popups(s), std::vector<std::string>{"PopupIngame"});
    ASSERT_FALSE(s["queue"].empty());
    EXPECT_EQ(s["queue"][0]["slot"], "loaded");
    EXPECT_EQ(s["queue"][0]["kind"], "BUBBLE");
    EXPECT_FALSE(s["cells"].empty());
    EXPECT_GT(s["moves"].get<int>(), 0);
    EXPECT_EQ(s["shots"], 0);

    // Pins the names and the order of the fields, so adding, removing or moving one fails here.
    // There is no profile among them, because `start` was not sent.
    std::vector<std::string> keys;
    for (const auto& [key, value] : s.items()) keys.push_back(key);
    const std::vector<std::string> expected = {
        "ok",    "level",       "mode",         "outcome", "moves", "moves_shown", "score", "stars",  "combo", "shots",
        "order", "rows_in_use", "rows_in_view", "width",   "angle", "cells",       "queue", "popups", "events"};
    EXPECT_EQ(keys, expected);

    bool ingameShown = false;
    double last = 0;
    for (const auto& e : s["events"]) {
        const double t = e["t"].get<double>();
        // Events within the same frame may share a time, so equal times are accepted.
        EXPECT_GE(t, last) << "events come in the order they happened";
        last = t;
        if (e["type"] == "popup" && e["name"] == "PopupIngame" && e["shown"] == true) ingameShown = true;
    }
    EXPECT_TRUE(ingameShown) << s["events"].dump();
    // The load reply already handed over its events and emptied the list, so this one has nothing
    // new to report.
    EXPECT_TRUE(SendOk("state")["events"].empty()) << "events are reported once";

    // Column-major: columns ascending, rows ascending within a column.
    std::vector<std::pair<int, int>> order;
    for (const auto& c : s["cells"]) order.emplace_back(c["cell"][0].get<int>(), c["cell"][1].get<int>());
    // Pairs compare by column first and by row second, which is exactly the column-major order.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST_F(SimTest, AimTracesFromTheMuzzleWithinTheCone) {
    SendOk("load 1");
    const SimJson aim = SendOk("aim 0");
    // Read from the scene itself, so the traced path is checked against the real starting point
    // and not a copied number.
    const Vec2 muzzle = session.Game()->gun->anchorDots->Position().xy();
    ASSERT_GE(aim["path"].size(), 2u);
    EXPECT_EQ(aim["path"][0], SimPoint(muzzle));
    EXPECT_NEAR(aim["path"][1][0].get<double>(), muzzle.x, 1e-3) << "straight up keeps x";
    EXPECT_GT(aim["path"][1][1].get<double>(), muzzle.y);
    EXPECT_TRUE(aim["landing"].is_array());
    EXPECT_EQ(aim["preview"][0], aim["landing"]) << "the landing cell is marked first";

    const SimJson left = SendOk("aim 30");
    EXPECT_LT(left["path"][1][0].get<double>(), muzzle.x) << "positive angles aim to the left";
    // The angle of an `aim` stays with the shooter, and a later `state` still shows it.
    EXPECT_DOUBLE_EQ(SendOk("state")["angle"].get<double>(), 30.0);

    // The edge of the cone is refused like the angles beyond it. The huge values check that an
    // extreme number ends in an error too: 1e308 fits a double but not a float, and the target of
    // `aim-at` lies far below the muzzle.
    for (const char* refused : {"aim 80", "aim -80", "aim 95", "aim 1e308", "shoot 80", "aim-at 0 -1e38"}) {
        EXPECT_EQ(Send(refused).value("ok", true), false) << refused;
    }
    const SimJson s = SendOk("state");
    EXPECT_EQ(s["shots"], 0) << "a refused shot fires nothing";
    EXPECT_EQ(SendOk("aim 79.9")["path"].size() >= 2, true);
}

TEST_F(SimTest, ShootSpendsAMoveAndWaitsForTheNextBubble) {
    const SimJson before = SendOk("load 1");
    // The reply comes when the shot is over and the next bubble is ready, so a second `shoot`
    // could follow directly. The impact sound and effect of the flight are among its events.
    const SimJson after = SendOk("shoot 5");
    EXPECT_EQ(after["shots"], 1);
    EXPECT_EQ(after["moves"].get<int>(), before["moves"].get<int>() - 1);
    EXPECT_EQ(after["outcome"], "playing");
    ASSERT_FALSE(after["queue"].empty());
    EXPECT_EQ(after["queue"][0]["slot"], "loaded");
    EXPECT_TRUE(HasEvent(after, "sound", "BubbleImpact")) << after["events"].dump();
    EXPECT_TRUE(HasEvent(after, "effect", "BUBBLE_IMPACT")) << after["events"].dump();
}

TEST_F(SimTest, SwapExchangesTheLoadedAndTheNextBubble) {
    const SimJson s = SendOk("load 1");
    // A swap needs two queued bubbles, and the lines below read both entries.
    ASSERT_GE(s["queue"].size(), 2u);
    const SimJson swapped = SendOk("swap");
    EXPECT_EQ(swapped["queue"][0]["color"], s["queue"][1]["color"]);
    EXPECT_EQ(swapped["queue"][1]["color"], s["queue"][0]["color"]);
}

TEST_F(SimTest, LandingThatCompletesAGroupOfThreePopsIt) {
    const SimJson s = LoadFile("pairs.txt");
    ASSERT_FALSE(s["queue"].empty());
    const std::string color = s["queue"][0]["color"];
    // The layout holds these two colours, and the session's random source decides which one is
    // loaded. The test therefore works out its cells from the colour instead of assuming one.
    ASSERT_TRUE(color == "RED" || color == "BLUE") << color;
    // RED pair on (0,1) (1,1), BLUE pair on (5,1) (6,1).
    const int column = color == "RED" ? 2 : 4;
    // A RED bubble on column 2 joins columns 0 and 1; a BLUE one on column 4 joins 5 and 6. The
    // other pair has to survive the pop.
    const std::vector<int> group = color == "RED" ? std::vector<int>{0, 1, 2} : std::vector<int>{4, 5, 6};
    const std::vector<int> other = color == "RED" ? std::vector<int>{5, 6} : std::vector<int>{0, 1};

    // The refusals come before the real landing, so the count below also proves that a refused
    // `land` spends no move and fires no shot.
    EXPECT_EQ(Send("land " + std::to_string(other[0]) + " 1").value("error", ""),
              "land: cell (" + std::to_string(other[0]) + ", 1) is occupied");
    // Row 1 ends at column 10 and row 2 at column 9, so each of these columns is the first one
    // past its row.
    EXPECT_EQ(Send("land 11 1").value("ok", true), false);
    EXPECT_EQ(Send("land 10 2").value("ok", true), false) << "even rows end one column earlier";
    EXPECT_EQ(Send("land 3 9").value("ok", true), false) << "far below the rows in use";

    const SimJson after = SendOk("land " + std::to_string(column) + " 1");
    EXPECT_EQ(after["shots"], 1);
    EXPECT_EQ(after["moves"].get<int>(), s["moves"].get<int>() - 1);
    for (int c : group) EXPECT_FALSE(HasCell(after, c, 1)) << "cell " << c << " popped";
    for (int c : other) EXPECT_TRUE(HasCell(after, c, 1)) << "cell " << c << " stays";
    EXPECT_TRUE(HasEvent(after, "score")) << after["events"].dump();
    EXPECT_GT(after["score"].get<int>(), 0);
}

TEST_F(SimTest, ALevelFilePlayedToAWin) {
    LoadFile("win.txt");
    // This single landing fills the order and clears the field, which is why the cells are empty
    // below.
    const SimJson s = SendOk("land 1 4");
    EXPECT_EQ(s["outcome"], "won");
    // A level loaded from a file has no number of its own, so the state shows this fixed one.
    EXPECT_EQ(s["level"], SimSession::FILE_LEVEL);
    const std::vector<std::string> popups = Popups(s);
    // Searched for in the list rather than compared with all of it, so other popups may be open
    // beside the result.
    EXPECT_NE(std::find(popups.begin(), popups.end(), "PopupResult"), popups.end()) << s.dump();
    EXPECT_TRUE(s["cells"].empty());
    EXPECT_GE(s["order"]["progress"].get<int>(), s["order"]["target"].get<int>());
    EXPECT_EQ(Send("shoot 0").value("error", ""), "the level is not playing");
}

TEST_F(SimTest, ALevelFileWithTooFewMovesIsLost) {
    LoadFile("lose.txt");
    // The same landing as in the win, but here it uses up the last move before the order is
    // filled.
    const SimJson s = SendOk("land 1 4");
    EXPECT_EQ(s["outcome"], "lost");
    EXPECT_EQ(s["moves"], 0);
    const std::vector<std::string> popups = Popups(s);
    EXPECT_NE(std::find(popups.begin(), popups.end(), "PopupResult"), popups.end()) << s.dump();
    EXPECT_EQ(Send("land 1 4").value("ok", true), false);
}

// A level holding one of every kind a layout can place plays to its end,
// every kind shows up in the state, and the same seed replays it exactly.
// (Sessions share the process's pools and random source, so the two runs
// follow each other rather than overlap.)
TEST(SimReplayTest, EveryKindPlaysToTheEndAndReplaysExactly) {
    // The session lives inside the lambda and is gone before the replies are returned, which keeps
    // the two calls from overlapping.
    auto play = [] {
        SimSession sim{TestBundle()};
        std::vector<std::string> replies;
        replies.push_back(*sim.Execute("load-file " + kData + "every_kind.txt"));
        // The angles alternate between left and right and stay inside the cone, so no shot is
        // refused for its direction.
        const int angles[] = {0, 20, -20, 40, -40, 10, -10, 55, -55, 30, -30};
        // 80 shots is a cap against a level that never ends. An error reply has no outcome either,
        // so it stops the loop as well, and the check on the replies below then reports it.
        for (int i = 0; i < 80; ++i) {
            replies.push_back(*sim.Execute("shoot " + std::to_string(angles[i % 11])));
            if (replies.back().find("\"outcome\":\"playing\"") == std::string::npos) break;
        }
        return replies;
    };
    const std::vector<std::string> first = play();
    const SimJson start = SimJson::parse(first.front());
    std::set<std::string> kinds;
    for (const auto& c : start["cells"]) kinds.insert(c["kind"].get<std::string>());
    // Walks the ids from 1 to 41 and checks both directions: a placeable kind has to appear in the
    // loaded level, and a kind that a layout cannot place has to be absent. A new kind in this
    // range therefore needs an entry in the fixture or in this condition.
    for (int i = 1; i <= 41; ++i) {
        const std::string kind = EnumName(static_cast<OBJECT_ID>(i));
        const bool placeable = kind != "RUBY" && kind != "BOOMERANG" && kind.find("_BP") == std::string::npos &&
                               kind != "DINO_ROTATE" && kind != "BUBBLE_PLANE";
        EXPECT_EQ(kinds.count(kind), placeable ? 1u : 0u) << kind;
    }
    for (const std::string& reply : first) ASSERT_NE(reply.find("\"ok\":true"), std::string::npos) << reply;
    // If the cap was reached first, the last reply still says "playing" and the test fails here.
    EXPECT_EQ(SimJson::parse(first.back())["outcome"] == "playing", false) << "the level ended";

    // Compares the raw reply texts, so a difference in event times or field order counts as well.
    EXPECT_EQ(play(), first);
}

TEST_F(SimTest, RunAnswersEveryCommandLineAndSkipsTheRest) {
    // Five lines go in, and the blank one and the comment get no answer, which leaves three. Two
    // lines end in a carriage return, as in a file written on Windows; left on the word, it would
    // make `state` an unknown command.
    std::istringstream in("seed 3\n\n# comment\r\nfoo\nstate\r\n");
    std::ostringstream out;
    session.Run(in, out);
    std::vector<std::string> lines;
    std::istringstream replies(out.str());
    for (std::string l; std::getline(replies, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 3u) << out.str();
    EXPECT_EQ(lines[0], "{\"ok\":true}");
    EXPECT_EQ(lines[1], "{\"ok\":false,\"error\":\"unknown command \\\"foo\\\"\"}");
    EXPECT_EQ(SimJson::parse(lines[2])["ok"], true);
}

// Runs a script in a session of its own, which ends on return, so successive calls do not overlap.
// Lines without a reply are left out, so the result can be shorter than the script.
std::vector<std::string> Replay(const std::vector<std::string>& script) {
    SimSession session{TestBundle()};
    std::vector<std::string> replies;
    for (const std::string& line : script)
        if (auto r = session.Execute(line)) replies.push_back(*r);
    return replies;
}

TEST(SimDeterminismTest, TheSameScriptGivesTheSameReplies) {
    // Seeds first, then mixes shots, a swap, a wait and a second level, so that whatever the first
    // level leaves behind also has to repeat.
    const std::vector<std::string> script = {"seed 11",   "load 1",    "aim 0",  "shoot 0",  "shoot 30", "swap",
                                             "shoot -40", "wait 0.75", "load 2", "shoot 12", "state"};
    const std::vector<std::string> first = Replay(script);
    const std::vector<std::string> second = Replay(script);
    // Without this check, two runs that answered too little would still compare equal.
    ASSERT_EQ(first.size(), script.size());
    EXPECT_EQ(first, second);
}

TEST(SimSessionTest, AMissingBundleAnswersEveryCommandWithTheReason) {
    SimSession::Options options;
    options.bundlePath = "/nonexistent/maps";
    // A bundle that cannot be read does not stop the session from being built. Ready turns false,
    // and commands are answered with the reason.
    SimSession session(options);
    EXPECT_FALSE(session.Ready());
    const SimJson r = SimJson::parse(session.Execute("load 1").value_or("{}"));
    EXPECT_EQ(r["ok"], false);
    EXPECT_NE(r["error"].get<std::string>().find("the level bundle failed to load"), std::string::npos);
}

TEST(SimOptionsTest, ParsesTheOptionsAndRejectsBadValues) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    // Covers a value that is absent, negative, of the wrong form or zero, and an unknown option.
    // "0x100" is a width of 0 and a height of 100, not a hexadecimal number, and a zero side is
    // refused.
    const std::vector<Case> cases = {
        {{}, true},
        {{"--bundle", "/x/maps", "--seed", "42", "--screen", "720x1280", "--frame", "0.02"}, true},
        {{"--seed"}, false},
        {{"--seed", "-1"}, false},
        {{"--screen", "720"}, false},
        {{"--screen", "0x100"}, false},
        {{"--screen", "axb"}, false},
        {{"--frame", "0"}, false},
        {{"--frame", "fast"}, false},
        {{"--verbose"}, false},
    };
    for (const Case& c : cases) {
        // Fresh for each case, because the parser writes into the options and a value from an
        // earlier case could hide a failure.
        SimSession::Options o;
        bool help = false;
        std::string error;
        EXPECT_EQ(ParseSimOptions(c.args, o, help, error), c.ok) << (c.args.empty() ? "" : c.args[0]);
        // The error text is set exactly when the arguments are refused, so a caller can rely on
        // either sign.
        EXPECT_EQ(error.empty(), c.ok) << error;
    }
    SimSession::Options o;
    bool help = false;
    std::string error;
    ASSERT_TRUE(ParseSimOptions({"--bundle", "/x/maps", "--seed", "42", "--screen", "720x1280", "--frame", "0.02"}, o,
                                help, error));
    EXPECT_EQ(o.bundlePath, "/x/maps");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.screenWidth, 720);
    EXPECT_EQ(o.screenHeight, 1280);
    EXPECT_FLOAT_EQ(o.frameSeconds, 0.02f);
    // Asking for help is a success and is reported through its own flag, so the caller has to look
    // at both.
    EXPECT_TRUE(ParseSimOptions({"--help"}, o, help, error));
    EXPECT_TRUE(help);
}

TEST_F(SimTest, AfterStartABoosterIsPaidFromTheStockAndGivenBack) {
    // Level 20 is past the levels at which the boosters unlock, so what a booster does here
    // depends on the stock alone.
    SendOk("set key_current_level 20");
    SendOk("set key_boosterBOOST1 1");
    SendOk("start");
    SendOk("load 6");
    // Loading takes the only BOOST1 from the stock, 1 to 0. The same command again puts the bubble
    // back and returns the booster, 0 to 1, so nothing is paid until the shot is fired.
    const SimJson loaded = SendOk("booster BOOST1");
    EXPECT_EQ(loaded["queue"][0]["kind"], "METEOR");
    EXPECT_EQ(loaded["profile"]["m_BoostAmount"][2], 0);
    const SimJson unloaded = SendOk("booster BOOST1");
    EXPECT_EQ(unloaded["queue"][0]["kind"], "BUBBLE");
    EXPECT_EQ(unloaded["profile"]["m_BoostAmount"][2], 1);
    // No BOOST2 was stored. The command still answers ok, so the loaded kind is the sign that
    // nothing happened.
    EXPECT_EQ(SendOk("booster BOOST2")["queue"][0]["kind"], "BUBBLE") << "an empty stock loads nothing";
}

TEST(SimResult, WinAndLossAsTheStateShowsThem) {
    ResultNumbers win;
    win.win = true;
    win.stars = 2;
    win.score = 1234;
    win.firstAttempts = true;
    // Compared as text, so the order of the fields counts. The crown stands for a win at the first
    // attempt.
    EXPECT_EQ(SimResult(win).dump(), R"({"win":true,"stars":2,"score":1234,"crown":true})");
    // The loss sets its score alone, so the zeros and false values come from the defaults of
    // ResultNumbers.
    ResultNumbers loss;
    loss.score = 80;
    EXPECT_EQ(SimResult(loss).dump(), R"({"win":false,"stars":0,"score":80,"crown":false})");
}

TEST_F(SimTest, BoosterLoadsSwitchesAndUnloadsItsShot) {
    // Without `start` there is no stock to pay from, so the boosters here are held back by the
    // level alone.
    const SimJson start = SendOk("load 5");
    const SimJson plain = start["queue"][0];
    EXPECT_EQ(SendOk("booster BOOST1")["queue"][0]["kind"], "METEOR");
    // A locked booster answers ok and leaves the loaded METEOR in place, rather than unloading it
    // or failing.
    EXPECT_EQ(SendOk("booster BOOST2")["queue"][0]["kind"], "METEOR") << "Lightning is locked below level 10";
    EXPECT_EQ(SendOk("booster BOOST4")["queue"][0]["kind"], "METEOR") << "the Bomb is locked below level 16";
    // The whole queue entry is compared with the one saved at the start, not just its kind.
    EXPECT_EQ(SendOk("booster BOOST1")["queue"][0], plain) << "the ordinary bubble comes back in its colour";
    const SimJson shot = SendOk("shoot 0");
    // Loading, the two locked attempts and unloading cost no moves; the one shot accounts for the
    // whole difference.
    EXPECT_EQ(shot["moves"], start["moves"].get<int>() - 1);
}

}  // namespace
}  // namespace hexpop
