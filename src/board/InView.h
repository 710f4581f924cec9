// Scans of the cells on screen, in the order the board's searches use:
// column by column from column 0, rows downwards within a column.
#pragma once

#include <algorithm>
#include <cstdint>

#include "board/Board.h"

namespace hexpop {

// First row on screen: the last boardHeightViewSize rows in use, or every
// row when fewer are in use.
inline int32_t FirstRowInView(const Board& b) { return std::max(0, b.boardHeightAvailable - b.boardHeightViewSize); }

// Calls f(tile) for every cell in view.
template <class BoardT, class F>
void ForEachInView(BoardT& b, F&& f) {
    const int32_t columns = b.ColumnsInUse();
    const int32_t rows = b.RowsInUse();
    const int32_t firstRow = FirstRowInView(b);
    for (int32_t i = 0; i < columns; ++i)
        for (int32_t j = firstRow; j < rows; ++j) f(b.At(i, j));
}

}  // namespace hexpop
