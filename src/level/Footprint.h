// Cell geometry of the hexagonal grid: which cells border a cell, and which
// cells a multi-cell object covers besides its anchor.
//
// Odd and even rows are shifted half a cell against each other: in an odd
// row the cells above and below are columns x - 1 and x, in an even row x
// and x + 1. Both functions fill a small fixed list and never allocate, as
// the board's searches call them for every cell they visit.
#pragma once

#include <array>
#include <cstdint>

#include "core/Enums.h"

namespace hexpop {

struct CellXY {
    int32_t X = 0;
    int32_t Y = 0;
    constexpr bool operator==(const CellXY&) const = default;
};

// Up to six cells, in a defined order.
struct CellList {
    std::array<CellXY, 6> cells{};
    int count = 0;

    const CellXY* begin() const { return cells.data(); }
    const CellXY* end() const { return cells.data() + count; }
    int size() const { return count; }
    bool empty() const { return count == 0; }
    const CellXY& operator[](int i) const { return cells[static_cast<std::size_t>(i)]; }
    void Add(CellXY c) { cells[static_cast<std::size_t>(count++)] = c; }
};

// True for an odd row (negative rows included: -1 is odd).
constexpr bool IsOddRow(int32_t y) { return (y & 1) != 0; }

// Cells that kind `kind` anchored on (x, y) covers besides the anchor, in
// the neighbour order: all six neighbours for BUBBLE_HEXA and
// DINO_BUBBLE_HEXA, the two cells below for BUBBLE_TRIANGLE and
// DINO_BUBBLE_TRIANGLE, the two above for DINO_BUBBLE_TRIANGLE_REVERSER,
// none for every other kind. Cells may lie outside any grid (coordinates
// saturate at the 32-bit limits instead of wrapping).
CellList Footprint(OBJECT_ID kind, int32_t x, int32_t y);

// Neighbours of (x, y) inside 0 <= column < width and
// 0 <= row < heightAvailable, in the order every board search visits them:
// right, left, below, above, then the other cell above and the other cell
// below (column x - 1 in an odd row, x + 1 in an even row).
inline CellList Neighbours(int32_t x, int32_t y, int32_t width, int32_t heightAvailable) {
    const int32_t diagonal = IsOddRow(y) ? -1 : 1;
    const CellXY offsets[6] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {diagonal, -1}, {diagonal, 1}};
    CellList list;
    for (CellXY d : offsets) {
        const int64_t cx = static_cast<int64_t>(x) + d.X;
        const int64_t cy = static_cast<int64_t>(y) + d.Y;
        if (cx < 0 || cx >= width || cy < 0 || cy >= heightAvailable) continue;
        list.Add({static_cast<int32_t>(cx), static_cast<int32_t>(cy)});
    }
    return list;
}

}  // namespace hexpop
