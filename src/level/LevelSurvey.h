// The level survey (ReadMaps): a developer aid that reads every level and
// reports where each target key and map id first appears, the lowest row
// used, and which levels hold certain map ids outside the map id table.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/GlobalConfig.h"
#include "level/MapInfo.h"

namespace hexpop {

class LevelLibrary;

// The four log entries of one survey, each logged as a single entry.
struct SurveyReport {
    // "Order:" key "-level:" level "\n" for each target key at its first level.
    std::string orders;
    // "Object:" map id "-level:" level "\n" for each map id at its first level.
    std::string objects;
    // "Highest Y :" and the largest row of any entry (0 when there is none).
    std::string highestY;
    // Each level holding a map id 117, 172, 200, 1001-1005 or 1011-1015,
    // once, followed by ", ".
    std::string specialLevels;

    std::array<std::string, 4> Entries() const { return {orders, objects, highestY, specialLevels}; }
};

using MapSource = std::function<std::optional<MapInfo>(int32_t level)>;

// Reads levels 1..maxLevel in turn from source; levels without a record are
// skipped. Entries count whether or not they are is_invalid.
SurveyReport ReadMaps(const MapSource& source, int32_t maxLevel = GlobalConfig::MAX_LEVEL);
SurveyReport ReadMaps(const LevelLibrary& library);

// Writes the four entries to the debug log, one log entry each.
void LogSurvey(const SurveyReport& report);

// True for the map ids the survey's last entry looks for.
bool IsSurveyedSpecialMapId(int32_t mapId);

}  // namespace hexpop
