/*
 * Checks reading a level record from JSON, writing it back, and judging its values. Reading ends
 * in one of three ways: a record, a record with warnings, or no record and an error that names the
 * field at fault. Values outside their limits are errors, while unusable star thresholds are just
 * a warning, because replacements can be computed when they are needed. Long tables drive the
 * malformed texts and the threshold repairs, with one loop applying the same checks to each row.
 */
#include "level/MapInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace hexpop {
namespace {

// Written exactly as ToJson would write it: same key order, id 1, targets equal to target_bubbles,
// and is_invalid spelled out. The round trip test compares the text character by character, so an
// edit here must keep that form.
const char* const kLevelText =
    R"({"steps_num":25,"target_scores":[800,2000,3500],"id":1,)"
    R"("target_bubbles":{"type_1":3},"targets":{"type_1":3},)"
    R"("bubbles":[{"id":0,"x":1,"y":1,"is_invalid":false},{"id":136,"x":4,"y":2,"is_invalid":false},)"
    R"({"id":206,"x":5,"y":5,"is_invalid":true}]})";

// Uses EXPECT because the ASSERT macros return without a value and do not compile in a function
// that returns one. After a failure the empty record lets the calling test go on without touching
// an empty optional.
MapInfo ParseOk(const std::string& text) {
    MapParseResult result = LoadFromJson(text);
    EXPECT_TRUE(result.map.has_value()) << result.error;
    return result.map.value_or(MapInfo{});
}

TEST(MapInfoTest, FreshRecordIsEmpty) {
    const MapInfo map;
    EXPECT_EQ(map.steps_num, 0);
    EXPECT_EQ(map.id, 0);
    // Unset scores are not the same as an empty list: the writer leaves the key out for unset
    // scores, and the round trip has to keep the difference.
    EXPECT_FALSE(map.target_scores.has_value());
    EXPECT_TRUE(map.target_bubbles.empty());
    EXPECT_TRUE(map.targets.empty());
    EXPECT_TRUE(map.bubbles.empty());
}

TEST(MapInfoTest, ReadsEveryField) {
    const MapInfo map = ParseOk(kLevelText);
    EXPECT_EQ(map.steps_num, 25);
    EXPECT_EQ(map.target_scores, (std::vector<int32_t>{800, 2000, 3500}));
    EXPECT_EQ(map.id, 1);
    EXPECT_EQ(map.target_bubbles, (TargetCounts{{"type_1", 3}}));
    EXPECT_EQ(map.targets, (TargetCounts{{"type_1", 3}}));
    ASSERT_EQ(map.bubbles.size(), 3u);
    // The fields are id, x, y and is_invalid, in that order.
    EXPECT_EQ(map.bubbles[1], (BubbleInfo{136, 4, 2, false}));
    EXPECT_EQ(map.bubbles[2], (BubbleInfo{206, 5, 5, true}));
    EXPECT_TRUE(map.HasValidStarThresholds());
    EXPECT_TRUE(LoadFromJson(kLevelText).warnings.empty());
}

TEST(MapInfoTest, ReadingIgnoresKeyOrderUnknownKeysAndOptionalKeys) {
    // This text leaves out id, targets, target_scores and is_invalid, which fall back to 0, empty,
    // unset and false. The extra and editor keys are skipped whatever type they hold.
    const MapInfo map = ParseOk(R"({"bubbles":[{"y":3,"x":2,"id":5,"extra":[1,2]}],"editor":"x",)"
                                R"("target_bubbles":{"type_4":6},"steps_num":12})");
    EXPECT_EQ(map.steps_num, 12);
    EXPECT_EQ(map.id, 0);
    EXPECT_FALSE(map.target_scores.has_value());
    EXPECT_TRUE(map.targets.empty());
    ASSERT_EQ(map.bubbles.size(), 1u);
    EXPECT_EQ(map.bubbles[0], (BubbleInfo{5, 2, 3, false}));
}

TEST(MapInfoTest, AcceptsAByteOrderMarkAndWhitespace) {
    // The first three bytes are the UTF-8 byte order mark. They need an ordinary string literal
    // because a raw one would keep the escapes as plain characters.
    const MapInfo map = ParseOk("\xEF\xBB\xBF\n  {\"steps_num\":1,\"target_bubbles\":{},\"bubbles\":[]}\r\n");
    EXPECT_EQ(map.steps_num, 1);
}

TEST(MapInfoTest, KeepsTargetKeysInTextOrder) {
    // type_3 comes first on purpose: a container sorted by key would swap the two and fail.
    const MapInfo map = ParseOk(R"({"steps_num":1,"target_bubbles":{"type_3":2,"type_1":4},"bubbles":[]})");
    EXPECT_EQ(map.target_bubbles, (TargetCounts{{"type_3", 2}, {"type_1", 4}}));
}

TEST(MapInfoTest, WritesTheEditorForm) {
    MapInfo map;
    map.steps_num = 30;
    map.target_scores = std::vector<int32_t>{1, 2, 3};
    // Not written back: the output below has id 1 whatever the record holds.
    map.id = 7;
    map.target_bubbles = {{"type_2", 1}};
    // Also dropped when writing. The targets object in the output repeats target_bubbles, so stale
    // data cannot survive a save.
    map.targets = {{"stale", 9}};
    map.bubbles = {{174, 5, 5, false}, {3, 6, 5, true}};
    EXPECT_EQ(ToJson(map), R"({"steps_num":30,"target_scores":[1,2,3],"id":1,"target_bubbles":{"type_2":1},)"
                           R"("targets":{"type_2":1},"bubbles":[{"id":174,"x":5,"y":5,"is_invalid":false},)"
                           R"({"id":3,"x":6,"y":5,"is_invalid":true}]})");
}

TEST(MapInfoTest, WritingEmptyRecordGivesEmptyContainers) {
    // target_scores is missing from the output because it is unset, while the empty containers are
    // still written as {} and [].
    EXPECT_EQ(ToJson(MapInfo{}), R"({"steps_num":0,"id":1,"target_bubbles":{},"targets":{},"bubbles":[]})");
}

TEST(MapInfoTest, RoundTripKeepsTheRecord) {
    const MapInfo map = ParseOk(kLevelText);
    const MapInfo again = ParseOk(ToJson(map));
    // Equality holds because this record already has id 1 and matching targets. One with id 7
    // would come back with id 1.
    EXPECT_EQ(again, map);
    EXPECT_EQ(ToJson(again), kLevelText);

    MapInfo noScores = map;
    noScores.target_scores.reset();
    // Works because unset scores are written as no key at all. An empty array would come back as a
    // set but empty list, and the records would differ.
    EXPECT_EQ(ParseOk(ToJson(noScores)), noScores);
}

// One broken text and the words its error must contain. The name is used in failure output to tell
// the rows apart.
struct MalformedCase {
    const char* name;
    std::string text;
    std::string expected;  // a part of the error message
};

// Builds a level that is fine except for the part under test. The second argument replaces the
// whole target_bubbles member, so a caller that passes it has to supply that key itself.
// Level("{}") keeps the default target and gives an object where the bubbles array belongs.
std::string Level(const std::string& bubbles, const std::string& rest = R"("target_bubbles":{"type_1":1})") {
    return R"({"steps_num":10,"target_scores":[1,2,3],)" + rest + R"(,"bubbles":)" + bubbles + "}";
}

// Limit rows sit just past the edge where they can: 1000 steps, a count of 5001, column 31, row
// 110. A number too big for 32 bits, such as 3000000000, is still reported by value, while one
// beyond 64 bits is reported as not an integer. The two nesting rows need a depth limit: 100000
// open brackets could otherwise exhaust the stack of a recursive parser.
const MalformedCase kMalformed[] = {
    {"empty", "", "not valid JSON"},
    {"plain text", "level one", "not valid JSON"},
    {"truncated", R"({"steps_num":10,"bubbles":[)", "not valid JSON"},
    {"trailing garbage", Level("[]") + "x", "not valid JSON"},
    {"array", "[1,2,3]", "not a JSON object (found an array)"},
    {"number", "42", "not a JSON object"},
    {"missing steps_num", R"({"target_bubbles":{},"bubbles":[]})", "\"steps_num\" is missing"},
    {"missing target_bubbles", R"({"steps_num":1,"bubbles":[]})", "\"target_bubbles\" is missing"},
    {"missing bubbles", R"({"steps_num":1,"target_bubbles":{}})", "\"bubbles\" is missing"},
    {"steps_num string", R"({"steps_num":"10","target_bubbles":{},"bubbles":[]})",
     "steps_num is not an integer (found a string)"},
    {"steps_num fraction", R"({"steps_num":10.5,"target_bubbles":{},"bubbles":[]})",
     "steps_num is not an integer (found the number 10.5)"},
    {"steps_num negative", R"({"steps_num":-1,"target_bubbles":{},"bubbles":[]})", "steps_num is -1, outside 0.."},
    {"steps_num huge", R"({"steps_num":3000000000,"target_bubbles":{},"bubbles":[]})",
     "steps_num is 3000000000, outside 0..999"},
    {"steps_num past the limit", R"({"steps_num":1000,"target_bubbles":{},"bubbles":[]})",
     "steps_num is 1000, outside 0..999"},
    {"steps_num at the int32 limit", R"({"steps_num":2147483647,"target_bubbles":{},"bubbles":[]})",
     "steps_num is 2147483647, outside 0..999"},
    {"target_scores past the limit",
     R"({"steps_num":1,"target_scores":[1,2,10000001],"target_bubbles":{},"bubbles":[]})",
     "target_scores[2] is 10000001, outside -10000000..10000000"},
    {"target_scores below the limit",
     R"({"steps_num":1,"target_scores":[-10000001,2,3],"target_bubbles":{},"bubbles":[]})",
     "target_scores[0] is -10000001, outside -10000000..10000000"},
    {"target count past the limit", Level("[]", R"("target_bubbles":{"type_1":5001})"),
     R"(target_bubbles["type_1"] is 5001, outside 0..5000)"},
    {"targets count past the limit", Level("[]", R"("target_bubbles":{},"targets":{"type_1":2147483647})"),
     R"(targets["type_1"] is 2147483647, outside 0..5000)"},
    {"steps_num beyond 64 bits", R"({"steps_num":100000000000000000000000,"target_bubbles":{},"bubbles":[]})",
     "steps_num is not an integer"},
    {"steps_num null", R"({"steps_num":null,"target_bubbles":{},"bubbles":[]})",
     "steps_num is not an integer (found null)"},
    {"target_scores object", R"({"steps_num":1,"target_scores":{},"target_bubbles":{},"bubbles":[]})",
     "target_scores is not an array"},
    {"target_scores entry", R"({"steps_num":1,"target_scores":[1,"2",3],"target_bubbles":{},"bubbles":[]})",
     "target_scores[1] is not an integer"},
    {"target_bubbles array", Level("[]", R"("target_bubbles":["type_1"])"), "target_bubbles is not an object"},
    {"target count string", Level("[]", R"("target_bubbles":{"type_1":"3"})"),
     R"(target_bubbles["type_1"] is not an integer)"},
    {"target count negative", Level("[]", R"("target_bubbles":{"type_1":-3})"), R"(target_bubbles["type_1"] is -3)"},
    {"targets wrong", Level("[]", R"("target_bubbles":{},"targets":7)"), "targets is not an object"},
    {"id string", Level("[]", R"("target_bubbles":{},"id":"one")"), "id is not an integer"},
    {"bubbles object", Level("{}"), "bubbles is not an array (found an object)"},
    {"entry number", Level(R"([{"id":0,"x":0,"y":1},5])"), "bubbles[1] is not an object"},
    {"entry without x", Level(R"([{"id":0,"x":0,"y":1},{"id":0,"y":1}])"), "bubbles[1] lacks \"x\""},
    {"entry without id", Level(R"([{"x":0,"y":1}])"), "bubbles[0] lacks \"id\""},
    {"entry x string",
     Level(R"([{"id":0,"x":0,"y":1},{"id":0,"x":0,"y":1},{"id":0,"x":0,"y":1},)"
           R"({"id":0,"x":"3","y":1}])"),
     "bubbles[3].x is not an integer (found a string)"},
    {"entry y fraction", Level(R"([{"id":0,"x":0,"y":1.5}])"), "bubbles[0].y is not an integer"},
    {"entry negative x", Level(R"([{"id":0,"x":-1,"y":1}])"), "bubbles[0].x is -1, outside 0..30"},
    {"entry negative y", Level(R"([{"id":0,"x":1,"y":-2}])"), "bubbles[0].y is -2, outside 0..109"},
    {"entry x past the grid", Level(R"([{"id":0,"x":31,"y":1}])"), "bubbles[0].x is 31, outside 0..30"},
    {"entry y past the grid", Level(R"([{"id":0,"x":1,"y":110}])"), "bubbles[0].y is 110, outside 0..109"},
    {"entry huge y", Level(R"([{"id":0,"x":1,"y":10000}])"), "bubbles[0].y is 10000, outside 0..109"},
    {"entry huge id", Level(R"([{"id":99999999999,"x":1,"y":1}])"), "bubbles[0].id is 99999999999"},
    {"entry is_invalid number", Level(R"([{"id":0,"x":1,"y":1,"is_invalid":0}])"),
     "bubbles[0].is_invalid is not a boolean (found 0)"},
    {"entry is_invalid string", Level(R"([{"id":0,"x":1,"y":1,"is_invalid":"false"}])"),
     "bubbles[0].is_invalid is not a boolean (found a string)"},
    {"invalid UTF-8", "{\"steps_num\":1,\"target_bubbles\":{\"\xFF\":1},\"bubbles\":[]}", "not valid JSON"},
    {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "nests deeper than"},
    {"deep nesting inside",
     R"({"steps_num":1,"target_bubbles":{},"bubbles":[],"x":)" + std::string(50, '[') + std::string(50, ']') + "}",
     "nests deeper than"},
};

TEST(MapInfoTest, MalformedTextsNameWhatIsWrong) {
    for (const MalformedCase& c : kMalformed) {
        // Declared outside the macro so that the value assigned inside it can still be read
        // afterwards.
        MapParseResult result;
        EXPECT_NO_THROW(result = LoadFromJson(c.text)) << c.name;
        EXPECT_FALSE(result.map.has_value()) << c.name;
        // Looks for a part of the message, so the text around it, such as the JSON library's own
        // details, may change without breaking the table.
        EXPECT_NE(result.error.find(c.expected), std::string::npos)
            << c.name << ": got \"" << result.error << "\", expected it to contain \"" << c.expected << '"';
    }
}

TEST(MapInfoTest, ReadsTheLimitsOfTheRanges) {
    // Limits are inclusive at both ends. The id is the exception among the entry fields: it may be
    // any 32-bit integer, negative ones included, while x and y are held to 0..30 and 0..109.
    const MapInfo map =
        ParseOk(R"({"steps_num":999,"target_scores":[-10000000,0,10000000],"target_bubbles":{"type_1":5000},)"
                R"("bubbles":[{"id":-2147483648,"x":0,"y":0},{"id":2147483647,"x":30,"y":109}]})");
    // The text holds literal numbers and the checks use the constants, so changing a limit in
    // MapInfo fails here until the text is changed as well.
    EXPECT_EQ(map.steps_num, MapInfo::MAX_MOVES);
    EXPECT_EQ(map.target_scores, (std::vector<int32_t>{-MapInfo::MAX_SCORE, 0, MapInfo::MAX_SCORE}));
    EXPECT_EQ(map.target_bubbles, (TargetCounts{{"type_1", MapInfo::MAX_TARGET_COUNT}}));
    EXPECT_EQ(map.bubbles[0].id, INT32_MIN);
    EXPECT_EQ(map.bubbles[1], (BubbleInfo{INT32_MAX, MapInfo::MAX_COLUMN, MapInfo::MAX_ROW, false}));
    EXPECT_TRUE(map.LimitProblems().empty());
}

TEST(MapInfoTest, RecordsPastTheLimitsNameEveryValue) {
    // Built in memory, so the parser's checks never see these values. LimitProblems is what finds
    // them in such a record.
    MapInfo map;
    map.steps_num = INT32_MAX;
    map.target_scores = std::vector<int32_t>{1, 2, INT32_MAX};
    map.target_bubbles = {{"type_1", 5001}};
    map.targets = {{"type_1", -1}};
    // The whole list is compared, so the order counts too: steps, scores, target_bubbles, targets.
    // Values that are fine, such as the scores 1 and 2, add no line.
    EXPECT_EQ(map.LimitProblems(), (std::vector<std::string>{
                                       "steps_num is 2147483647, outside 0..999",
                                       "target_scores[2] is 2147483647, outside -10000000..10000000",
                                       R"(target_bubbles["type_1"] is 5001, outside 0..5000)",
                                       R"(targets["type_1"] is -1, outside 0..5000)",
                                   }));
}

// The stored scores, the thresholds that should be used in their place, and whether the stored
// ones were good enough as they stand.
struct StarCase {
    const char* name;
    std::optional<std::vector<int32_t>> scores;
    // Number of bubbles in the record. It matters when there are no scores to start from: 40
    // entries give a first threshold of 400, ten for each, while 3 entries still give 100.
    size_t entries;
    std::array<int32_t, 3> used;
    bool valid;
};

// One score is multiplied, so 500 gives 500, 1000, 1500. Two scores repeat their gap, so 500 and
// 800 give 1100. After that each value is raised to at least one above the value before it,
// starting from 1: -5, -2, 10 becomes 1, 2, 10, and 1000, 500, 3000 becomes 1000, 1001, 3000. At
// INT32_MAX there is no room to go up, so the earlier values move down instead. Four values count
// as invalid even though the first three are used.
const StarCase kStarCases[] = {
    {"valid", std::vector<int32_t>{800, 2000, 3500}, 0, {800, 2000, 3500}, true},
    {"missing, few entries", std::nullopt, 3, {100, 200, 300}, false},
    {"missing, many entries", std::nullopt, 40, {400, 800, 1200}, false},
    {"empty", std::vector<int32_t>{}, 0, {100, 200, 300}, false},
    {"one value", std::vector<int32_t>{500}, 0, {500, 1000, 1500}, false},
    {"two values", std::vector<int32_t>{500, 800}, 0, {500, 800, 1100}, false},
    {"four values", std::vector<int32_t>{1, 2, 3, 4}, 0, {1, 2, 3}, false},
    {"all zero", std::vector<int32_t>{0, 0, 0}, 0, {1, 2, 3}, false},
    {"negative", std::vector<int32_t>{-5, -2, 10}, 0, {1, 2, 10}, false},
    {"equal", std::vector<int32_t>{1000, 1000, 1000}, 0, {1000, 1001, 1002}, false},
    {"decreasing", std::vector<int32_t>{3000, 2000, 1000}, 0, {3000, 3001, 3002}, false},
    {"middle dip", std::vector<int32_t>{1000, 500, 3000}, 0, {1000, 1001, 3000}, false},
    {"at the top",
     std::vector<int32_t>{INT32_MAX, INT32_MAX, INT32_MAX},
     0,
     {INT32_MAX - 2, INT32_MAX - 1, INT32_MAX},
     false},
    {"one huge value", std::vector<int32_t>{INT32_MAX}, 0, {INT32_MAX - 2, INT32_MAX - 1, INT32_MAX}, false},
};

TEST(MapInfoTest, StarThresholdsAreAlwaysPositiveAndIncreasing) {
    for (const StarCase& c : kStarCases) {
        MapInfo map;
        map.target_scores = c.scores;
        // Adds default entries, since these cases vary how many there are and not what they hold.
        map.bubbles.resize(c.entries);
        EXPECT_EQ(map.HasValidStarThresholds(), c.valid) << c.name;
        const std::array<int32_t, 3> used = map.StarThresholds();
        EXPECT_EQ(used, c.used) << c.name;
        // Checked apart from the table, so a row with wrong expected numbers cannot make a zero or
        // unordered result pass.
        EXPECT_GT(used[0], 0) << c.name;
        EXPECT_LT(used[0], used[1]) << c.name;
        EXPECT_LT(used[1], used[2]) << c.name;
        // The warning is empty exactly when the stored scores are valid, so a repair never goes
        // unreported.
        EXPECT_EQ(map.StarThresholdWarning().empty(), c.valid) << c.name;
        EXPECT_EQ(map.target_scores, c.scores) << c.name << ": the stored values stay as they were";
    }
}

TEST(MapInfoTest, UnusableThresholdsLoadWithAWarning) {
    const MapParseResult result =
        LoadFromJson(R"({"steps_num":5,"target_scores":[300,200,100],"target_bubbles":{},"bubbles":[]})");
    ASSERT_TRUE(result.map.has_value()) << result.error;
    // Stops here on a wrong size, because the next line indexes the vector.
    ASSERT_EQ(result.warnings.size(), 1u);
    // The first value stays at 300, then 200 is raised to 301 and 100 to 302. The message quotes
    // the stored scores as well as the ones in use.
    EXPECT_EQ(result.warnings[0], "target_scores 300, 200, 100 is not increasing; using 300, 301, 302");

    const MapParseResult missing = LoadFromJson(R"({"steps_num":5,"target_bubbles":{},"bubbles":[]})");
    ASSERT_EQ(missing.warnings.size(), 1u);
    // There are no bubbles in this text, so the first threshold is the minimum of 100 and the
    // others are its multiples.
    EXPECT_EQ(missing.warnings[0], "target_scores is missing; using 100, 200, 300");
}

}  // namespace
}  // namespace hexpop
