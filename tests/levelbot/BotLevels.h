// Small levels for the level bot's tests, written as level records.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "level/MapInfo.h"

namespace hexpop::test {

// Map ids of plain bubbles (BLUE, RED, ORANGE, GREEN), of a dino, and the
// first of the colour dinos (plus the colour's digit).
inline constexpr int32_t kBlue = 0, kRed = 1, kOrange = 2, kGreen = 3, kDino = 136, kColourDino = 10;

// A level of `rows` full rows from row 1 down, each cell's map id given by
// `id(x, y)` (a negative id leaves the cell empty); odd rows have 11 cells,
// even rows 10.
inline MapInfo MakeLevel(const std::string& target, int32_t count, int32_t moves, int32_t rows,
                         const std::function<int32_t(int32_t, int32_t)>& id) {
    MapInfo map;
    map.steps_num = moves;
    map.target_scores = std::vector<int32_t>{200, 600, 1200};
    map.id = 1;
    map.target_bubbles = {{target, count}};
    map.targets = map.target_bubbles;
    for (int32_t y = 1; y <= rows; ++y) {
        for (int32_t x = 0; x < (y % 2 ? 11 : 10); ++x) {
            const int32_t mapId = id(x, y);
            if (mapId >= 0) map.bubbles.push_back({mapId, x, y, false});
        }
    }
    return map;
}

// Four rows of two colours in stripes two cells wide, two dinos hanging
// under them, twenty moves to free both.
inline MapInfo EasyDinoLevel() {
    return MakeLevel("type_1", 2, 20, 5, [](int32_t x, int32_t y) {
        if (y == 5) return x == 3 || x == 7 ? kDino : -1;
        return (x / 2) % 2 ? kRed : kBlue;
    });
}

// Every cell of the top row to clear with a single move, on three rows
// where no two neighbours in a row share a colour.
inline MapInfo HopelessRubyLevel() {
    return MakeLevel("type_4", 11, 1, 3, [](int32_t x, int32_t y) { return (x + y) % 3; });
}

// Four colours in short runs with four colour dinos among them, freed
// only by a match of their colour: a level of a dozen shots or more, with
// the next bubbles drawn at random.
inline MapInfo MixedColourDinoLevel() {
    return MakeLevel("type_3", 4, 25, 8, [](int32_t x, int32_t y) {
        const int32_t colour = (x / 2 + y / 2 + (x * y) % 3) % 4;
        if ((y == 4 && (x == 2 || x == 7)) || (y == 7 && (x == 4 || x == 9))) return kColourDino + colour;
        return colour;
    });
}

}  // namespace hexpop::test
