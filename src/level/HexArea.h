// The areas of the hexagonal grid that the area specials reach, shared by
// the board's effects, its aiming previews and the level bot's forecast:
// the cells within one or two steps of a cell (the three- and five-bombs,
// the rainbow), a cell's whole row (the lightning), the column above a cell
// (the boomerang) and the two cells below one (a thunder cloud's strike).
//
// Each walk calls f(column, row) for the cells of its area that lie inside
// columns [0, columns) and rows [0, rows), rows from the top down and each
// row from the left, and allocates nothing. The areas follow the grid's row
// parity (Footprint.h): rows above and below an odd row reach one column
// further left, those of an even row one column further right.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "level/Footprint.h"

namespace hexpop {

// Column offsets of one row of an area, for a centre in an odd and in an
// even row.
struct HexAreaRow {
    int32_t dy;
    int32_t firstOdd, lastOdd;
    int32_t firstEven, lastEven;
};

// The cells within one step of the centre, the centre included.
inline constexpr std::array<HexAreaRow, 3> HEX_RADIUS_1{{
    {-1, -1, 0, 0, 1},
    {0, -1, 1, -1, 1},
    {1, -1, 0, 0, 1},
}};

// The cells within two steps of the centre, the centre included.
inline constexpr std::array<HexAreaRow, 5> HEX_RADIUS_2{{
    {-2, -1, 1, -1, 1},
    {-1, -2, 1, -1, 2},
    {0, -2, 2, -2, 2},
    {1, -2, 1, -1, 2},
    {2, -1, 1, -1, 1},
}};

// Rows above its cell that a boomerang reaches.
inline constexpr int32_t BOOMERANG_REACH = 6;

template <std::size_t N, class F>
void ForEachInHexArea(const std::array<HexAreaRow, N>& area, int32_t x, int32_t y, int32_t columns, int32_t rows,
                      F&& f) {
    const bool odd = IsOddRow(y);
    for (const HexAreaRow& r : area) {
        const int32_t row = y + r.dy;
        if (row < 0 || row >= rows) continue;
        const int32_t first = std::max(0, x + (odd ? r.firstOdd : r.firstEven));
        const int32_t last = std::min(columns - 1, x + (odd ? r.lastOdd : r.lastEven));
        for (int32_t column = first; column <= last; ++column) f(column, row);
    }
}

// Radius 1 or 2 (any other value counts as 2).
template <class F>
void ForEachInRadius(int32_t radius, int32_t x, int32_t y, int32_t columns, int32_t rows, F&& f) {
    if (radius == 1) ForEachInHexArea(HEX_RADIUS_1, x, y, columns, rows, f);
    else ForEachInHexArea(HEX_RADIUS_2, x, y, columns, rows, f);
}

// The whole row y.
template <class F>
void ForEachInRow(int32_t y, int32_t columns, int32_t rows, F&& f) {
    if (y < 0 || y >= rows) return;
    for (int32_t column = 0; column < columns; ++column) f(column, y);
}

// The column above (x, y): rows y − 1 up to max(1, y − BOOMERANG_REACH),
// nearest first.
template <class F>
void ForEachAboveInColumn(int32_t x, int32_t y, int32_t columns, int32_t rows, F&& f) {
    if (x < 0 || x >= columns) return;
    const int32_t top = std::max(1, y - BOOMERANG_REACH);
    for (int32_t row = std::min(y - 1, rows - 1); row >= top; --row) f(x, row);
}

// The cells a thunder cloud on (x, y) can strike: straight below, then the
// other lower neighbour, those inside the grid.
inline CellList CellsBelow(int32_t x, int32_t y, int32_t columns, int32_t rows) {
    CellList out;
    const int32_t below = y + 1;
    if (below >= rows) return out;
    for (const int32_t column : {x, IsOddRow(y) ? x - 1 : x + 1})
        if (column >= 0 && column < columns) out.Add({column, below});
    return out;
}

}  // namespace hexpop
