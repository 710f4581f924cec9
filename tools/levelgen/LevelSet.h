// The shipped levels as one set: hand-made texts for the first levels, the
// generator's for the rest, and the checks over a whole bundle.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "level/MapInfo.h"
#include "levelgen/GeneratorParams.h"

namespace hexpop {

class LevelBundle;

// Bundle entries in level order: ("level_0", text of level 1), ...
using LevelEntries = std::vector<std::pair<std::string, std::string>>;

struct LevelSetReport {
    LevelEntries entries;
    std::vector<std::string> problems;  // any problem: the set must not be written
    std::vector<std::string> notes;     // weaknesses of design; the shipped set has none
    int32_t handMade = 0;
    int32_t generated = 0;
};

// Hand-made levels are handDir/level_N.txt (or .json) with N the level
// number; they must cover levels 1 to params.firstLevel - 1, and one from
// the generator's range replaces the generated level. The generator makes
// params.firstLevel to params.lastLevel. Every level 1..MAX_LEVEL must be
// there, every text passes CheckLevelText, and every map id of the tables
// is used somewhere.
LevelSetReport MakeLevelSet(const std::string& handDir, const GeneratorParams& params);

struct BundleReport {
    int32_t levels = 0;                       // levels present
    std::array<int32_t, kModeCount> modes{};  // levels per game mode
    std::vector<std::string> problems;
    std::vector<std::string> notes;
};

// Checks every level 1..MAX_LEVEL of the bundle (a missing one is a
// problem), entries that are no level's, and, when all levels are present,
// map ids of the tables that no level uses.
BundleReport CheckBundle(const LevelBundle& bundle);

// Which map ids of the tables a set of levels uses.
class MapIdCoverage {
public:
    void Add(const MapInfo& map);
    // Map ids that place a kind (171 and 174 included) and no level used.
    std::vector<int32_t> Missing() const;
    // "map ids never used: 26, 1276" or empty.
    std::string MissingText() const;

private:
    std::set<int32_t> m_Used;
};

}  // namespace hexpop
