// Checks a level's placements against the grid the board builds for it,
// before anything is built: the same rule level setup applies entry by
// entry, so a caller can refuse a bad level file as a whole instead.
#pragma once

#include <string>
#include <vector>

#include "core/Enums.h"
#include "level/MapInfo.h"

namespace hexpop {

// One message per placement that level setup would reject when the level
// is played in `mode`: a valid entry of a known kind whose cell, or a cell
// of its footprint, lies outside the grid (11 columns by the board's
// default height; 31 x 31 in DINO_ROTATE, after the rotating shift) or is
// already covered by an earlier entry. Each message names the entry by
// index, map id and cell. Empty when every placement fits.
std::vector<std::string> ValidateLayout(const MapInfo& map, GAME_MODE mode);

}  // namespace hexpop
