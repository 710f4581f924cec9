/*
 * Checks the mapping from the numeric ids in level data to object kinds and colours, from target
 * keys to kinds and game modes, and from large objects to the extra cells they cover. Expected
 * values are spelled out in tables, and a sweep over a wide id range catches ids that map to
 * something without being listed. Random colours are tested twice: with a scripted draw for exact
 * results, and with a seeded generator for an even spread. The footprint tests rest on one rule,
 * that neighbours in the rows above and below shift with the parity of the row.
 */
#include "level/MapIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "core/Random.h"

namespace hexpop {
namespace {

using C = OBJECT_COLOR;
using K = OBJECT_ID;

// One expected result for both lookups. A kind with colour NONE is an object without a fixed
// colour, while NONE in both fields means that the id places nothing.
struct MapIdCase {
    int32_t mapId;
    OBJECT_ID kind;
    OBJECT_COLOR color;
};

// Both ends of every coloured range, every single id, and the ids just
// outside the ranges.
const MapIdCase kMapIdCases[] = {
    {0, K::BUBBLE, C::BLUE},
    {1, K::BUBBLE, C::RED},
    {2, K::BUBBLE, C::ORANGE},
    {3, K::BUBBLE, C::GREEN},
    {4, K::BUBBLE, C::PURPLE},
    {5, K::BUBBLE, C::PINK},
    {6, K::BUBBLE, C::YELLOW},
    {7, K::NONE, C::NONE},
    {8, K::NONE, C::NONE},
    {9, K::NONE, C::NONE},
    {10, K::DINO_COLOR, C::BLUE},
    {14, K::DINO_COLOR, C::PURPLE},
    {16, K::DINO_COLOR, C::YELLOW},
    {17, K::NONE, C::NONE},
    {18, K::NONE, C::NONE},
    {19, K::NONE, C::NONE},
    {20, K::BUBBLE_CONSUME_MOVE, C::BLUE},
    {23, K::BUBBLE_CONSUME_MOVE, C::GREEN},
    {26, K::BUBBLE_CONSUME_MOVE, C::YELLOW},
    {27, K::NONE, C::NONE},
    {28, K::NONE, C::NONE},
    {29, K::NONE, C::NONE},
    {30, K::BUBBLE_ADD_MOVE, C::BLUE},
    {32, K::BUBBLE_ADD_MOVE, C::ORANGE},
    {36, K::BUBBLE_ADD_MOVE, C::YELLOW},
    {37, K::NONE, C::NONE},
    {40, K::NONE, C::NONE},
    {100, K::NONE, C::NONE},
    {101, K::LIGHTING, C::NONE},
    {102, K::STONE, C::NONE},
    {103, K::DIAMOND, C::NONE},
    {104, K::NONE, C::NONE},
    {106, K::METEOR, C::NONE},
    {107, K::THUNDER_CLOUD, C::NONE},
    {109, K::BOMB_FIVE, C::NONE},
    {111, K::BOMB_THREE, C::NONE},
    {113, K::DINO_IN_CAGE, C::NONE},
    {115, K::DINO_COLOR_DIAMOND, C::NONE},
    {117, K::NONE, C::NONE},
    {119, K::FIRE_FLY_BUBBLE, C::NONE},
    {128, K::DINO_BUBBLE, C::NONE},
    {129, K::BAT, C::NONE},
    {130, K::POISON_BUBBLE, C::NONE},
    {131, K::BUBBLE_NO_COLOR, C::NONE},
    {132, K::BALLOON_2HP, C::NONE},
    {135, K::BUBBLE_NO_COLOR, C::NONE},
    {136, K::DINO, C::NONE},
    {137, K::MOSS, C::NONE},
    {138, K::RAINBOW_THREE, C::NONE},
    {171, K::BUBBLE, C::NONE},
    {172, K::NONE, C::NONE},
    {173, K::BUBBLE_SECRET, C::NONE},
    {174, K::DINO_ROTATE, C::NONE},
    {200, K::NONE, C::NONE},
    {201, K::BUBBLE_TRIANGLE, C::NONE},
    {203, K::BUBBLE_HEXA, C::NONE},
    {205, K::BLACK_HOLE, C::NONE},
    {206, K::DINO_BUBBLE_HEXA, C::NONE},
    {207, K::DINO_BUBBLE_TRIANGLE, C::NONE},
    {208, K::BALLOON, C::NONE},
    {210, K::TORPEDO, C::NONE},
    {1001, K::NONE, C::NONE},
    {1249, K::NONE, C::NONE},
    {1250, K::BUBBLE_TREE, C::BLUE},
    {1253, K::BUBBLE_TREE, C::GREEN},
    {1256, K::BUBBLE_TREE, C::YELLOW},
    {1257, K::NONE, C::NONE},
    {1258, K::NONE, C::NONE},
    {1259, K::NONE, C::NONE},
    {1260, K::BUBBLE_ADD_5_MOVE, C::BLUE},
    {1263, K::BUBBLE_ADD_5_MOVE, C::GREEN},
    {1266, K::BUBBLE_ADD_5_MOVE, C::YELLOW},
    {1267, K::NONE, C::NONE},
    {1268, K::NONE, C::NONE},
    {1269, K::NONE, C::NONE},
    {1270, K::BUBBLE_MAGNET, C::BLUE},
    {1276, K::BUBBLE_MAGNET, C::YELLOW},
    {1277, K::NONE, C::NONE},
    {4018, K::NONE, C::NONE},
    {4019, K::DINO_BUBBLE_TRIANGLE_REVERSER, C::NONE},
    {4020, K::NONE, C::NONE},
    {-1, K::NONE, C::NONE},
    {-10, K::NONE, C::NONE},
    {INT32_MAX, K::NONE, C::NONE},
    {INT32_MIN, K::NONE, C::NONE},
};

TEST(MapIdsTest, TableGivesKindAndColour) {
    for (const MapIdCase& c : kMapIdCases) {
        EXPECT_EQ(MapIdToObjectid(c.mapId), c.kind) << "map id " << c.mapId;
        EXPECT_EQ(MapIdToObjectColor(c.mapId), c.color) << "map id " << c.mapId;
    }
}

TEST(MapIdsTest, OnlyTheListedIdsPlaceSomething) {
    // The single ids outside the coloured ranges, the same ones that have a kind but no colour in
    // the table above. An id that newly gains a kind has to be added here too, or the sweep below
    // fails.
    std::set<int32_t> listed = {101, 102, 103, 106, 107, 109, 111, 113, 115, 119, 128, 129, 130, 131, 132,
                                135, 136, 137, 138, 171, 173, 174, 201, 203, 205, 206, 207, 208, 210, 4019};
    for (int32_t first : {0, 10, 20, 30, 1250, 1260, 1270}) {
        // Each range holds seven ids, one for each colour. Starting at 1250 this adds 1250 to 1256
        // and leaves 1257 to 1259 out.
        for (int32_t id = first; id <= first + 6; ++id) listed.insert(id);
    }
    // The bounds reach below zero and past 4019, the largest listed id, so stray results on either
    // side are caught.
    for (int32_t id = -50; id <= 5000; ++id) {
        // Comparing two booleans catches both mistakes: a listed id that gives NONE, and an
        // unlisted id that gives a kind.
        EXPECT_EQ(MapIdToObjectid(id) != OBJECT_ID::NONE, listed.count(id) == 1) << "map id " << id;
        // Every coloured id places something: a colour never comes without a kind.
        if (MapIdToObjectColor(id) != OBJECT_COLOR::NONE) {
            EXPECT_EQ(listed.count(id), 1u) << "map id " << id;
        }
    }
}

TEST(MapIdsTest, ColouredRangesFollowTheLastDigit) {
    // Position in the array is the last digit of the id. For 1253 the digit is 3, which gives
    // GREEN.
    const OBJECT_COLOR byDigit[] = {C::BLUE, C::RED, C::ORANGE, C::GREEN, C::PURPLE, C::PINK, C::YELLOW};
    for (int32_t first : {0, 10, 20, 30, 1250, 1260, 1270}) {
        for (int32_t digit = 0; digit < 7; ++digit) {
            EXPECT_EQ(MapIdToObjectColor(first + digit), byDigit[digit]) << "map id " << first + digit;
            EXPECT_EQ(DigitColor(first + digit), byDigit[digit]);
        }
    }
    // The last digit is 7, one past the seven colours, so there is no colour to give. Digits 8 and
    // 9 fall outside the array in the same way.
    EXPECT_EQ(DigitColor(137), C::NONE);
    EXPECT_EQ(DigitColor(103), C::GREEN);  // the digit colour alone; the table gives NONE for 103
    EXPECT_EQ(DigitColor(-3), C::NONE);
}

TEST(MapIdsTest, RandomColourIdDrawsFromStartColours) {
    const std::vector<OBJECT_COLOR> colors = {C::GREEN, C::RED, C::YELLOW};
    std::vector<int> asked;
    // Builds a fake draw that notes the bound it is given and then returns a fixed index, whatever
    // the bound. The inner lambda copies index because it is still in use after the outer call has
    // returned, when the parameter no longer exists.
    auto drawIndex = [&asked](int index) {
        return [&asked, index](int n) {
            asked.push_back(n);
            return index;
        };
    };
    EXPECT_EQ(MapIdToObjectColor(171, colors, drawIndex(0)), C::GREEN);
    EXPECT_EQ(MapIdToObjectColor(171, colors, drawIndex(2)), C::YELLOW);
    // One draw for each call, each with the number of start colours as its bound.
    EXPECT_EQ(asked, (std::vector<int>{3, 3}));
    // A misbehaving draw is clamped rather than read out of bounds.
    EXPECT_EQ(MapIdToObjectColor(171, colors, drawIndex(7)), C::YELLOW);
    // With three colours the usable indexes are 0 to 2, so 7 became 2 above and -1 becomes 0 here.
    EXPECT_EQ(MapIdToObjectColor(171, colors, drawIndex(-1)), C::GREEN);

    // Drops the draws noted so far. Without this the checks below for no draw would fail on old
    // entries.
    asked.clear();
    EXPECT_EQ(MapIdToObjectColor(171, {}, drawIndex(0)), C::BLUE);
    EXPECT_TRUE(asked.empty()) << "no draw when there is no start colour";
    // Other ids ignore the start colours and never draw.
    EXPECT_EQ(MapIdToObjectColor(14, colors, drawIndex(0)), C::PURPLE);
    EXPECT_EQ(MapIdToObjectColor(102, colors, drawIndex(0)), C::NONE);
    EXPECT_TRUE(asked.empty());
}

TEST(MapIdsTest, RandomColourReachesEveryStartColour) {
    const std::vector<OBJECT_COLOR> colors = {C::BLUE, C::PINK, C::ORANGE, C::PURPLE};
    // A fixed seed gives the same sequence on each run, so the count limits below cannot fail now
    // and then by chance.
    Random random(42);
    std::map<OBJECT_COLOR, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[MapIdToObjectColor(171, colors, random)];
    // A colour enters the map only when it is drawn, so one that is never reached would leave the
    // map short.
    ASSERT_EQ(seen.size(), colors.size());
    for (const auto& [color, count] : seen) {
        // 4000 draws over four colours give about 1000 each. A fair draw has a standard deviation
        // of about 27 here, so a margin of 200 is wide for chance but still shows a real bias.
        EXPECT_GT(count, 800) << EnumName(color);
        EXPECT_LT(count, 1200) << EnumName(color);
    }
}

TEST(MapIdsTest, TargetKeys) {
    struct Case {
        const char* key;
        OBJECT_ID kind;
        // Unknown keys have no mode at all, hence the optional. The kind needs none because
        // OBJECT_ID has its own NONE value.
        std::optional<GAME_MODE> mode;
    };
    const Case cases[] = {
        {"type_1", K::DINO, GAME_MODE::DINO},
        {"type_2", K::DINO_ROTATE, GAME_MODE::DINO_ROTATE},
        {"type_3", K::DINO_COLOR, GAME_MODE::DINO_COLOR},
        {"type_4", K::RUBY, GAME_MODE::RUBY},
        {"type_5", K::NONE, std::nullopt},
        {"type_0", K::NONE, std::nullopt},
        {"TYPE_1", K::NONE, std::nullopt},
        {"type_1 ", K::NONE, std::nullopt},
        {"type_", K::NONE, std::nullopt},
        {"", K::NONE, std::nullopt},
    };
    // Keys must match exactly: a change of case, a trailing space or a missing number makes the
    // key unknown.
    for (const Case& c : cases) {
        EXPECT_EQ(TargetToObjectid(c.key), c.kind) << '"' << c.key << '"';
        EXPECT_EQ(TargetToGameMode(c.key), c.mode) << '"' << c.key << '"';
    }
}

using Cells = std::vector<std::pair<int, int>>;

// Lets footprints be compared without regard to order. Duplicates are kept, so a cell returned
// twice still fails the comparison.
Cells Sorted(Cells cells) {
    std::sort(cells.begin(), cells.end());
    return cells;
}

TEST(MapIdsTest, FootprintsDependOnRowParity) {
    struct Case {
        OBJECT_ID kind;
        int x, y;
        Cells cells;
    };
    // Cells are absolute and leave out the object's own cell. For the hexa at 5,3 the row is odd,
    // so the rows above and below use x 4 and 5; at 5,4 the row is even and they use 5 and 6.
    // Triangles take two cells in row y + 1, the reverser two in row y - 1, with the same shift.
    const Case cases[] = {
        {K::BUBBLE_HEXA, 5, 3, {{4, 3}, {6, 3}, {4, 2}, {5, 2}, {4, 4}, {5, 4}}},
        {K::DINO_BUBBLE_HEXA, 5, 4, {{4, 4}, {6, 4}, {5, 3}, {6, 3}, {5, 5}, {6, 5}}},
        {K::BUBBLE_TRIANGLE, 3, 1, {{3, 2}, {2, 2}}},
        {K::DINO_BUBBLE_TRIANGLE, 3, 2, {{3, 3}, {4, 3}}},
        {K::DINO_BUBBLE_TRIANGLE_REVERSER, 3, 5, {{3, 4}, {2, 4}}},
        {K::DINO_BUBBLE_TRIANGLE_REVERSER, 3, 6, {{3, 5}, {4, 5}}},
        {K::BUBBLE, 3, 3, {}},
        {K::DINO_ROTATE, 3, 3, {}},
        {K::NONE, 3, 3, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sorted(FootprintCells(c.kind, c.x, c.y)), Sorted(c.cells))
            << EnumName(c.kind) << " at " << c.x << "," << c.y;
        // A kind counts as multi-cell exactly when its footprint is not empty, so the two
        // functions have to be changed together.
        EXPECT_EQ(IsMultiCell(c.kind), !c.cells.empty()) << EnumName(c.kind);
    }
}

TEST(MapIdsTest, HexaFootprintIsTheNeighbourRuleInItsOrder) {
    // Compared without Sorted because the order is part of the contract here. An odd row has its
    // two diagonal offsets at x - 1, and the even row below has them at x + 1.
    EXPECT_EQ(FootprintOffsets(K::BUBBLE_HEXA, 1), (Cells{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {-1, -1}, {-1, 1}}));
    EXPECT_EQ(FootprintOffsets(K::BUBBLE_HEXA, 2), (Cells{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, -1}, {1, 1}}));
    // Negative rows (after a shift) keep the parity rule.
    EXPECT_EQ(FootprintOffsets(K::BUBBLE_TRIANGLE, -1), FootprintOffsets(K::BUBBLE_TRIANGLE, 1));
}

TEST(MapIdsTest, FootprintCellsSaturateInsteadOfOverflowing) {
    const Cells cells = FootprintCells(K::BUBBLE_HEXA, INT32_MAX, INT32_MAX);
    for (const auto& [x, y] : cells) {
        // Offsets go from -1 to 1, so a saturated coordinate is either INT32_MAX - 1 or INT32_MAX.
        // A wrapped sum would be a large negative number and fail.
        EXPECT_GE(x, INT32_MAX - 1);
        EXPECT_GE(y, INT32_MAX - 1);
    }
}

}  // namespace
}  // namespace hexpop
