// What a shot touches and when its reply comes, played through the sim
// session on small level texts: a flying shot pops the dinos and colourless
// bubbles its path crosses and never the ones beside the cell it lands in;
// the reply to a shot waits for the pops that come later (a bubble eaten by
// a bat explodes 0.2 s after it is eaten).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimReplies.h"
#include "platform/TempDir.h"
#include "sim/SimSession.h"

namespace hexpop {
namespace {

struct Entry {
    int id, x, y;
};

std::string Level(const std::string& target, int count, const std::vector<Entry>& entries) {
    std::string bubbles;
    for (const Entry& e : entries) {
        bubbles += std::string(bubbles.empty() ? "" : ",") + R"({"id":)" + std::to_string(e.id) + R"(,"x":)" +
                   std::to_string(e.x) + R"(,"y":)" + std::to_string(e.y) + "}";
    }
    return R"({"steps_num":10,"target_scores":[100,200,300],"target_bubbles":{")" + target + R"(":)" +
           std::to_string(count) + R"(},"bubbles":[)" + bubbles + "]}";
}

constexpr int kRed = 1, kBlue = 0, kDino = 136, kColourless = 131, kBat = 129;

class ShotSimTest : public ::testing::Test {
protected:
    SimJson Send(const std::string& line) { return test::SendOk(m_Session, line); }
    SimJson LoadText(const std::string& text) {
        test::WriteBytes(m_Dir.Path() / "level.txt", text);
        return Send("load-file " + m_Dir.File("level.txt"));
    }
    static const SimJson* CellAt(const SimJson& state, int column, int row) { return test::CellAt(state, column, row); }
    static std::vector<double> EffectTimes(const SimJson& state, const std::string& name) {
        std::vector<double> times;
        for (const auto& e : state["events"])
            if (e["type"] == "effect" && e["name"] == name) times.push_back(e["t"].get<double>());
        return times;
    }

    test::TempDir m_Dir;
    SimSession m_Session{SimSession::Options{}};
};

// A RED bubble at (5, 1) with the object at (6, 1): a shot coming to rest
// on (5, 2), 0.975 from the object, leaves it alone, whether it is fired
// at that cell or aimed straight up.
TEST_F(ShotSimTest, AShotLandingBesideADinoOrAColourlessBubbleLeavesIt) {
    for (const char* shot : {"land 5 2", "shoot 0"}) {
        for (const int kind : {kDino, kColourless}) {
            SCOPED_TRACE(std::string(shot) + ", map id " + std::to_string(kind));
            ASSERT_TRUE(LoadText(Level("type_1", 1, {{kRed, 5, 1}, {kind, 6, 1}, {kDino, 0, 1}}))["ok"]);
            const SimJson s = Send(shot);
            const SimJson* beside = CellAt(s, 6, 1);
            ASSERT_NE(beside, nullptr) << s.dump();
            EXPECT_EQ((*beside)["kind"], kind == kDino ? "DINO" : "BUBBLE_NO_COLOR");
            EXPECT_EQ(s["order"]["progress"], 0);
            EXPECT_EQ(s["outcome"], "playing");
            EXPECT_TRUE(CellAt(s, 5, 2) || CellAt(s, 4, 2)) << "the shot stays where it landed";
        }
    }
}

// The straight path from the muzzle up to (5, 1) passes 0.49 from (5, 2),
// which hangs from (6, 1): the flight pops what stands there.
TEST_F(ShotSimTest, AFlightPopsTheDinosAndColourlessBubblesItCrosses) {
    struct Case {
        int kind;
        int progress;
    };
    for (const Case c : {Case{kDino, 1}, Case{kColourless, 0}}) {
        SCOPED_TRACE("map id " + std::to_string(c.kind));
        ASSERT_TRUE(LoadText(Level("type_1", 2, {{kRed, 4, 1}, {kBlue, 6, 1}, {c.kind, 5, 2}, {kDino, 0, 1}}))["ok"]);
        const SimJson s = Send("land 5 1");
        EXPECT_EQ(CellAt(s, 5, 2), nullptr) << s.dump();
        EXPECT_EQ(s["order"]["progress"], c.progress);
        EXPECT_EQ(s["order"]["shown"], c.progress);
    }
}

// RUBY: a RED shot in row 1 beside a bat is eaten and explodes 0.2 s later
// as a ruby of row 1. The reply already counts it, and nothing of the shot
// is left to change under the next command.
TEST_F(ShotSimTest, TheReplyWaitsForTheBubbleABatEats) {
    ASSERT_TRUE(LoadText(Level("type_4", 3, {{kBlue, 3, 1}, {kBat, 6, 1}, {kRed, 8, 1}, {kRed, 9, 1}}))["ok"]);
    const SimJson shot = Send("land 5 1");
    EXPECT_EQ(CellAt(shot, 5, 1), nullptr) << "the bat took the shot";
    EXPECT_EQ(shot["order"]["progress"], 1) << shot.dump();
    EXPECT_EQ(shot["order"]["shown"], 1) << shot.dump();
    const std::vector<double> impacts = EffectTimes(shot, "BUBBLE_IMPACT");
    const std::vector<double> pops = EffectTimes(shot, "EXPLOSIVE");
    ASSERT_EQ(impacts.size(), 1u) << shot.dump();
    ASSERT_EQ(pops.size(), 1u) << shot.dump();
    EXPECT_NEAR(pops[0] - impacts[0], 0.2, 0.02);

    const SimJson later = Send("wait 1");
    EXPECT_EQ(later["order"], shot["order"]);
    EXPECT_TRUE(EffectTimes(later, "EXPLOSIVE").empty()) << later.dump();
}

}  // namespace
}  // namespace hexpop
