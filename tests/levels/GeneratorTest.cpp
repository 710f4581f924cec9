// The level generator with the shipped parameters: levels are reproducible,
// pass the shipping checks, and together use every map id, mode and kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/LevelChecks.h"
#include "level/LevelLayout.h"
#include "level/MapIds.h"
#include "level/MapInfo.h"
#include "levelgen/GeneratorParams.h"
#include "levelgen/LevelGenerator.h"
#include "levelgen/LevelSet.h"

namespace hexpop {
namespace {

std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(HEXPOP_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const GeneratorParams& Shipped() {
    static const GeneratorParams params = [] {
        GeneratorParamsResult result = LoadGeneratorParams(ReadSource("levels/generator.json"));
        if (!result) ADD_FAILURE() << result.error;
        return result.params.value_or(GeneratorParams{});
    }();
    return params;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

bool IsPlain(int32_t id) { return id >= 0 && id <= 6; }

TEST(GeneratorTest, ALevelIsTheSameEveryTime) {
    const GeneratorParamsResult again = LoadGeneratorParams(ReadSource("levels/generator.json"));
    ASSERT_TRUE(again) << again.error;
    for (int32_t level : {31, 32, 99, 500, 1234, 2222, 3304}) {
        const MapInfo first = GenerateLevel(Shipped(), level);
        EXPECT_EQ(first, GenerateLevel(Shipped(), level)) << "level " << level;
        EXPECT_EQ(first, GenerateLevel(*again.params, level)) << "level " << level;
    }
    EXPECT_NE(GenerateLevel(Shipped(), 500), GenerateLevel(Shipped(), 501));
}

// A reseeded level is drawn again; every other level stays as it was.
TEST(GeneratorTest, ReseedRedrawsOnlyTheListedLevel) {
    GeneratorParams params = Shipped();
    params.reseed.erase(700);
    params.reseed.erase(701);
    const MapInfo before = GenerateLevel(params, 700);
    const MapInfo neighbour = GenerateLevel(params, 701);
    params.reseed[700] = 1;
    EXPECT_NE(GenerateLevel(params, 700), before);
    EXPECT_EQ(GenerateLevel(params, 701), neighbour);
    params.reseed[700] = 0;
    EXPECT_EQ(GenerateLevel(params, 700), before) << "draw 0 is the level's own";

    for (const char* bad : {R"({"12": 1})", R"({"x": 1})", R"({"700": -1})", R"([700])"}) {
        nlohmann::json text = nlohmann::json::parse(ReadSource("levels/generator.json"));
        text["reseed"] = nlohmann::json::parse(bad);
        const GeneratorParamsResult result = LoadGeneratorParams(text.dump());
        EXPECT_FALSE(result) << bad;
        EXPECT_NE(result.error.find("reseed"), std::string::npos) << bad << ": " << result.error;
    }
}

// The generator computes with integers only, so these texts are the same on
// every platform. A change to the generator's rules changes them: then take
// the new digest from the failure message.
TEST(GeneratorTest, TheOutputOfFixedParametersIsPinned) {
    const GeneratorParamsResult params = LoadGeneratorParams(R"({
        "seed": 12345,
        "bands": [
            {"first_level": 31, "rows": 9, "colors": 3.5, "kinds": 2, "dinos": 3,
             "modes": {"DINO": 1, "DINO_ROTATE": 1, "DINO_COLOR": 1, "RUBY": 1}},
            {"first_level": 3000, "rows": 50, "colors": 6, "kinds": 4, "dinos": 8}
        ],
        "kinds": [
            {"name": "dino", "ids": [136], "first_level": 31},
            {"name": "hexa dino", "ids": [206], "first_level": 31},
            {"name": "colour dino", "colored_range": 10, "first_level": 31},
            {"name": "bomb", "ids": [111], "first_level": 31},
            {"name": "triangle", "ids": [201], "first_level": 31},
            {"name": "magnet", "colored_range": 1270, "first_level": 31},
            {"name": "cloud", "ids": [107], "first_level": 31}
        ]
    })");
    ASSERT_TRUE(params) << params.error;
    uint64_t digest = 14695981039346656037ULL;  // FNV-1a over the texts
    for (int32_t level : {31, 40, 777, 2048, 3304}) {
        for (unsigned char c : ToJson(GenerateLevel(*params.params, level))) {
            digest = (digest ^ c) * 1099511628211ULL;
        }
    }
    EXPECT_EQ(digest, 6526875686330913944ULL) << "digest " << digest;
}

TEST(GeneratorTest, SampledLevelsPassEveryShippingCheck) {
    for (int32_t level = Shipped().firstLevel; level <= Shipped().lastLevel; level += 5) {
        const LevelReport report = CheckLevel(GenerateLevel(Shipped(), level), level);
        EXPECT_TRUE(report.Clean()) << Join(report.problems) << Join(report.notes);
    }
}

std::map<int32_t, MapInfo> AllGenerated() {
    std::map<int32_t, MapInfo> maps;
    for (int32_t level = Shipped().firstLevel; level <= Shipped().lastLevel; ++level) {
        maps.emplace(level, GenerateLevel(Shipped(), level));
    }
    return maps;
}

// Multi-cell objects cover only free cells inside the grid and the rows in
// use. Checked from the layout alone, not through the shipping checks.
void ExpectFootprintsFree(int32_t level, const MapInfo& map) {
    const bool rotating = LevelGameMode(map) == GAME_MODE::DINO_ROTATE;
    const int32_t rows = RowsInUse(map);
    std::set<std::pair<int, int>> anchors;
    for (const BubbleInfo& entry : map.bubbles) anchors.insert({entry.x, entry.y});
    std::set<std::pair<int, int>> covered;
    for (const BubbleInfo& entry : map.bubbles) {
        for (const auto& [x, y] : FootprintCells(MapIdToObjectid(entry.id), entry.x, entry.y)) {
            const int lastColumn = (y & 1) ? 10 : 9;
            EXPECT_TRUE(x >= 0 && x <= lastColumn && y >= 1) << "level " << level << " id " << entry.id;
            EXPECT_TRUE(rotating || y < rows) << "level " << level << " id " << entry.id << " reaches row " << y;
            EXPECT_FALSE(anchors.count({x, y})) << "level " << level << ": another entry on a covered cell";
            EXPECT_TRUE(covered.insert({x, y}).second) << "level " << level << ": a cell covered twice";
        }
    }
}

// A rotating field turns about its centre dino: it is the level's only map
// id 174, on an odd row so the shift keeps row parity, and every covered
// cell lies within five steps of it, inside the side walls at any angle.
void ExpectRotatingFieldCentred(int32_t level, const MapInfo& map) {
    const auto centres = std::count_if(map.bubbles.begin(), map.bubbles.end(),
                                       [](const BubbleInfo& e) { return e.id == ROTATE_CENTER_MAP_ID; });
    EXPECT_EQ(centres, 1) << "level " << level;
    EXPECT_EQ(RotatingOffset(map), std::make_pair(10, 10)) << "level " << level;
    for (const BubbleInfo& entry : map.bubbles) {
        auto cells = FootprintCells(MapIdToObjectid(entry.id), entry.x, entry.y);
        cells.emplace_back(entry.x, entry.y);
        for (const auto& [x, y] : cells) {
            const int dx = std::abs((2 * x + ((y & 1) ? 0 : 1)) - 2 * GENERATED_ROTATE_CENTER_X);
            const int dy = std::abs(y - GENERATED_ROTATE_CENTER_Y);
            EXPECT_LE(dy + std::max(0, (dx - dy) / 2), 5) << "level " << level << " cell " << x << "," << y;
        }
    }
}

// The target count is there to be reached, and every colour an object
// carries is also on a plain bubble.
void ExpectTargetAndColoursFair(int32_t level, const MapInfo& map) {
    ASSERT_EQ(map.target_bubbles.size(), 1u);
    const auto& [key, count] = map.target_bubbles.front();
    EXPECT_GE(count, 1) << "level " << level;
    EXPECT_LE(count, TargetObjectsInLayout(map, TargetToObjectid(key))) << "level " << level;
    std::set<OBJECT_COLOR> plain, carried;
    for (const BubbleInfo& entry : map.bubbles)
        (IsPlain(entry.id) ? plain : carried).insert(MapIdToObjectColor(entry.id));
    carried.erase(OBJECT_COLOR::NONE);
    for (OBJECT_COLOR color : carried) EXPECT_TRUE(plain.count(color)) << "level " << level << " " << EnumName(color);
}

TEST(GeneratorTest, EveryLevelHasFreeFootprintsCentredFieldsReachableTargetsAndShootableColours) {
    int rotating = 0;
    for (const auto& [level, map] : AllGenerated()) {
        ExpectFootprintsFree(level, map);
        ExpectTargetAndColoursFair(level, map);
        if (LevelGameMode(map) == GAME_MODE::DINO_ROTATE) {
            ++rotating;
            ExpectRotatingFieldCentred(level, map);
        }
    }
    EXPECT_GT(rotating, 100);
}

// With the hand-made levels the set uses every map id of the tables and
// every mode; kinds first appear at their first level; fields grow tall
// late on; move budgets ramp without cliffs (the mean over a hundred levels
// never drops by more than a tenth from the hundred before).
TEST(GeneratorTest, TheWholeSetUsesEveryMapIdModeAndKindAndRampsSmoothly) {
    const std::map<int32_t, MapInfo> maps = AllGenerated();
    MapIdCoverage coverage;
    for (int32_t level = 1; level < Shipped().firstLevel; ++level) {
        const MapParseResult hand = LoadFromJson(ReadSource("levels/hand/level_" + std::to_string(level) + ".txt"));
        ASSERT_TRUE(hand) << "level " << level << ": " << hand.error;
        coverage.Add(*hand.map);
    }
    std::array<int, kModeCount> modes{};
    int32_t tallest = 0;
    for (const auto& [level, map] : maps) {
        coverage.Add(map);
        ++modes[static_cast<size_t>(*LevelGameMode(map))];
        if (LevelGameMode(map) != GAME_MODE::DINO_ROTATE) tallest = std::max(tallest, RowsInUse(map) - 1);
    }
    EXPECT_EQ(coverage.MissingText(), "");
    for (int m = 0; m < kModeCount; ++m) {
        EXPECT_GT(modes[static_cast<size_t>(m)], 100) << EnumName(static_cast<GAME_MODE>(m));
    }
    EXPECT_GE(tallest, 55);
    EXPECT_LE(tallest, 62);

    for (const KindParams& kind : Shipped().kinds) {
        const auto isKind = [&](const BubbleInfo& e) {
            if (kind.coloured) return e.id >= kind.ids.front() && e.id <= kind.ids.front() + 6;
            return std::find(kind.ids.begin(), kind.ids.end(), e.id) != kind.ids.end();
        };
        int32_t first = 0;
        for (const auto& [level, map] : maps) {
            if (std::any_of(map.bubbles.begin(), map.bubbles.end(), isKind)) {
                first = level;
                break;
            }
        }
        EXPECT_EQ(first, kind.firstLevel) << kind.name;
    }

    double previous = 0;
    for (int32_t start = Shipped().firstLevel; start + 100 <= Shipped().lastLevel; start += 100) {
        double sum = 0;
        for (int32_t level = start; level < start + 100; ++level) sum += maps.at(level).steps_num;
        EXPECT_GE(sum / 100, previous * 0.9) << "levels " << start << "..";
        previous = sum / 100;
    }
}

}  // namespace
}  // namespace hexpop
