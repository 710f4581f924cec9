/*
 * Checks the survey that walks levels upward from 1 and condenses them into a text report. The
 * report names the first level where each target key and object id appears, the highest y, and the
 * levels holding a surveyed special id. Most tests feed the survey from a lambda, which keeps
 * parsing out of the picture. The last one runs it over a real library, so text lookup, parsing
 * and error reporting take part as well.
 */
#include "level/LevelSurvey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/GlobalConfig.h"
#include "flow/GameServices.h"
#include "level/LevelLibrary.h"

namespace hexpop {
namespace {

// Fills just the step count, targets and entries. The scores stay unset, which is fine here
// because these records never pass through the parser and its warnings.
MapInfo Level(TargetCounts target, std::vector<BubbleInfo> entries) {
    MapInfo map;
    map.steps_num = 10;
    map.target_bubbles = std::move(target);
    map.bubbles = std::move(entries);
    return map;
}

TEST(LevelSurveyTest, FourEntries) {
    std::map<int32_t, MapInfo> levels;
    // Id 0 occurs twice here but gives one report line. Level 2 repeats type_1 and 136, so it adds
    // only 117 and 172 to the objects and nothing to the orders.
    levels[1] = Level({{"type_1", 2}}, {{0, 1, 1}, {136, 2, 3}, {0, 3, 1}});
    levels[2] = Level({{"type_1", 1}}, {{117, 1, 1}, {136, 4, 12}, {172, 2, 2}});
    // Level 3 is missing.
    levels[4] = Level({{"type_3", 1}, {"mystery", 2}}, {{1003, 1, 7, true}, {14, 3, 1}});
    levels[5] = Level({{"type_4", 1}}, {{1016, 1, 1}, {1010, 1, 2}, {1006, 1, 3}, {201, 5, 5}});
    levels[6] = Level({{"type_2", 1}}, {{200, 1, 1}, {1015, 2, 2}, {1011, 3, 3}, {1001, 4, 4}, {1005, 5, 5}});
    std::vector<int32_t> asked;
    const SurveyReport report = ReadMaps(
        [&](int32_t level) -> std::optional<MapInfo> {
            // Logged before the lookup, so the missing level 3 still shows that it was asked for
            // and that the walk went on after it.
            asked.push_back(level);
            auto it = levels.find(level);
            if (it == levels.end()) return std::nullopt;
            return it->second;
        },
        7);

    EXPECT_EQ(asked, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
    // Lines follow the order of first appearance, not the alphabet: type_3 and mystery come before
    // type_4 and type_2. An unknown key such as mystery is listed like the others.
    EXPECT_EQ(report.orders,
              "Order:type_1-level:1\nOrder:type_3-level:4\nOrder:mystery-level:4\n"
              "Order:type_4-level:5\nOrder:type_2-level:6\n");
    EXPECT_EQ(report.objects,
              "Object:0-level:1\nObject:136-level:1\nObject:117-level:2\nObject:172-level:2\n"
              "Object:1003-level:4\nObject:14-level:4\nObject:1016-level:5\nObject:1010-level:5\n"
              "Object:1006-level:5\nObject:201-level:5\nObject:200-level:6\nObject:1015-level:6\n"
              "Object:1011-level:6\nObject:1001-level:6\nObject:1005-level:6\n");
    // The 12 comes from the entry {136, 4, 12} in level 2. The next highest y is 7, in level 4.
    EXPECT_EQ(report.highestY, "Highest Y :12");
    // Level 2 holds two special ids, 117 and 172, but is listed once. Level 5 is left out because
    // 1016, 1010, 1006 and 201 are not surveyed. The trailing comma and space belong to the
    // format.
    EXPECT_EQ(report.specialLevels, "2, 4, 6, ");
    EXPECT_EQ(report.Entries()[2], report.highestY);
}

TEST(LevelSurveyTest, NoLevelsGiveEmptyEntries) {
    const SurveyReport report = ReadMaps([](int32_t) { return std::optional<MapInfo>(); }, 3);
    EXPECT_EQ(report.orders, "");
    EXPECT_EQ(report.objects, "");
    // With nothing read the maximum stays at its starting value of 0, and the line is still
    // written.
    EXPECT_EQ(report.highestY, "Highest Y :0");
    EXPECT_EQ(report.specialLevels, "");
}

TEST(LevelSurveyTest, SurveyedIds) {
    for (int32_t id : {117, 172, 200, 1001, 1002, 1003, 1004, 1005, 1011, 1012, 1013, 1014, 1015}) {
        EXPECT_TRUE(IsSurveyedSpecialMapId(id)) << id;
    }
    // Mostly the direct neighbours of the accepted ids, so a range that is one too wide fails. For
    // example, 1006 and 1010 sit in the gap between 1005 and 1011.
    for (int32_t id : {116, 118, 171, 173, 199, 201, 1000, 1006, 1010, 1016, 0}) {
        EXPECT_FALSE(IsSurveyedSpecialMapId(id)) << id;
    }
}

class TextBundle final : public LevelBundle {
public:
    std::optional<std::string> GetText(const std::string& name) const override {
        if (name == "level_0")
            return R"({"steps_num":5,"target_bubbles":{"type_1":1},"bubbles":[{"id":136,"x":1,"y":4}]})";
        if (name == "level_3303")
            return R"({"steps_num":5,"target_bubbles":{"type_4":1},"bubbles":[{"id":200,"x":1,"y":2}]})";
        // Present but not JSON, so level 2 takes the parse error path and not the silent missing
        // one.
        if (name == "level_1") return "broken";
        return std::nullopt;
    }
    std::vector<std::string> Names() const override { return {"level_0", "level_1", "level_3303"}; }
};

TEST(LevelSurveyTest, RunsOverEveryLevelOfALibrary) {
    const GameServices services;  // the normal configuration: levels come from the bundle
    const TextBundle bundle;
    std::vector<std::string> errors;
    const LevelLibrary library(&bundle, nullptr, [&errors](const std::string& line) { errors.push_back(line); });
    const SurveyReport report = ReadMaps(library);

    // Level 3304 is the last one in range, so finding its target shows that the walk reaches the
    // end and passes over the long run of missing levels.
    EXPECT_EQ(report.orders, "Order:type_1-level:1\nOrder:type_4-level:3304\n");
    EXPECT_EQ(report.objects, "Object:136-level:1\nObject:200-level:3304\n");
    EXPECT_EQ(report.highestY, "Highest Y :4");
    EXPECT_EQ(report.specialLevels, "3304, ");
    // The broken level 2 is reported and skipped; warnings (no thresholds) are reported too.
    ASSERT_FALSE(errors.empty());
    // Searched, not indexed, because the level 1 text has no target_scores and puts its own
    // warning into the same list.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.rfind("level 2: not valid JSON", 0) == 0; }));
}

}  // namespace
}  // namespace hexpop
