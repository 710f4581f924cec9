/*
 * Walks the levels in rising order and gathers first appearances as text. ReadMaps builds the
 * report from any source of maps, a LevelLibrary being wrapped as one, and LogSurvey writes a
 * finished report to the log.
 */
#include "level/LevelSurvey.h"

#include <algorithm>
#include <set>

#include "core/DebugLog.h"
#include "level/LevelLibrary.h"

namespace hexpop {

bool IsSurveyedSpecialMapId(int32_t mapId) {
    return mapId == 117 || mapId == 172 || mapId == 200 || (mapId >= 1001 && mapId <= 1005) ||
           (mapId >= 1011 && mapId <= 1015);
}

SurveyReport ReadMaps(const MapSource& source, int32_t maxLevel) {
    SurveyReport report;
    // Both sets live across all levels, so map id 3 in levels 1 and 2 gives one line, for level 1.
    std::set<std::string> seenKeys;
    std::set<int32_t> seenIds;
    int32_t highestY = 0;
    for (int32_t level = 1; level <= maxLevel; ++level) {
        const std::optional<MapInfo> map = source(level);
        if (!map) continue;
        const std::string levelText = std::to_string(level);
        for (const auto& [key, count] : map->target_bubbles) {
            if (seenKeys.insert(key).second) report.orders += "Order:" + key + "-level:" + levelText + "\n";
        }
        // Collected in a flag so that a level with several of these ids is listed once.
        bool special = false;
        for (const BubbleInfo& entry : map->bubbles) {
            if (seenIds.insert(entry.id).second) {
                report.objects += "Object:" + std::to_string(entry.id) + "-level:" + levelText + "\n";
            }
            highestY = std::max(highestY, entry.y);
            special = special || IsSurveyedSpecialMapId(entry.id);
        }
        if (special) report.specialLevels += levelText + ", ";
    }
    report.highestY = "Highest Y :" + std::to_string(highestY);
    return report;
}

SurveyReport ReadMaps(const LevelLibrary& library) {
    // GetMapInfo also sends damaged texts and warnings to the library's own sink while the survey
    // runs.
    return ReadMaps([&library](int32_t level) { return library.GetMapInfo(level); });
}

void LogSurvey(const SurveyReport& report) {
    for (const std::string& entry : report.Entries()) DebugLog::Log(entry);
}

}  // namespace hexpop
