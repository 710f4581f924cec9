// Board objects played through the sim session on small level files: the
// torpedo's cycle, a thunder cloud's strike on a dino, a bomb setting off a
// lightning, popped magnets extending the rows in use.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "SimReplies.h"
#include "sim/SimSession.h"

namespace hexpop {
namespace {

const std::string kLevels = std::string(HEXPOP_SOURCE_DIR) + "/tests/sim/data/objects/";

class ObjectsSimTest : public ::testing::Test {
protected:
    SimJson Send(const std::string& line) { return test::SendOk(session, line); }
    static const SimJson* CellAt(const SimJson& state, int column, int row) { return test::CellAt(state, column, row); }
    static int Events(const SimJson& state, const std::string& name) {
        int n = 0;
        for (const auto& e : state["events"]) n += e.value("name", "") == name;
        return n;
    }

    SimSession session{SimSession::Options{}};
};

TEST_F(ObjectsSimTest, TorpedoCostsThreeMovesEveryThirdShot) {
    Send("load-file " + kLevels + "torpedo.txt");
    const int shots[][2] = {{0, 3}, {1, 3}, {2, 3}};
    int flights = 0;
    for (int i = 0; i < 3; ++i) {
        const SimJson s = Send("land " + std::to_string(shots[i][0]) + " " + std::to_string(shots[i][1]));
        const SimJson* torpedo = CellAt(s, 5, 3);
        ASSERT_NE(torpedo, nullptr);
        EXPECT_EQ((*torpedo)["count"], (i % 3 == 2) ? 3 : 2 - i % 3) << "shot " << i + 1;
        flights += Events(s, "BUBBLE_CONSUME_MOVE_FLY");
        const int expectedMoves = 20 - (i + 1) - 3 * ((i + 1) / 3);
        EXPECT_EQ(s["moves"], expectedMoves) << "shot " << i + 1;
    }
    EXPECT_EQ(flights, 1) << "a red icon flies to the moves counter when it fires";
}

TEST_F(ObjectsSimTest, ThunderCloudStrikesADinoOnTheFifthShotAndTheLevelIsLost) {
    Send("load-file " + kLevels + "thunder.txt");
    const int shots[][2] = {{0, 3}, {1, 3}, {2, 3}, {8, 3}, {10, 3}};
    SimJson s;
    for (int i = 0; i < 5; ++i) {
        s = Send("land " + std::to_string(shots[i][0]) + " " + std::to_string(shots[i][1]));
        EXPECT_EQ((*CellAt(s, 5, 2))["count"], 4 - i);
        if (i < 4) {
            EXPECT_EQ(s["outcome"], "playing");
            EXPECT_EQ((*CellAt(s, 5, 3)).value("warned", false), true) << "the dinos below are warned";
        }
    }
    EXPECT_EQ(s["outcome"], "lost");
    const SimJson* a = CellAt(s, 5, 3);
    const SimJson* b = CellAt(s, 6, 3);
    const bool struckA = a && (*a)["kind"] == "THUNDER_CLOUD";
    const bool struckB = b && (*b)["kind"] == "THUNDER_CLOUD";
    EXPECT_NE(struckA, struckB) << "exactly one of the two dinos below became a cloud";
    EXPECT_EQ(struckA ? (*a)["count"] : (*b)["count"], 5);
}

TEST_F(ObjectsSimTest, BombBesideALightingClearsTheRowToo) {
    Send("load-file " + kLevels + "chain.txt");
    const SimJson s = Send("land 4 4");
    EXPECT_EQ(Events(s, "BOMB_THREE_EXPLODE"), 1);
    EXPECT_EQ(Events(s, "LIGHTING_EXPLODE"), 1);
    for (int x = 0; x < 11; ++x) EXPECT_EQ(CellAt(s, x, 3), nullptr) << "row 3 cleared at column " << x;
    EXPECT_GE(Events(s, "Lighting"), 1);
    EXPECT_GE(Events(s, "Bomb"), 1);
}

TEST_F(ObjectsSimTest, PoppedMagnetsAttachBubblesBelowTheRowsInUse) {
    const SimJson start = Send("load-file " + kLevels + "magnet.txt");
    ASSERT_EQ(start["rows_in_use"], 3);
    const SimJson s = Send("land 4 3");
    int quests = 0;
    for (const auto& e : s["events"]) quests += e["type"] == "quest" && e["color"] == "RED";
    EXPECT_GE(quests, 5) << "each popped red bubble and magnet counts for the bubble quest";
    // The red bubble left over at (9, 2) keeps the field from its final
    // clear-out; the four new bubbles hang under the stones or under it.
    int bubbles = 0;
    for (const auto& c : s["cells"]) {
        if (c["kind"] != "BUBBLE") continue;
        ++bubbles;
        EXPECT_GE(c["cell"][1].get<int>(), 2);
    }
    EXPECT_EQ(bubbles, 5) << "two bubbles for each of the two magnets";
    EXPECT_EQ(Events(s, "MAGNET_COLLECT"), 4);
    EXPECT_GE(s["rows_in_use"], 3);
}

// A shot landing in the top row next to a bat is eaten and pops 0.2 s later,
// counting as the level's last ruby: the shot wins at once, on the last move
// as with moves to spare.
TEST_F(ObjectsSimTest, ABatEatenRubyThatCompletesTheTargetWinsThatShot) {
    std::ifstream in(kLevels + "late_ruby.txt");
    std::stringstream text;
    text << in.rdbuf();
    for (const int moves : {1, 2}) {
        std::string level = text.str();
        level.replace(level.find("STEPS"), 5, std::to_string(moves));
        const std::string path = ::testing::TempDir() + "late_ruby_" + std::to_string(moves) + ".txt";
        std::ofstream(path) << level;
        Send("load-file " + path);
        const SimJson s = Send("land 0 1");
        EXPECT_EQ(s["outcome"], "won") << moves << " moves";
        EXPECT_EQ(s["order"]["progress"], 1) << moves << " moves";
        EXPECT_EQ(s["shots"], 1) << moves << " moves";
    }
}

}  // namespace
}  // namespace hexpop
