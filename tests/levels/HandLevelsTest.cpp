// The hand-made levels 1-30: they pass the shipping checks, start with plain
// bubbles, and bring in the modes and object kinds a few at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "level/LevelChecks.h"
#include "level/LevelLayout.h"
#include "level/MapIds.h"
#include "level/MapInfo.h"

namespace hexpop {
namespace {

constexpr int32_t kHandLevels = 30;

MapInfo HandLevel(int32_t level) {
    const std::string path = std::string(HEXPOP_SOURCE_DIR) + "/levels/hand/level_" + std::to_string(level) + ".txt";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    MapParseResult parsed = LoadFromJson(text.str());
    if (!parsed) ADD_FAILURE() << path << ": " << parsed.error;
    return parsed.map.value_or(MapInfo{});
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(HandLevelsTest, EveryLevelPassesTheShippingChecks) {
    for (int32_t level = 1; level <= kHandLevels; ++level) {
        const LevelReport report = CheckLevel(HandLevel(level), level);
        EXPECT_TRUE(report.Clean()) << Join(report.problems) << Join(report.notes);
    }
}

// Levels 1-11 hold plain bubbles of at most three colours and the targets of
// their mode, nothing else; most of them clear the top or free dinos.
TEST(HandLevelsTest, TheFirstElevenAreBubblesInFewColours) {
    int rubyOrDino = 0;
    for (int32_t level = 1; level <= 11; ++level) {
        const MapInfo map = HandLevel(level);
        std::set<OBJECT_COLOR> colors;
        for (const BubbleInfo& entry : map.bubbles) {
            const OBJECT_ID kind = MapIdToObjectid(entry.id);
            const bool allowed = kind == OBJECT_ID::BUBBLE || kind == OBJECT_ID::DINO ||
                                 kind == OBJECT_ID::DINO_BUBBLE || kind == OBJECT_ID::DINO_COLOR ||
                                 kind == OBJECT_ID::DINO_ROTATE;
            EXPECT_TRUE(allowed) << "level " << level << " holds " << EnumName(kind);
            if (kind == OBJECT_ID::BUBBLE) colors.insert(MapIdToObjectColor(entry.id));
        }
        EXPECT_LE(colors.size(), 3u) << "level " << level;
        const GAME_MODE mode = LevelGameMode(map).value_or(GAME_MODE::DINO_ROTATE);
        rubyOrDino += mode == GAME_MODE::RUBY || mode == GAME_MODE::DINO;
    }
    EXPECT_GE(rubyOrDino, 8);
}

// From level 12 on each level brings in something new, at most three
// related kinds at once; by level 30 every kind a layout can place and every
// mode has been shown.
TEST(HandLevelsTest, KindsAndModesComeInAFewAtATime) {
    std::set<OBJECT_ID> seen;
    std::set<GAME_MODE> modes;
    for (int32_t level = 1; level <= kHandLevels; ++level) {
        const MapInfo map = HandLevel(level);
        std::set<OBJECT_ID> fresh;
        for (const BubbleInfo& entry : map.bubbles) {
            const OBJECT_ID kind = MapIdToObjectid(entry.id);
            if (!seen.count(kind)) fresh.insert(kind);
        }
        if (level >= 12) {
            EXPECT_FALSE(fresh.empty()) << "level " << level << " brings nothing new";
            EXPECT_LE(fresh.size(), 3u) << "level " << level;
        }
        seen.insert(fresh.begin(), fresh.end());
        if (std::optional<GAME_MODE> mode = LevelGameMode(map)) modes.insert(*mode);
    }
    for (int32_t id = 0; id < 5000; ++id) {
        const OBJECT_ID kind = MapIdToObjectid(id);
        if (kind != OBJECT_ID::NONE) {
            EXPECT_TRUE(seen.count(kind)) << EnumName(kind) << " (map id " << id << ")";
        }
    }
    EXPECT_EQ(modes.size(), 4u);
}

}  // namespace
}  // namespace hexpop
