/*
 * Works out what a list of entries means for the board and tests the result. LevelProblems joins
 * the findings on target and cells with those on colours and the centre dino; the mode from
 * LevelGameMode decides whether cells are first moved by RotatingOffset and which grid bounds
 * apply. Nothing is kept between calls. The order of the entries matters: it settles the rows in
 * use, the order of the start colours and which centre sets the shift.
 */
#include "level/LevelLayout.h"

#include <algorithm>
#include <map>
#include <utility>

#include "level/MapIds.h"

namespace hexpop {

namespace {

bool ReachesRowBelow(int32_t mapId) { return mapId == 201 || mapId == 203 || mapId == 206 || mapId == 207; }

bool RowIsOdd(int64_t row) { return (row & 1) != 0; }

bool CellInGrid(int64_t column, int64_t row, bool rotating) {
    if (rotating) {
        const int64_t lastColumn = RowIsOdd(row) ? ROTATING_GRID_SIZE - 1 : ROTATING_GRID_SIZE - 2;
        return row >= 0 && row < ROTATING_GRID_SIZE && column >= 0 && column <= lastColumn;
    }
    // Column 10 passes in row 3 but not in row 4, where the last column is 9. Row 0 is outside
    // here, though the rotating grid has one.
    const int64_t lastColumn = RowIsOdd(row) ? STANDARD_BOARD_WIDTH - 1 : STANDARD_BOARD_WIDTH - 2;
    return row >= 1 && row <= LOWEST_EDITOR_ROW && column >= 0 && column <= lastColumn;
}

void CheckTarget(const MapInfo& map, std::vector<std::string>& problems) {
    for (std::string& problem : map.LimitProblems()) problems.push_back(std::move(problem));
    // An empty target list fails both this test and the mode test below; a single unknown key
    // passes this one and fails only the mode test.
    if (map.target_bubbles.size() != 1) {
        problems.push_back("target_bubbles holds " + std::to_string(map.target_bubbles.size()) + " keys instead of 1");
    }
    if (!LevelGameMode(map)) problems.push_back("target_bubbles has no target key type_1 to type_4");
    if (map.steps_num == 0) problems.push_back("steps_num is 0");
    if (std::string warning = map.StarThresholdWarning(); !warning.empty()) problems.push_back(warning);
}

void CheckCells(const MapInfo& map, bool rotating, std::vector<std::string>& problems) {
    const auto [dx, dy] = rotating ? RotatingOffset(map) : std::pair<int32_t, int32_t>{0, 0};
    // Maps a cell to the first entry that covered it. Cells outside the grid are not recorded, and
    // a third entry on a cell is reported against the first, not the second.
    std::map<std::pair<int64_t, int64_t>, size_t> coveredBy;
    for (size_t i = 0; i < map.bubbles.size(); ++i) {
        const BubbleInfo& entry = map.bubbles[i];
        if (entry.is_invalid) continue;
        const OBJECT_ID kind = MapIdToObjectid(entry.id);
        if (kind == OBJECT_ID::NONE) {
            problems.push_back(EntryText(map, i) + " places nothing: the map id is unknown");
            continue;
        }
        const int64_t column = static_cast<int64_t>(entry.x) + dx;
        const int64_t row = static_cast<int64_t>(entry.y) + dy;
        // The footprint of a one-cell kind is empty, so the anchor goes in separately. A footprint
        // that held the anchor would make an entry collide with itself.
        std::vector<std::pair<int64_t, int64_t>> cells{{column, row}};
        for (const auto& [ox, oy] : FootprintOffsets(kind, static_cast<int>(row & 1))) {
            cells.emplace_back(column + ox, row + oy);
        }
        for (const auto& cell : cells) {
            const std::string where = CellText(cell.first, cell.second) + (rotating ? " after the shift" : "");
            if (!CellInGrid(cell.first, cell.second, rotating)) {
                problems.push_back(EntryText(map, i) + " covers " + where + ", outside the grid");
                continue;
            }
            const auto [it, added] = coveredBy.emplace(cell, i);
            if (!added) {
                problems.push_back(EntryText(map, i) + " covers " + where + ", already covered by " +
                                   EntryText(map, it->second));
            }
        }
    }
}

}  // namespace

std::string CellText(int64_t column, int64_t row) {
    return "(" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

// Gives the position as the level states it, before any shift. The index is not checked and must
// be below map.bubbles.size().
std::string EntryText(const MapInfo& map, size_t index) {
    const BubbleInfo& entry = map.bubbles[index];
    return "bubbles[" + std::to_string(index) + "] (map id " + std::to_string(entry.id) + " at " +
           CellText(entry.x, entry.y) + ")";
}

std::optional<GAME_MODE> LevelGameMode(const MapInfo& map) {
    std::optional<GAME_MODE> mode;
    for (const auto& [key, count] : map.target_bubbles) {
        if (std::optional<GAME_MODE> keyMode = TargetToGameMode(key)) mode = keyMode;
    }
    return mode;
}

int32_t RowsInUse(const MapInfo& map) {
    int32_t lowest = 0;
    int32_t extraRow = 0;
    for (const BubbleInfo& entry : map.bubbles) {
        // Only an entry strictly lower than those before it changes anything, so a level without
        // entries has 1 row. Map id 203 at y 4 followed by a valid bubble at y 5 gives 5 + 1 + 1 =
        // 7 rows, because the flag stays set; if the second entry is is_invalid, the flag is
        // cleared and the result is 6.
        if (entry.y <= lowest) continue;
        lowest = entry.y;
        if (ReachesRowBelow(entry.id)) {
            extraRow = 1;
        } else if (entry.is_invalid) {
            extraRow = 0;
        }
    }
    return lowest + extraRow + 1;
}

std::vector<OBJECT_COLOR> StartColors(const MapInfo& map) {
    std::vector<OBJECT_COLOR> colors;
    for (const BubbleInfo& entry : map.bubbles) {
        if (entry.id == RANDOM_COLOR_MAP_ID) continue;
        const OBJECT_COLOR color = MapIdToObjectColor(entry.id);
        if (color != OBJECT_COLOR::NONE && std::find(colors.begin(), colors.end(), color) == colors.end()) {
            colors.push_back(color);
        }
    }
    return colors;
}

// An is_invalid centre entry still sets the shift. The fallback equals the shift of a centre at
// (5, 7), as 15 - 5 and 17 - 7 are both 10.
std::pair<int32_t, int32_t> RotatingOffset(const MapInfo& map) {
    for (const BubbleInfo& entry : map.bubbles) {
        if (entry.id == ROTATE_CENTER_MAP_ID) return {ROTATING_CENTER_X - entry.x, ROTATING_CENTER_Y - entry.y};
    }
    return {10, 10};
}

std::pair<int32_t, int32_t> LayoutOffset(const MapInfo& map, GAME_MODE mode) {
    return mode == GAME_MODE::DINO_ROTATE ? RotatingOffset(map) : std::pair<int32_t, int32_t>{0, 0};
}

std::vector<std::string> LevelProblems(const MapInfo& map) {
    std::vector<std::string> problems;
    CheckTarget(map, problems);
    const bool rotating = LevelGameMode(map) == GAME_MODE::DINO_ROTATE;
    CheckCells(map, rotating, problems);
    if (StartColors(map).empty()) problems.push_back(NO_COLOUR_PROBLEM);
    // Stricter than RotatingOffset: an is_invalid centre entry moves the layout but does not count
    // as the dino the level needs.
    if (rotating && std::none_of(map.bubbles.begin(), map.bubbles.end(), [](const BubbleInfo& entry) {
            return entry.id == ROTATE_CENTER_MAP_ID && !entry.is_invalid;
        })) {
        problems.push_back("a rotating level needs its centre dino (map id 174)");
    }
    return problems;
}

}  // namespace hexpop
