// Finds the stored text of a level number and reads it into a MapInfo.
//
// Levels are numbered 1..GlobalConfig::MAX_LEVEL. In the normal
// configuration level n is the asset "level_" + (n - 1) of the level bundle;
// in the editor configuration (GlobalConfig::isLevelEditor, checked on each
// call) it is the resource "Map/level_" + (n - 1), or "Map/level_default"
// when that resource does not exist. Either source may be null, which reads
// as a bundle without assets. The bundles must outlive the library.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "level/MapInfo.h"
#include "platform/LevelBundle.h"

namespace hexpop {

struct LevelLoad {
    std::optional<MapInfo> map;
    std::string source;                 // asset or resource name the text came from
    bool missing = false;               // no text exists for the level
    std::string error;                  // why there is no record (a missing or damaged text, or
                                        // one that does not parse), led by "level N: "
    std::vector<std::string> warnings;  // each led by "level N: "
};

class LevelLibrary {
public:
    using MessageSink = std::function<void(const std::string&)>;

    static constexpr const char* DEFAULT_RESOURCE = "Map/level_default";

    // onError receives one line per unreadable level text and per warning;
    // without one they go to the debug log.
    LevelLibrary(const LevelBundle* bundle, const LevelBundle* resources, MessageSink onError = {});

    // The record of the level, or nullopt when the number is out of range,
    // its text is missing or damaged or does not parse (the last two are
    // reported through onError, naming the level).
    std::optional<MapInfo> GetMapInfo(int32_t level) const;

    // As GetMapInfo with the reasons returned instead of reported.
    LevelLoad Load(int32_t level) const;

    // "level_" + (level - 1).
    static std::string AssetName(int32_t level);
    // "Map/level_" + (level - 1).
    static std::string ResourceName(int32_t level);

private:
    const LevelBundle* m_Bundle;
    const LevelBundle* m_Resources;
    MessageSink m_OnError;
};

}  // namespace hexpop
