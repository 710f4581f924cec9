// One cell of the board's hexagonal grid.
//
// A cell knows its column and row, where its centre is now and where it is
// with the field unrotated, and the object covering it (not owned: the
// board's pools own every object). A multi-cell object is referenced from
// every cell of its footprint.
#pragma once

#include <cstdint>

#include "platform/Vec.h"

namespace hexpop {

class BoardObject;

struct Tile {
    int32_t X = 0;  // column, 0 at the left
    int32_t Y = 0;  // row, 0 at the top, increasing downwards
    Vec2 Position;
    Vec2 OriginalPosition;
    hexpop::BoardObject* BoardObject = nullptr;
};

}  // namespace hexpop
