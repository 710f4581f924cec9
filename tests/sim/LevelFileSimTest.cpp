// A level file is played exactly as the game plays a level it is handed:
// what the level checks would refuse is listed in the reply's warnings and
// the level starts all the same. An unknown map id places nothing, a
// rotating level without its centre dino is shifted by (10, 10), row 0
// holds objects. Only a text that does not parse is an error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimReplies.h"
#include "platform/TempDir.h"
#include "sim/SimSession.h"

namespace hexpop {
namespace {

const std::string kData = std::string(HEXPOP_SOURCE_DIR) + "/tests/sim/data/";

// Both arguments are pasted in as raw JSON, target as an object and bubbles as an array, with
// nothing escaped or checked, so a test can pass a value of the wrong type on purpose.
std::string Level(const std::string& target, const std::string& bubbles) {
    return R"({"steps_num":10,"target_scores":[100,200,300],"target_bubbles":)" + target + R"(,"bubbles":)" + bubbles +
           "}";
}

class LevelFileSimTest : public ::testing::Test {
protected:
    // A command that yields no reply comes back as a default SimJson, while a reply that is not
    // JSON makes parse throw and fails the test.
    SimJson Send(const std::string& line) {
        const std::optional<std::string> reply = m_Session.Execute(line);
        return reply ? SimJson::parse(*reply) : SimJson();
    }
    // Each call overwrites the same level.txt, so a test holds one text at a time and loads it
    // before writing the next.
    SimJson LoadText(const std::string& text) {
        test::WriteBytes(m_Dir.Path() / "level.txt", text);
        return Send("load-file " + m_Dir.File("level.txt"));
    }
    // An empty string stands for a cell that is not in the reply, which is how a Cell with an
    // empty kind asserts that nothing was placed.
    static std::string KindAt(const SimJson& state, int column, int row) {
        const SimJson* cell = test::CellAt(state, column, row);
        return cell ? (*cell)["kind"].get<std::string>() : "";
    }
    // Matches any part of a warning, so the tests pin only the telling words. The reply is const
    // and a missing "warnings" key is not created, hence callers assert "ok" first.
    static bool Warns(const SimJson& reply, const std::string& part) {
        for (const auto& w : reply["warnings"])
            if (w.get<std::string>().find(part) != std::string::npos) return true;
        return false;
    }

    // Declared before the session so that it is destroyed after it: the directory outlives the
    // session that loads from it.
    test::TempDir m_Dir;
    SimSession m_Session{SimSession::Options{}};
};

TEST_F(LevelFileSimTest, WhatTheChecksRefuseIsPlayedAndListedAsWarnings) {
    struct Cell {
        int column, row;
        std::string kind;  // empty: nothing there
    };
    struct Case {
        std::string name;
        std::string text;
        std::string warning;  // part of one warning
        std::vector<Cell> cells;
    };
    // In the rotating case the entry at (5, 7) is expected at (5 + 10, 7 + 10) = (15, 17), and (5,
    // 7) itself must be empty.
    const std::vector<Case> cases = {
        {"unknown map id",
         Level(R"({"type_1":1})", R"([{"id":1,"x":3,"y":1},{"id":999,"x":4,"y":1},{"id":136,"x":5,"y":1}])"),
         "(map id 999 at (4, 1)) places nothing: the map id is unknown",
         {{3, 1, "BUBBLE"}, {4, 1, ""}, {5, 1, "DINO"}}},
        {"rotating level without map id 174",
         Level(R"({"type_2":1})", R"([{"id":1,"x":5,"y":7},{"id":0,"x":6,"y":7},{"id":1,"x":5,"y":8}])"),
         "a rotating level needs its centre dino (map id 174)",
         {{15, 17, "BUBBLE"}, {16, 17, "BUBBLE"}, {15, 18, "BUBBLE"}, {5, 7, ""}}},
        {"an entry in row 0",
         Level(R"({"type_1":1})", R"([{"id":1,"x":3,"y":0},{"id":0,"x":3,"y":1},{"id":136,"x":5,"y":1}])"),
         "bubbles[0] (map id 1 at (3, 0)) covers (3, 0), outside the grid",
         {{3, 0, "BUBBLE"}, {3, 1, "BUBBLE"}}},
    };
    // All cases run in one session, so each load also has to replace a level that has already been
    // shot at.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SimJson reply = LoadText(c.text);
        ASSERT_EQ(reply.value("ok", false), true) << reply.dump();
        EXPECT_EQ(reply["outcome"], "playing");
        EXPECT_TRUE(Warns(reply, c.warning)) << reply["warnings"].dump();
        for (const Cell& cell : c.cells) EXPECT_EQ(KindAt(reply, cell.column, cell.row), cell.kind);
        EXPECT_EQ(Send("land 4 2").value("ok", false), true) << "the level is played";
    }
}

TEST_F(LevelFileSimTest, AFileTheChecksPassHasNoWarnings) {
    const SimJson reply = Send("load-file " + kData + "win.txt");
    ASSERT_EQ(reply.value("ok", false), true) << reply.dump();
    // Comparing with an empty array also demands that the key is there, since a null would not be
    // equal.
    EXPECT_EQ(reply["warnings"], SimJson::array());
}

TEST_F(LevelFileSimTest, ABrokenLayoutIsPlayedWithWhatFits) {
    // No moves, and a RED bubble at column 12, past the grid.
    const SimJson reply = Send("load-file " + kData + "bad_layout.txt");
    ASSERT_EQ(reply.value("ok", false), true) << reply.dump();
    EXPECT_TRUE(Warns(reply, "steps_num is 0")) << reply["warnings"].dump();
    EXPECT_TRUE(Warns(reply, "covers (12, 1), outside the grid")) << reply["warnings"].dump();
    // The bubble that does fit is still placed, although another entry lies outside the grid.
    EXPECT_EQ(KindAt(reply, 0, 1), "BUBBLE");
    EXPECT_EQ(reply["moves"], 0);
    EXPECT_EQ(Send("land 1 1")["outcome"], "lost") << "the one shot spends the last move there is not";
}

TEST_F(LevelFileSimTest, OnlyATextThatDoesNotParseIsAnError) {
    // A cut-off text, a root that is not an object, and valid JSON whose x is a string: a wrongly
    // typed field counts as not parsing too.
    for (const std::string& text : {std::string("{\"steps_num\":"), std::string("[1,2]"),
                                    Level(R"({"type_1":1})", R"([{"id":1,"x":"three","y":1}])")}) {
        const SimJson reply = LoadText(text);
        // The default is true here, so a reply without "ok" fails the check instead of passing as
        // an error.
        EXPECT_EQ(reply.value("ok", true), false) << text;
        EXPECT_EQ(reply.size(), 2u) << reply.dump();
    }
}

}  // namespace
}  // namespace hexpop
