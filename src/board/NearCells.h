// Up to six cells around one cell: the result of a neighbour search of the
// board's shot resolution, held without allocating.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "level/Tile.h"

namespace hexpop {

struct NearCells {
    std::array<Tile*, 6> cells{};
    int count = 0;

    Tile* const* begin() const { return cells.data(); }
    Tile* const* end() const { return cells.data() + count; }
    std::span<Tile* const> Span() const { return {cells.data(), static_cast<std::size_t>(count)}; }
    void Add(Tile* t) { cells[static_cast<std::size_t>(count++)] = t; }
};

}  // namespace hexpop
