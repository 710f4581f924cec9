// A cell that something of play heads for or stays beside after a wait.
//
// A cell of the board is followed by its coordinates, so its position is
// read afresh every time (the field may turn) and a grid rebuilt in the
// meantime (a new level) leaves nothing dangling; any other cell keeps the
// position it had when it was taken. Timed sequences and tween callbacks
// hold one of these, never a pointer to a cell.
#pragma once

#include <cstdint>

#include "platform/Vec.h"

namespace hexpop {

struct Tile;

struct CellTarget {
    static CellTarget Of(const Tile& tile);
    Vec2 Position() const;

    int32_t x = 0;
    int32_t y = 0;
    Vec2 fixed;
    bool onBoard = false;
};

}  // namespace hexpop
