/*
 * Gathers the findings about one level into a LevelReport and leaves the level unchanged.
 * CheckLevel first takes over the messages of LevelProblems, then runs the passes for targets,
 * reach and colours, which append to the same report in that order. CoveredCells turns entries
 * into cells for the two reach passes, of which a level gets one, chosen by its game mode. No pass
 * stops the next, so a level can collect several messages, while a text that does not parse ends
 * in CheckLevelText before any pass runs.
 */
#include "level/LevelChecks.h"

#include <algorithm>
#include <set>

#include "level/FirstShotColors.h"
#include "level/LevelLayout.h"
#include "level/MapIds.h"

namespace hexpop {

namespace {

bool IsPlainBubbleId(int32_t mapId) { return mapId >= 0 && mapId <= 6; }

std::string TargetName(OBJECT_ID target) {
    switch (target) {
        case OBJECT_ID::DINO: return "dinos";
        case OBJECT_ID::DINO_COLOR: return "colour dinos";
        case OBJECT_ID::DINO_ROTATE: return "rotating dinos (map id 174)";
        case OBJECT_ID::RUBY: return "objects anchored in row 1";
        default: return "objects";
    }
}

// The dino targets only: a level of any other target counts nothing here.
bool CountsFor(OBJECT_ID target, OBJECT_ID kind) {
    const bool dinoTarget =
        target == OBJECT_ID::DINO || target == OBJECT_ID::DINO_COLOR || target == OBJECT_ID::DINO_ROTATE;
    return dinoTarget && CountsForTarget(target, kind);
}

// A recognised key yields at most one message, since a count of zero or less ends its turn before
// the layout is counted. If type_1 asks for 5 and 3 entries match, the message gives 5 as asked
// and 3 as held.
void CheckTargets(const MapInfo& map, const std::string& lead, LevelReport& report) {
    for (const auto& [key, count] : map.target_bubbles) {
        const OBJECT_ID target = TargetToObjectid(key);
        if (target == OBJECT_ID::NONE) continue;  // LevelProblems names it
        const std::string where = lead + "target_bubbles[\"" + key + "\"] ";
        if (count <= 0) {
            report.problems.push_back(where + "is 0: the level would be won before the first shot");
            continue;
        }
        const int32_t held = TargetObjectsInLayout(map, target);
        if (count > held) {
            report.problems.push_back(where + "asks for " + std::to_string(count) + " " + TargetName(target) +
                                      ", the layout holds " + std::to_string(held));
        }
    }
}

// One covered cell with the index in map.bubbles of the entry that covers it; a multi-cell entry
// gives several with the same index. The coordinates are 64-bit so that adding a shift to a 32-bit
// position cannot overflow.
struct Covered {
    size_t entry;
    int64_t column;
    int64_t row;
};

// Every cell the valid entries cover, shifted as level setup shifts them.
std::vector<Covered> CoveredCells(const MapInfo& map, std::pair<int32_t, int32_t> shift) {
    std::vector<Covered> cells;
    for (size_t i = 0; i < map.bubbles.size(); ++i) {
        const BubbleInfo& entry = map.bubbles[i];
        const OBJECT_ID kind = MapIdToObjectid(entry.id);
        if (entry.is_invalid || kind == OBJECT_ID::NONE) continue;
        const int64_t column = static_cast<int64_t>(entry.x) + shift.first;
        const int64_t row = static_cast<int64_t>(entry.y) + shift.second;
        cells.push_back({i, column, row});
        // The parity is taken after the shift: an odd row shift such as 13 turns even rows into
        // odd ones, and a footprint can differ between the two.
        for (const auto& [ox, oy] : FootprintOffsets(kind, static_cast<int>(row & 1))) {
            cells.push_back({i, column + ox, row + oy});
        }
    }
    return cells;
}

void CheckRotatingReach(const MapInfo& map, const std::string& lead, LevelReport& report) {
    std::set<size_t> reported;
    for (const Covered& cell : CoveredCells(map, RotatingOffset(map))) {
        const bool oddRow = (cell.row & 1) != 0;
        // With the centre at (15, 17) the field spans rows 10 to 24 and columns 10 to 20 on odd
        // rows, 10 to 19 on even rows.
        const int64_t left = ROTATING_CENTER_X - ROTATING_REACH_COLUMNS;
        const int64_t right = ROTATING_CENTER_X + ROTATING_REACH_COLUMNS - (oddRow ? 0 : 1);
        const bool inside = cell.column >= left && cell.column <= right &&
                            cell.row >= ROTATING_CENTER_Y - ROTATING_REACH_ROWS &&
                            cell.row <= ROTATING_CENTER_Y + ROTATING_REACH_ROWS;
        // The insert runs only for a cell outside, so the set holds the entries already reported
        // and an entry gets one message, for its first cell outside.
        if (inside || !reported.insert(cell.entry).second) continue;
        report.problems.push_back(lead + EntryText(map, cell.entry) + " covers " + CellText(cell.column, cell.row) +
                                  " after the shift, outside the side walls of the rotating field (columns " +
                                  std::to_string(left) + ".." +
                                  std::to_string(ROTATING_CENTER_X + ROTATING_REACH_COLUMNS) + ", rows " +
                                  std::to_string(ROTATING_CENTER_Y - ROTATING_REACH_ROWS) + ".." +
                                  std::to_string(ROTATING_CENTER_Y + ROTATING_REACH_ROWS) + ")");
    }
}

// The board scans only the rows in use; a footprint below them would be
// left out of every search. Rows in use depend on the order of the entries
// (the entry that first reaches the lowest row decides the extra row).
void CheckRowsInUse(const MapInfo& map, const std::string& lead, LevelReport& report) {
    const int32_t rows = RowsInUse(map);
    std::set<size_t> reported;
    for (const Covered& cell : CoveredCells(map, {0, 0})) {
        // Rows count from 0, so a cell in row number `rows` is already too low. If a plain bubble
        // at y 5 precedes map id 203 at y 5, RowsInUse gives 6 and a footprint cell in row 6 is
        // reported; with 203 first it gives 7 and that cell fits.
        if (cell.row < rows || !reported.insert(cell.entry).second) continue;
        report.problems.push_back(lead + EntryText(map, cell.entry) + " covers " + CellText(cell.column, cell.row) +
                                  ", below the " + std::to_string(rows) +
                                  " rows in use (list the multi-cell entry first among the entries of its row)");
    }
}

// Leaves out is_invalid entries, unlike StartColors, so a colour can be a start colour and still
// be absent here.
std::set<OBJECT_COLOR> PlainColors(const MapInfo& map) {
    std::set<OBJECT_COLOR> colors;
    for (const BubbleInfo& entry : map.bubbles) {
        if (!entry.is_invalid && IsPlainBubbleId(entry.id)) colors.insert(MapIdToObjectColor(entry.id));
    }
    return colors;
}

void CheckColors(const MapInfo& map, int32_t level, const std::string& lead, LevelReport& report) {
    // LevelProblems names a level without any colour.
    if (StartColors(map).empty()) return;
    const std::set<OBJECT_COLOR> plain = PlainColors(map);
    for (size_t i = 0; i < map.bubbles.size(); ++i) {
        const BubbleInfo& entry = map.bubbles[i];
        const OBJECT_COLOR color = MapIdToObjectColor(entry.id);
        if (entry.is_invalid || IsPlainBubbleId(entry.id) || color == OBJECT_COLOR::NONE || plain.count(color)) {
            continue;
        }
        // Map id 12 is an orange colour dino and makes a problem when no valid entry has map id 2.
        // Map id 22 is orange too but of another kind, so it makes only a note.
        const bool colourDino = MapIdToObjectid(entry.id) == OBJECT_ID::DINO_COLOR;
        const std::string text = lead + EntryText(map, i) + " is " + EnumName(color) +
                                 ", but no plain bubble is: " + "that colour is dealt only while the object is in view";
        (colourDino ? report.problems : report.notes).push_back(text);
    }
    // For a level without fixed colours the list is empty and the reads of [0] and [1] are not
    // reached; a list that is not empty must hold two colours.
    for (OBJECT_COLOR color : FixedFirstColors(level)) {
        if (!plain.count(color)) {
            report.notes.push_back(lead + "the first shot of this level is " + EnumName(FixedFirstColors(level)[0]) +
                                   " or " + EnumName(FixedFirstColors(level)[1]) + ", but no plain bubble is " +
                                   EnumName(color));
        }
    }
}

}  // namespace

std::vector<OBJECT_COLOR> FixedFirstColors(int32_t level) {
    const std::span<const OBJECT_COLOR> pair = FirstShotColors(level);
    return {pair.begin(), pair.end()};
}

// Counts entries, not cells, so a multi-cell object adds one. RUBY ignores the kind and looks at y
// before any shift, so a valid entry in row 1 counts whatever known map id it has.
int32_t TargetObjectsInLayout(const MapInfo& map, OBJECT_ID target) {
    int32_t count = 0;
    for (const BubbleInfo& entry : map.bubbles) {
        const OBJECT_ID kind = MapIdToObjectid(entry.id);
        if (entry.is_invalid || kind == OBJECT_ID::NONE) continue;
        if (target == OBJECT_ID::RUBY ? entry.y == 1 : CountsFor(target, kind)) ++count;
    }
    return count;
}

LevelReport CheckLevel(const MapInfo& map, int32_t level) {
    return CheckLevel(map, level, "level " + std::to_string(level) + ": ");
}

LevelReport CheckLevel(const MapInfo& map, int32_t level, const std::string& lead) {
    LevelReport report;
    for (const std::string& problem : LevelProblems(map)) report.problems.push_back(lead + problem);
    CheckTargets(map, lead, report);
    // A level without a recognised target key has no mode, which compares unequal, so it takes the
    // ordinary branch.
    if (LevelGameMode(map) == GAME_MODE::DINO_ROTATE) {
        CheckRotatingReach(map, lead, report);
    } else {
        CheckRowsInUse(map, lead, report);
    }
    CheckColors(map, level, lead, report);
    return report;
}

LevelReport CheckLevelText(std::string_view text, int32_t level) {
    const MapParseResult parsed = LoadFromJson(text);
    if (!parsed) {
        LevelReport report;
        report.problems.push_back("level " + std::to_string(level) + ": " + parsed.error);
        return report;
    }
    return CheckLevel(*parsed.map, level);
}

}  // namespace hexpop
