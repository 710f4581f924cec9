/*
 * Checks which cells the area walks of the hex grid visit, and in what order. Odd and even rows
 * are shifted against each other, so the neighbours above and below depend on the parity of the
 * row, and cells outside the grid are left out.
 */
#include "level/HexArea.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace hexpop {
namespace {

using Cells = std::vector<CellXY>;

// Gathers the visited cells in visiting order, so the comparisons below check the order as well as
// the set.
Cells Collect(const std::function<void(const std::function<void(int32_t, int32_t)>&)>& walk) {
    Cells out;
    walk([&](int32_t x, int32_t y) { out.push_back({x, y}); });
    return out;
}

TEST(HexAreaTest, AreasFollowTheRowParityAndStayInsideTheGrid) {
    constexpr int32_t kColumns = 11, kRows = 12;
    // The cells above (5, 5), in an odd row, are (4, 4) and (5, 4); those above (5, 4), in an even
    // row, are (5, 3) and (6, 3). The boomerang visits at most six cells here: from row 9 it ends
    // at row 3 although rows 2 and 1 exist.
    const struct Case {
        const char* name;
        std::function<void(const std::function<void(int32_t, int32_t)>&)> walk;
        Cells expected;
    } cases[] = {
        {"radius 1, odd row",
         [](auto& f) { ForEachInRadius(1, 5, 5, kColumns, kRows, f); },
         {{4, 4}, {5, 4}, {4, 5}, {5, 5}, {6, 5}, {4, 6}, {5, 6}}},
        {"radius 1, even row",
         [](auto& f) { ForEachInRadius(1, 5, 4, kColumns, kRows, f); },
         {{5, 3}, {6, 3}, {4, 4}, {5, 4}, {6, 4}, {5, 5}, {6, 5}}},
        {"radius 1 in the top-left corner",
         [](auto& f) { ForEachInRadius(1, 0, 0, kColumns, kRows, f); },
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"radius 2 by the right edge, odd row",
         [](auto& f) { ForEachInRadius(2, 10, 5, kColumns, kRows, f); },
         {{9, 3}, {10, 3}, {8, 4}, {9, 4}, {10, 4}, {8, 5}, {9, 5}, {10, 5}, {8, 6}, {9, 6}, {10, 6}, {9, 7}, {10, 7}}},
        {"the lightning's row", [](auto& f) { ForEachInRow(3, 4, kRows, f); }, {{0, 3}, {1, 3}, {2, 3}, {3, 3}}},
        {"a row below the rows in use", [](auto& f) { ForEachInRow(kRows, kColumns, kRows, f); }, {}},
        {"the boomerang's column, nearest first",
         [](auto& f) { ForEachAboveInColumn(2, 9, kColumns, kRows, f); },
         {{2, 8}, {2, 7}, {2, 6}, {2, 5}, {2, 4}, {2, 3}}},
        {"the boomerang stops at row 1",
         [](auto& f) { ForEachAboveInColumn(2, 3, kColumns, kRows, f); },
         {{2, 2}, {2, 1}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Collect(c.walk), c.expected) << c.name;

    int32_t full = 0;
    ForEachInRadius(2, 5, 6, kColumns, kRows, [&](int32_t, int32_t) { ++full; });
    // The cell itself, 6 around it and 12 in the second ring.
    EXPECT_EQ(full, 19) << "two steps around a cell away from the edges";
}

TEST(HexAreaTest, ACloudStrikesBelowAndTheOtherLowerNeighbour) {
    // The cell with the same column comes first, then column x - 1 from an odd row or x + 1 from
    // an even one. (0, 3) loses (-1, 4) and (10, 2) loses (11, 3) to the edges, and row 11 is the
    // last of 12.
    const struct Case {
        int32_t x, y, rows;
        Cells expected;
    } cases[] = {
        {4, 3, 12, {{4, 4}, {3, 4}}},
        {4, 2, 12, {{4, 3}, {5, 3}}},
        {0, 3, 12, {{0, 4}}},
        {10, 2, 12, {{10, 3}}},
        {4, 11, 12, {}},
    };
    for (const Case& c : cases) {
        const CellList below = CellsBelow(c.x, c.y, 11, c.rows);
        EXPECT_EQ(Cells(below.begin(), below.end()), c.expected) << c.x << ", " << c.y;
    }
}

}  // namespace
}  // namespace hexpop
