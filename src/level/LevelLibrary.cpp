/*
 * Turns a level number into a parsed map in two layers. Load picks the bundle and the asset name,
 * reads and parses the text, and returns the outcome with its reasons; GetMapInfo calls it and
 * passes failures and warnings on to the sink. The bundles are borrowed, not owned.
 */
#include "level/LevelLibrary.h"

#include <utility>

#include "core/DebugLog.h"
#include "core/GlobalConfig.h"

namespace hexpop {

namespace {

// A null bundle gives a result with neither text nor problem, which Load takes for a missing text.
BundleText Lookup(const LevelBundle* bundle, const std::string& name) {
    return bundle ? bundle->ReadText(name) : BundleText{};
}

}  // namespace

LevelLibrary::LevelLibrary(const LevelBundle* bundle, const LevelBundle* resources, MessageSink onError)
    : m_Bundle(bundle),
      m_Resources(resources),
      m_OnError(std::move(onError)) {
    if (!m_OnError) m_OnError = [](const std::string& message) { DebugLog::LogError(message); };
}

std::string LevelLibrary::AssetName(int32_t level) {
    // Widened before the subtraction so that the smallest int32_t does not overflow; level 1 gives
    // level_0.
    return "level_" + std::to_string(static_cast<int64_t>(level) - 1);
}

std::string LevelLibrary::ResourceName(int32_t level) { return "Map/" + AssetName(level); }

LevelLoad LevelLibrary::Load(int32_t level) const {
    LevelLoad result;
    const std::string prefix = "level " + std::to_string(level) + ": ";
    if (level < 1 || level > GlobalConfig::MAX_LEVEL) {
        result.missing = true;
        result.error = prefix + "outside 1.." + std::to_string(GlobalConfig::MAX_LEVEL);
        return result;
    }
    BundleText read;
    if (GlobalConfig::isLevelEditor) {
        result.source = ResourceName(level);
        read = Lookup(m_Resources, result.source);
        // The default stands in only for an absent text. A damaged one has a problem set, keeps
        // its own source name and is returned as an error instead of being hidden by the default.
        if (!read.text && read.problem.empty()) {
            result.source = DEFAULT_RESOURCE;
            read = Lookup(m_Resources, result.source);
        }
    } else {
        result.source = AssetName(level);
        read = Lookup(m_Bundle, result.source);
    }
    if (!read.text) {
        result.missing = read.problem.empty();
        result.error = prefix + (result.missing ? "no text \"" + result.source + "\"" : read.problem);
        return result;
    }
    MapParseResult parsed = LoadFromJson(*read.text);
    if (!parsed) {
        result.error = prefix + parsed.error;
        return result;
    }
    result.map = std::move(parsed.map);
    for (const std::string& warning : parsed.warnings) result.warnings.push_back(prefix + warning);
    return result;
}

std::optional<MapInfo> LevelLibrary::GetMapInfo(int32_t level) const {
    LevelLoad load = Load(level);
    if (m_OnError) {
        if (!load.map && !load.missing) m_OnError(load.error);
        for (const std::string& warning : load.warnings) m_OnError(warning);
    }
    return std::move(load.map);
}

}  // namespace hexpop
