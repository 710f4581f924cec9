// Putting the shipped set together: hand-made texts first, generated levels
// after, and every gap or bad text named by its level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/MapInfo.h"
#include "levelgen/GeneratorParams.h"
#include "levelgen/LevelGenerator.h"
#include "levelgen/LevelSet.h"
#include "platform/TempDir.h"

namespace hexpop {
namespace {

// Matches any part of a line, so the test depends neither on the order of the problems nor on the
// rest of their text.
bool Contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

// Columns 0 to 10 fill one odd row, with ids alternating between 0 and 1. The text goes through
// ToJson so that it can be compared character by character with the entry the set makes of it.
std::string GoodText() {
    MapInfo map;
    map.steps_num = 20;
    map.target_scores = std::vector<int32_t>{100, 200, 300};
    map.target_bubbles = {{"type_4", 3}};
    for (int32_t x = 0; x < 11; ++x) map.bubbles.push_back({x % 2, x, 1, false});
    return ToJson(map);
}

TEST(LevelSetTest, HandLevelsComeFirstAndEveryGapIsNamed) {
    test::TempDir hand;
    test::WriteBytes(hand.File("level_1.txt"), GoodText());
    test::WriteBytes(hand.File("level_2.txt"), "{\"steps_num\": 4,");
    test::WriteBytes(hand.File("level_one.txt"), GoodText());
    test::WriteBytes(hand.File("notes.md"), "not a level");
    // Generating only 4 to 6 leaves level 3 and levels 7 to 3304 without a source.
    const GeneratorParamsResult params = LoadGeneratorParams(R"({
        "seed": 5, "first_level": 4, "last_level": 6,
        "bands": [{"first_level": 1, "rows": 6, "modes": {"RUBY": 1}}],
        "kinds": []
    })");
    ASSERT_TRUE(params) << params.error;

    const LevelSetReport set = MakeLevelSet(hand.Path().string(), *params.params);
    // Level 2 counts as hand-made although its text is cut short; the bad JSON is reported as a
    // problem instead.
    EXPECT_EQ(set.handMade, 2);
    EXPECT_EQ(set.generated, 3);
    ASSERT_EQ(set.entries.size(), 5u) << "levels 1, 2, 4, 5 and 6; the problems keep them from being written";
    // Entry names count from 0, so level 1 becomes level_0. Level 3 adds no entry, which puts
    // level 4 at index 2 under the name level_3.
    EXPECT_EQ(set.entries[0], std::make_pair(std::string("level_0"), GoodText()));
    EXPECT_EQ(set.entries[2].first, "level_3");
    EXPECT_EQ(set.entries[2].second, ToJson(GenerateLevel(*params.params, 4)));
    EXPECT_TRUE(Contains(set.problems, "level 2: not valid JSON"));
    EXPECT_TRUE(Contains(set.problems,
                         "level 3: no " + hand.Path().string() + "/level_3.txt and outside the generated levels 4..6"));
    EXPECT_TRUE(Contains(set.problems, "levels 7-3304: no hand-made texts and outside the generated levels 4..6"));
    EXPECT_TRUE(Contains(set.problems, "level_one.txt: not named level_N.txt"));
    EXPECT_FALSE(Contains(set.problems, "notes.md"));
    EXPECT_TRUE(Contains(set.problems, "map ids never used: "));
}

}  // namespace
}  // namespace hexpop
