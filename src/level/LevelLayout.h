// What a level's entries imply for the board before anything is placed: the
// game mode, the rows in use, the start colours, the shift of a rotating
// layout, and the checks a level must pass to ship. Pure functions of a
// MapInfo; level setup and the level tools share them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Enums.h"
#include "level/MapInfo.h"

namespace hexpop {

// Cell (15, 17) of the 31 x 31 rotating grid is the centre of the spin.
inline constexpr int32_t ROTATING_GRID_SIZE = 31;
inline constexpr int32_t ROTATING_CENTER_X = 15;
inline constexpr int32_t ROTATING_CENTER_Y = 17;
// Columns of the ordinary grid, and the lowest row the editor offers.
inline constexpr int32_t STANDARD_BOARD_WIDTH = 11;
inline constexpr int32_t LOWEST_EDITOR_ROW = 99;

// How the checks name a cell, "(x, y)", and an entry of the level,
// "bubbles[i] (map id M at (x, y))".
std::string CellText(int64_t column, int64_t row);
std::string EntryText(const MapInfo& map, size_t index);

// Mode chosen by the target keys in order: each recognised key sets it, so
// the last one wins. Nullopt when no key is recognised (the board keeps the
// mode it had).
std::optional<GAME_MODE> LevelGameMode(const MapInfo& map);

// Rows in use (boardHeightAvailable) outside DINO_ROTATE. Walks the entries
// in order with a running lowest row and an extra-row flag: an entry below
// the running lowest row moves it there and sets the flag for map ids 201,
// 203, 206 and 207 (footprints that reach one row below the anchor), clears
// it for an is_invalid entry of any other id, and otherwise leaves it.
// Result: lowest row + flag + 1.
int32_t RowsInUse(const MapInfo& map);

// Distinct colours of the entries in order of first appearance, is_invalid
// entries included, map id 171 left out.
std::vector<OBJECT_COLOR> StartColors(const MapInfo& map);

// Shift (dx, dy) of a rotating layout: (15 - x, 17 - y) of the first entry
// with map id 174, or (10, 10) when there is none.
std::pair<int32_t, int32_t> RotatingOffset(const MapInfo& map);
// RotatingOffset in DINO_ROTATE, (0, 0) in every other mode.
std::pair<int32_t, int32_t> LayoutOffset(const MapInfo& map, GAME_MODE mode);

// Why a level cannot be played at all: with no start colour (no entries,
// or only colourless ones such as black holes or rotating centres) the
// shooter is never loaded.
inline constexpr const char* NO_COLOUR_PROBLEM = "no entry has a colour: the shooter has nothing to load";

// Reasons the level should not ship, empty when there are none: values past
// the limits of MapInfo, no single recognised target key, no moves, unusable
// star thresholds, a valid entry whose map id places nothing, a covered cell
// outside the grid (odd rows columns 0-10, even rows 0-9, rows 1-99; in
// DINO_ROTATE the shifted cells inside 31 x 31, even rows up to column 29), a
// cell covered twice, no start colour (NO_COLOUR_PROBLEM), and a rotating
// level without its centre dino (map id 174).
std::vector<std::string> LevelProblems(const MapInfo& map);

}  // namespace hexpop
