// Reading the generator's parameters: the shipped file loads, bad values
// are refused with the key named, and band values blend between bands.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levelgen/GeneratorParams.h"

namespace hexpop {
namespace {

using Json = nlohmann::ordered_json;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so the failure shows up later, when the caller tries to load that text.
std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(HEXPOP_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A small valid parameter set; each case below breaks one thing in it.
Json ValidParams() {
    // The second band leaves out its modes, and the kinds take three shapes: a bare id list, one
    // with density and max, and a coloured range with a mode list. The tests below rely on what is
    // filled in for missing keys.
    return Json::parse(R"({
        "seed": 7,
        "first_level": 31,
        "last_level": 40,
        "moves": {"base": 8, "per_row": 1.5, "min": 10, "max": 90},
        "stars": {"one": 0.4, "two": 0.7, "three": 1.0},
        "bands": [
            {"first_level": 31, "rows": 8, "colors": 3, "moves": 1.2,
             "modes": {"DINO": 1, "RUBY": 1}},
            {"first_level": 131, "rows": 18, "colors": 5, "moves": 0.8}
        ],
        "kinds": [
            {"name": "dino", "ids": [136], "first_level": 31},
            {"name": "bomb", "ids": [111], "first_level": 33, "density": 0.02, "max": 2},
            {"name": "magnet", "colored_range": 1270, "first_level": 35, "modes": ["RUBY"]}
        ]
    })");
}

TEST(GeneratorParamsTest, TheShippedParametersLoad) {
    const GeneratorParamsResult result = LoadGeneratorParams(ReadSource("levels/generator.json"));
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.params->firstLevel, 31);
    EXPECT_EQ(result.params->lastLevel, 3304);
    EXPECT_FALSE(result.params->bands.empty());
}

TEST(GeneratorParamsTest, ReadsKnobsInThousandthsAndKindsWithTheirRoles) {
    const GeneratorParamsResult result = LoadGeneratorParams(ValidParams().dump());
    ASSERT_TRUE(result) << result.error;
    const GeneratorParams& p = *result.params;
    EXPECT_EQ(p.seed, 7u);
    // Fractions are held as whole thousandths: 1.5 becomes 1500, the band's 1.2 becomes 1200, and
    // the bomb's density 0.02 becomes 20.
    EXPECT_EQ(p.moves.perRow, 1500);
    EXPECT_EQ(p.bands[0].moves, 1200);
    EXPECT_EQ(p.bands[0].modes[static_cast<size_t>(GAME_MODE::DINO_COLOR)], 0) << "modes left out weigh 0";
    // The second band has no modes of its own, so it takes RUBY's weight 1 from the first, stored
    // as 1000.
    EXPECT_EQ(p.bands[1].modes[static_cast<size_t>(GAME_MODE::RUBY)], 1000) << "a band repeats what it leaves out";
    ASSERT_EQ(p.kinds.size(), 3u);
    EXPECT_EQ(p.kinds[0].role, KindRole::DINO);
    // This kind lists no modes. Its dino role ties it to the DINO mode and keeps it out of RUBY.
    EXPECT_TRUE(p.kinds[0].modes[static_cast<size_t>(GAME_MODE::DINO)]);
    EXPECT_FALSE(p.kinds[0].modes[static_cast<size_t>(GAME_MODE::RUBY)]);
    EXPECT_EQ(p.kinds[1].role, KindRole::SPECIAL);
    EXPECT_EQ(p.kinds[1].density, 20);
    EXPECT_TRUE(p.kinds[2].coloured);
    EXPECT_FALSE(p.kinds[2].modes[static_cast<size_t>(GAME_MODE::DINO)]);
}

TEST(GeneratorParamsTest, BadValuesAreRefusedWithTheKeyNamed) {
    struct Case {
        std::string pointer;  // JSON pointer of the value to replace; empty: replace the whole text
        Json value;
        std::string error;  // part of the message
    };
    // A row may add a key as well as replace one: holes and colours are absent from the valid set.
    // Several rows lean on a neighbouring value that stays put, such as min 100 against the
    // untouched max of 90, or first_level 20 against the first band's 31.
    const std::vector<Case> cases = {
        {"/seed", -1, "seed is not a non-negative integer"},
        {"/bands/1/colors", 9, "bands[1].colors is 9, outside 1..7"},
        {"/bands/0/holes", "many", "bands[0].holes is not a number"},
        {"/bands/0/colours", 4, "bands[0].colours is not a known key"},
        {"/bands/1/first_level", 20, "bands[1].first_level is 20, not after the band before (31)"},
        {"/bands/0/modes", Json::object({{"DINO", 0}}), "bands[0].modes gives every mode the weight 0"},
        {"/bands/0/modes/FLYING", 1, "bands[0].modes.FLYING is not a known key"},
        {"/bands", Json::array(), "bands is not a non-empty array"},
        {"/moves/min", 100, "moves.max is 90, below moves.min (100)"},
        {"/stars/two", 0.2, "stars.one, stars.two and stars.three"},
        {"/kinds/1/ids", Json::array({999}), "kinds[1].ids[0]: map id 999 places nothing"},
        {"/kinds/1/ids", Json::array({12}), "kinds[1].ids[0]: map id 12 has a colour"},
        {"/kinds/1/ids", Json::array({136, 111}), "kinds[1].ids mixes dinos"},
        {"/kinds/1/ids", Json::array({174}), "map id 174 is placed by rotating levels only"},
        {"/kinds/2/colored_range", 40, "kinds[2].colored_range is 40, not one of"},
        {"/kinds/2/modes", Json::array({"FLYING"}), "kinds[2].modes[0]: \"FLYING\" is not a game mode"},
        {"/kinds/0/modes", Json::array({"RUBY"}), "kinds[0].modes: a target kind plays in its own mode only"},
        {"/kinds/1/name", "dino", "kinds[1].name \"dino\" is used twice"},
        {"/kinds/1/max", 0, "kinds[1].max is 0, outside 1..60"},
        {"/kinds/1/first_level", 4000, "kinds[1].first_level is 4000, outside 1..3304"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row keeps one bad value from hiding the next.
        Json params = ValidParams();
        // Writing through a JSON pointer creates the last member when it is missing, which is how
        // the unknown keys get in.
        params[Json::json_pointer(c.pointer)] = c.value;
        const GeneratorParamsResult result = LoadGeneratorParams(params.dump());
        EXPECT_FALSE(result) << c.pointer;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.pointer << ": " << result.error;
    }
}

TEST(GeneratorParamsTest, TextsThatAreNotParametersAreRefused) {
    // Each text gets one step further than the one before: broken JSON, valid JSON of the wrong
    // type, an object without bands, a band without its first level, then a kind with neither ids
    // nor a coloured range.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"seed\": 1,", "not valid JSON"},
        {"[1, 2]", "the text is not a JSON object"},
        {R"({"seed": 1, "kinds": []})", "\"bands\" is missing"},
        {R"({"seed": 1, "bands": [{"rows": 8}], "kinds": []})", "bands[0] lacks \"first_level\""},
        {R"({"seed": 1, "bands": [{"first_level": 1}], "kinds": [{"name": "x", "first_level": 1}]})",
         "kinds[0] needs exactly one of \"ids\" and \"colored_range\""},
    };
    for (const auto& [text, error] : cases) {
        const GeneratorParamsResult result = LoadGeneratorParams(text);
        EXPECT_FALSE(result) << text;
        EXPECT_NE(result.error.find(error), std::string::npos) << text << ": " << result.error;
    }
}

// A band's values hold at its first level, blend linearly into the next
// band's, and the last band's hold after it.
TEST(GeneratorParamsTest, BandValuesBlendBetweenBands) {
    const GeneratorParamsResult result = LoadGeneratorParams(ValidParams().dump());
    ASSERT_TRUE(result) << result.error;
    struct Case {
        int32_t level;
        Milli rows, colors, moves;
    };
    // The bands start at 31 and 131, so level 56 is a quarter of the way: rows 8000 + 10000 / 4 =
    // 10500, colors 3000 + 2000 / 4 = 3500, moves 1200 - 400 / 4 = 1100. Level 1 lies before the
    // first band and takes its values unchanged.
    const Case cases[] = {
        {1, 8000, 3000, 1200},   {31, 8000, 3000, 1200},  {56, 10500, 3500, 1100},
        {81, 13000, 4000, 1000}, {131, 18000, 5000, 800}, {3304, 18000, 5000, 800},
    };
    for (const Case& c : cases) {
        // The set's last_level is 40, yet At answers for 56 and 3304 too: blending depends on the
        // bands, not on the range of generated levels.
        const BandParams band = result.params->At(c.level);
        EXPECT_EQ(band.rows, c.rows) << "level " << c.level;
        EXPECT_EQ(band.colors, c.colors) << "level " << c.level;
        EXPECT_EQ(band.moves, c.moves) << "level " << c.level;
    }
}

}  // namespace
}  // namespace hexpop
