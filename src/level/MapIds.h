// The tables that turn a level's stored numbers into game terms: map id ->
// object kind and colour, target key -> kind and game mode, and the cells a
// multi-cell kind covers besides its anchor.
//
// Every function here depends on its arguments alone. Map id 171 (a bubble
// of a random start colour) needs the level's start colours and a random
// draw, so its colour comes from the overload that takes them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Enums.h"

namespace hexpop {

class Random;

// Map id of a bubble whose colour is drawn from the start colours.
inline constexpr int32_t RANDOM_COLOR_MAP_ID = 171;
// Map id of the rotating field's centre dino.
inline constexpr int32_t ROTATE_CENTER_MAP_ID = 174;

// Kind placed by a map id; NONE for an id outside the table.
OBJECT_ID MapIdToObjectid(int32_t mapId);

// Colour of the map id's last decimal digit: 0 BLUE, 1 RED, 2 ORANGE,
// 3 GREEN, 4 PURPLE, 5 PINK, 6 YELLOW; NONE for 7-9 and negative ids.
OBJECT_COLOR DigitColor(int32_t mapId);

// Colour of a map id: the digit colour in the coloured ranges, NONE
// elsewhere. Map id 171 also gives NONE here: its colour is only known when
// a level is built (the overloads below).
OBJECT_COLOR MapIdToObjectColor(int32_t mapId);

// Draws an index in [0, n) for n >= 1.
using IndexDraw = std::function<int(int n)>;

// As above, except that map id 171 gives a uniformly random member of
// startColors, picked by draw (one draw per call), or BLUE when startColors
// is empty (draw is not called then). An index outside [0, n) is clamped.
OBJECT_COLOR MapIdToObjectColor(int32_t mapId, std::span<const OBJECT_COLOR> startColors, const IndexDraw& draw);
// Same, drawing with random.Range(0, n).
OBJECT_COLOR MapIdToObjectColor(int32_t mapId, std::span<const OBJECT_COLOR> startColors, Random& random);

// Kind named by a level's target key ("type_1".."type_4", exact match);
// NONE for any other key.
OBJECT_ID TargetToObjectid(std::string_view key);
// Game mode chosen by a target key; nullopt (mode left as it was) for a key
// outside the table.
std::optional<GAME_MODE> TargetToGameMode(std::string_view key);

// True for the kinds that cover more than their anchor cell.
bool IsMultiCell(OBJECT_ID kind);

// Whether an object of `kind` leaving the board counts for a level whose
// target is `target`: every plain dino (the caged one and those in bubbles)
// for DINO, the colour dinos (the diamond one too) for DINO_COLOR, and
// otherwise the target's own kind.
bool CountsForTarget(OBJECT_ID target, OBJECT_ID kind);

// Offsets (dx, dy) of the cells a kind covers besides its anchor, for an
// anchor in the given row (odd and even rows are shifted half a cell against
// each other, so the diagonals differ). Empty for single-cell kinds. These
// are Footprint() of board/Footprint.h as plain lists, for tools and setup.
std::vector<std::pair<int, int>> FootprintOffsets(OBJECT_ID kind, int row);
// The cells themselves for an anchor at (x, y); they may lie outside a grid.
std::vector<std::pair<int, int>> FootprintCells(OBJECT_ID kind, int x, int y);

}  // namespace hexpop
