/*
 * Checks what is worked out from a level's list of entries before play: how many rows it uses,
 * which colours it starts with, the shift of a rotating level, its mode, and the problems that
 * should keep it from shipping. The tests build small maps in memory, and each table row varies
 * the entries or the target. Entries flagged invalid appear throughout, because they are ignored
 * for some results and count for others.
 */
#include "level/LevelLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hexpop {
namespace {

using C = OBJECT_COLOR;

// Fills in moves, star scores and a target that pass the checks, so a test has to state just the
// part it is about.
MapInfo WithEntries(std::vector<BubbleInfo> entries, TargetCounts target = {{"type_1", 1}}) {
    MapInfo map;
    map.steps_num = 20;
    map.target_scores = std::vector<int32_t>{100, 200, 300};
    map.target_bubbles = std::move(target);
    map.bubbles = std::move(entries);
    return map;
}

TEST(LevelLayoutTest, RowsInUse) {
    struct Case {
        const char* name;
        std::vector<BubbleInfo> entries;
        int32_t rows;
    };
    // The result is the lowest row plus 1, or plus 2 while a flag for shapes reaching below is
    // set. A valid bubble further down keeps the flag (6 + 2 = 8), an invalid one clears it (6 + 1
    // = 7), and an invalid hexa can still set it. Entries that are not lower than those before
    // change nothing, so the order of the list matters.
    const Case cases[] = {
        {"no entries", {}, 1},
        {"ordinary bubble lowest at row 9", {{0, 1, 1}, {0, 2, 9}, {1, 3, 4}}, 10},
        {"hexa anchor lowest at row 9", {{0, 1, 1}, {203, 4, 9}}, 11},
        {"each of the kinds reaching below", {{201, 1, 3}}, 5},
        {"dino triangle", {{207, 1, 3}}, 5},
        {"dino hexa", {{206, 1, 3}}, 5},
        {"reversed triangle reaches above only", {{4019, 1, 3}}, 4},
        {"hexa at 5 then bubble at 6 keeps the flag", {{203, 4, 5}, {0, 1, 6}}, 8},
        {"bubble at 6 then hexa at 5", {{0, 1, 6}, {203, 4, 5}}, 7},
        {"invalid entry below clears the flag", {{203, 4, 5}, {0, 1, 6, true}}, 7},
        {"invalid hexa still sets it", {{0, 1, 4}, {203, 4, 5, true}}, 7},
        {"same row changes nothing", {{203, 4, 5}, {0, 1, 5, true}}, 7},
        {"rows above change nothing", {{0, 1, 8}, {203, 4, 2}, {0, 1, 3, true}}, 9},
    };
    for (const Case& c : cases) EXPECT_EQ(RowsInUse(WithEntries(c.entries)), c.rows) << c.name;
}

TEST(LevelLayoutTest, StartColoursInOrderOfFirstAppearance) {
    struct Case {
        const char* name;
        std::vector<BubbleInfo> entries;
        std::vector<OBJECT_COLOR> colors;
    };
    // A colour is listed once, at its first appearance: map ids 3 and 13 are both green. Id 171
    // and the unknown 999 add nothing, while an entry flagged invalid still gives its colour.
    const Case cases[] = {
        {"171 is left out", {{3, 1, 1}, {171, 2, 1}, {13, 3, 1}, {3, 4, 1}}, {C::GREEN}},
        {"only colourless", {{102, 1, 1}, {113, 2, 1}, {171, 3, 1}}, {}},
        {"invalid entries count", {{1, 1, 1, true}, {0, 2, 1}}, {C::RED, C::BLUE}},
        {"every coloured range",
         {{1254, 1, 1}, {1265, 2, 1}, {1271, 3, 1}, {22, 4, 1}, {36, 5, 1}, {1252, 6, 1}, {7, 7, 1}, {999, 8, 1}},
         {C::PURPLE, C::PINK, C::RED, C::ORANGE, C::YELLOW}},
    };
    for (const Case& c : cases) EXPECT_EQ(StartColors(WithEntries(c.entries)), c.colors) << c.name;
}

TEST(LevelLayoutTest, RotatingOffset) {
    using Offset = std::pair<int32_t, int32_t>;
    // The shift moves the first centre, map id 174, to (15, 17): 15 - 5 = 10 and 17 - 3 = 14. The
    // second centre is ignored; it would have given (14, 16).
    EXPECT_EQ(RotatingOffset(WithEntries({{0, 4, 3}, {174, 5, 3}, {174, 1, 1}})), (Offset{10, 14}));
    // Without a centre the shift falls back to a fixed (10, 10).
    EXPECT_EQ(RotatingOffset(WithEntries({{0, 4, 3}})), (Offset{10, 10}));
    EXPECT_EQ(RotatingOffset(WithEntries({})), (Offset{10, 10}));
    // A centre beyond (15, 17) gives a negative shift: 15 - 20 = -5 and 17 - 30 = -13.
    EXPECT_EQ(RotatingOffset(WithEntries({{174, 20, 30}})), (Offset{-5, -13}));
    EXPECT_EQ(LayoutOffset(WithEntries({{174, 5, 3}}), GAME_MODE::DINO_ROTATE), (Offset{10, 14}));
    // The modes without rotation are not shifted, even if the map holds a centre.
    for (GAME_MODE mode : {GAME_MODE::DINO, GAME_MODE::DINO_COLOR, GAME_MODE::RUBY}) {
        EXPECT_EQ(LayoutOffset(WithEntries({{174, 5, 3}}), mode), (Offset{0, 0})) << EnumName(mode);
    }
}

TEST(LevelLayoutTest, GameModeFromTheLastRecognisedKey) {
    EXPECT_EQ(LevelGameMode(WithEntries({}, {{"type_2", 1}})), GAME_MODE::DINO_ROTATE);
    // Both type_3 and type_4 are recognised and the later one decides; the unknown key after them
    // does not undo it.
    EXPECT_EQ(LevelGameMode(WithEntries({}, {{"type_3", 1}, {"type_4", 2}, {"bogus", 1}})), GAME_MODE::RUBY);
    EXPECT_EQ(LevelGameMode(WithEntries({}, {{"bogus", 1}})), std::nullopt);
    EXPECT_EQ(LevelGameMode(WithEntries({}, {})), std::nullopt);
}

// True if one of the problems contains the part, so a map may have other problems besides the
// expected one.
bool Mentions(const std::vector<std::string>& problems, const std::string& part) {
    for (const std::string& problem : problems) {
        if (problem.find(part) != std::string::npos) return true;
    }
    return false;
}

TEST(LevelLayoutTest, ProblemsOfLevelsThatShouldNotShip) {
    struct Case {
        const char* name;
        MapInfo map;
        std::string expected;  // part of one problem; empty for none
    };
    MapInfo noScores = WithEntries({{0, 1, 1}});
    noScores.target_scores.reset();
    MapInfo noMoves = WithEntries({{0, 1, 1}});
    noMoves.steps_num = 0;
    MapInfo tooManyMoves = WithEntries({{0, 1, 1}});
    tooManyMoves.steps_num = 2147483647;
    // Odd rows run from column 0 to 10, even rows from 0 to 9, and row 99 is the last, which is
    // why (10, 2) and (11, 1) are outside. Large shapes are checked by all the cells they cover,
    // not just their anchor. Invalid entries cover nothing and cannot serve as the centre, but
    // their colour can still be dealt. In a rotating level the shift comes first: (30, 3) plus
    // (10, 14) is (40, 17).
    const Case cases[] = {
        {"fine", WithEntries({{0, 0, 1}, {0, 10, 1}, {0, 9, 2}, {203, 5, 3}}), ""},
        {"invalid entries may overlap and lie anywhere", WithEntries({{0, 1, 1}, {5, 1, 1, true}, {0, 10, 2, true}}),
         ""},
        {"no target", WithEntries({{0, 1, 1}}, {}), "no target key"},
        {"unknown target", WithEntries({{0, 1, 1}}, {{"type_9", 1}}), "no target key"},
        {"two targets", WithEntries({{0, 1, 1}}, {{"type_1", 1}, {"type_3", 1}}), "holds 2 keys"},
        {"no moves", noMoves, "steps_num is 0"},
        {"moves past the limit", tooManyMoves, "steps_num is 2147483647, outside 0..999"},
        {"target count past the limit", WithEntries({{0, 1, 1}}, {{"type_4", 5001}}),
         R"(target_bubbles["type_4"] is 5001, outside 0..5000)"},
        {"no entries", WithEntries({}), "no entry has a colour: the shooter has nothing to load"},
        {"only black holes", WithEntries({{205, 1, 1}, {205, 5, 1}}), "no entry has a colour"},
        {"only rotating centres", WithEntries({{174, 5, 3}}, {{"type_2", 1}}), "no entry has a colour"},
        {"only dinos and stones", WithEntries({{136, 1, 1}, {102, 2, 1}}), "no entry has a colour"},
        {"no thresholds", noScores, "target_scores is missing"},
        {"unknown map id", WithEntries({{999, 1, 1}}), "bubbles[0] (map id 999 at (1, 1)) places nothing"},
        {"column 10 of an even row", WithEntries({{0, 10, 2}}), "covers (10, 2), outside the grid"},
        {"column 11 of an odd row", WithEntries({{0, 11, 1}}), "covers (11, 1), outside the grid"},
        {"row 0", WithEntries({{0, 1, 0}}), "covers (1, 0), outside the grid"},
        {"row 100", WithEntries({{0, 1, 100}}), "covers (1, 100), outside the grid"},
        {"hexa at the left edge", WithEntries({{203, 0, 3}}), "covers (-1, 3), outside the grid"},
        {"triangle under row 99", WithEntries({{201, 3, 99}}), "outside the grid"},
        {"same cell twice", WithEntries({{0, 1, 1}, {1, 1, 1}}), "already covered by bubbles[0]"},
        {"bubble inside a hexa", WithEntries({{206, 5, 3}, {0, 4, 2}}),
         "bubbles[1] (map id 0 at (4, 2)) covers (4, 2), already covered by bubbles[0]"},
        {"triangle over a reversed triangle", WithEntries({{201, 3, 1}, {4019, 3, 3}}), "already covered"},
        {"rotating without centre", WithEntries({{0, 1, 1}}, {{"type_2", 1}}), "centre dino"},
        {"rotating with an invalid centre", WithEntries({{174, 1, 1, true}}, {{"type_2", 1}}), "centre dino"},
        {"rotating fine", WithEntries({{174, 5, 3}, {0, 4, 3}}, {{"type_2", 1}}), ""},
        {"a colour only on an invalid entry is still dealt", WithEntries({{136, 1, 1}, {3, 2, 1, true}}), ""},
        {"rotating beyond the grid", WithEntries({{174, 5, 3}, {0, 30, 3}}, {{"type_2", 1}}),
         "covers (40, 17) after the shift, outside the grid"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = LevelProblems(c.map);
        // An empty expectation means no problem at all, which is stricter than the substring match
        // used for the others.
        if (c.expected.empty()) {
            EXPECT_TRUE(problems.empty()) << c.name << ": " << (problems.empty() ? "" : problems[0]);
        } else {
            EXPECT_TRUE(Mentions(problems, c.expected))
                << c.name << ": expected \"" << c.expected << '"'
                << (problems.empty() ? " but got none" : ", got " + problems[0]);
        }
    }
}

}  // namespace
}  // namespace hexpop
