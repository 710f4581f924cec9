// Starting a level at once after a shot of another level, through the sim's
// own level starts (`load`, `load-file`): the new level plays exactly as it
// does in a fresh session. Run on the sanitizer build, a stale callback or
// timed sequence of the old level that reads its freed grid fails the test
// outright; one that still runs on the new level changes its replies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sim/SimSession.h"

namespace hexpop {
namespace {

const std::string kObjects = std::string(HEXPOP_SOURCE_DIR) + "/tests/sim/data/objects/";

struct Case {
    const char* name;
    // The old level: started and shot at, leaving something under way.
    std::vector<std::string> before;
    // The new level, of another grid size, and what is played on it.
    std::vector<std::string> after;
};

const Case kCases[] = {
    // The shot is being swallowed by a black hole, its snap still moving.
    {"load after a swallowed shot", {"load 8", "shoot 0"}, {"load 5", "shoot 10", "wait 3", "state"}},
    // The field still spins after the shot on the rotating level.
    {"load after a spin", {"load 5", "shoot 10"}, {"load 8", "shoot 0", "wait 3", "state"}},
    // Thunder-cloud warnings are up on two dinos.
    {"load after a thunder warning", {"load-file " + kObjects + "thunder.txt", "land 0 3"}, {"load 5", "state"}},
    // A file's level after the rotating one.
    {"load-file after a spin", {"load 5", "shoot 10"}, {"load-file " + kObjects + "chain.txt", "land 4 4", "state"}},
};

SimSession::Options TestBundle() {
    SimSession::Options options;
    options.bundlePath = HEXPOP_TEST_BUNDLE;
    return options;
}

SimJson Send(SimSession& session, const std::string& line) {
    const std::optional<std::string> reply = session.Execute(line);
    EXPECT_TRUE(reply.has_value()) << line;
    return reply ? SimJson::parse(*reply) : SimJson();
}

// A reply as the level alone decides it. Event times are dropped, and the
// events sorted: the game clock of a session that played before has run
// on, which may move a timer by a frame. The old level's in-game bar
// closing as the new one opens belongs to the old level, and the shooter
// keeps pointing where it was last aimed.
SimJson LevelPart(SimJson reply) {
    reply.erase("angle");
    if (!reply.contains("events")) return reply;
    std::vector<std::string> events;
    for (SimJson e : reply["events"]) {
        if (e.value("type", "") == "popup" && e.value("name", "") == "PopupIngame" && !e.value("shown", true)) continue;
        e.erase("t");
        events.push_back(e.dump());
    }
    std::sort(events.begin(), events.end());
    reply["events"] = events;
    return reply;
}

std::vector<SimJson> Play(SimSession& session, const std::vector<std::string>& lines) {
    std::vector<SimJson> replies;
    for (const std::string& line : lines) replies.push_back(LevelPart(Send(session, line)));
    return replies;
}

TEST(LevelStartSimTest, ANewLevelPlaysAsInAFreshSession) {
    for (const Case& c : kCases) {
        SimSession fresh(TestBundle());
        Send(fresh, "seed 9");
        const std::vector<SimJson> expected = Play(fresh, c.after);

        SimSession session(TestBundle());
        for (const std::string& line : c.before) {
            const SimJson r = Send(session, line);
            ASSERT_TRUE(r.value("ok", false)) << c.name << ": " << line << " -> " << r.dump();
        }
        Send(session, "seed 9");
        const std::vector<SimJson> replies = Play(session, c.after);
        ASSERT_EQ(replies.size(), expected.size());
        for (std::size_t i = 0; i < replies.size(); ++i)
            EXPECT_EQ(replies[i], expected[i]) << c.name << ": " << c.after[i];
    }
}

}  // namespace
}  // namespace hexpop
