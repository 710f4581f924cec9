// The checks a level must pass to ship, on top of the layout checks of
// level/LevelLayout.h (LevelProblems): what `hexpop-levels check` and the
// bundle build refuse, and what hexpop-sim lists as the warnings of a
// level file it plays all the same.
//
// Problems make a level unplayable or wrong and stop a bundle from being
// built: a malformed text, a cell outside the grid or covered twice, a
// multi-cell object reaching below the rows in use, a rotating field
// reaching past the side walls, a target that the layout cannot fulfil,
// nothing to shoot, or a colour dino whose colour no plain bubble has.
// Notes are weaknesses of design: a coloured object whose colour no plain
// bubble has (its colour is only dealt while it is in view), and a level
// 1-11 whose fixed first colours are missing from its plain bubbles. The
// shipped levels must have neither; the folder form of the bundle build
// reports notes without stopping.
//
// Every message starts with a lead ("level N: " unless one is given) and
// names the entry at fault.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "level/MapInfo.h"

namespace hexpop {

struct LevelReport {
    std::vector<std::string> problems;
    std::vector<std::string> notes;

    bool Clean() const { return problems.empty() && notes.empty(); }
};

// A rotating field must stay within this many columns of the centre column
// (after the shift; even rows end one cell earlier on the right) and this
// many rows of the centre row, so that it turns between the side walls.
inline constexpr int32_t ROTATING_REACH_COLUMNS = 5;
inline constexpr int32_t ROTATING_REACH_ROWS = 7;

LevelReport CheckLevel(const MapInfo& map, int32_t level);
LevelReport CheckLevel(const MapInfo& map, int32_t level, const std::string& lead);
// Parses the text first; a text that does not parse is one problem.
LevelReport CheckLevelText(std::string_view text, int32_t level);

// The two colours the first shot of levels 1-11 is dealt from (level 8 has
// none): the layout must hold them.
std::vector<OBJECT_COLOR> FixedFirstColors(int32_t level);

// Kinds a target key counts, and how many of them the layout holds (RUBY:
// the objects anchored in row 1).
int32_t TargetObjectsInLayout(const MapInfo& map, OBJECT_ID target);

}  // namespace hexpop
