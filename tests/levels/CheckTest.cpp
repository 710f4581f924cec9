// The checks a level must pass to ship: each rule rejects a level made to
// break it, naming the level and the entry.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "level/LevelChecks.h"
#include "level/LevelLibrary.h"
#include "level/MapInfo.h"
#include "levelgen/LevelSet.h"
#include "platform/LevelBundle.h"

namespace hexpop {
namespace {

// A small RUBY level that passes every check: two rows of red and blue.
MapInfo GoodLevel() {
    // Row 1 has 11 cells and row 2 has 10, so the entries take indices 0 to 20. Other tests rely
    // on this: the first entry they append is reported as bubbles[21].
    MapInfo map;
    map.steps_num = 20;
    map.target_scores = std::vector<int32_t>{100, 200, 300};
    map.target_bubbles = {{"type_4", 3}};
    for (int32_t x = 0; x < 11; ++x) map.bubbles.push_back({x < 6 ? 1 : 0, x, 1, false});
    for (int32_t x = 0; x < 10; ++x) map.bubbles.push_back({x < 5 ? 0 : 1, x, 2, false});
    return map;
}

// Replaces the whole target table, so the given key is the only target left. The map comes in by
// value, which leaves the caller's level unchanged.
MapInfo WithTarget(MapInfo map, const std::string& key, int32_t count) {
    map.target_bubbles = {{key, count}};
    return map;
}

// Entries go at the end, so the indices of the existing ones stay the same and the new ones follow
// on from them.
MapInfo With(MapInfo map, std::vector<BubbleInfo> entries) {
    map.bubbles.insert(map.bubbles.end(), entries.begin(), entries.end());
    return map;
}

// A rotating field: the centre dino on (5, 7) and a ring of bubbles.
MapInfo RotatingLevel(std::vector<BubbleInfo> extra) {
    // Seven entries are placed before the extras, so the first extra is reported as bubbles[7].
    MapInfo map;
    map.steps_num = 20;
    map.target_scores = std::vector<int32_t>{100, 200, 300};
    map.target_bubbles = {{"type_2", 1}};
    map.bubbles = {{174, 5, 7, false}, {1, 4, 7, false}, {1, 6, 7, false}, {0, 4, 6, false},
                   {0, 5, 6, false},   {0, 4, 8, false}, {1, 5, 8, false}};
    map.bubbles.insert(map.bubbles.end(), extra.begin(), extra.end());
    return map;
}

// Matches a part of a line, so a case can leave out the wording around the piece it cares about.
bool Contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

// Puts each message on its own line for the failure output; an empty list gives an empty string.
std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(CheckTest, AGoodLevelPasses) {
    const LevelReport report = CheckLevel(GoodLevel(), 40);
    // Both lists are printed because a level with problems or with notes may fail to count as
    // clean.
    EXPECT_TRUE(report.Clean()) << Join(report.problems) << Join(report.notes);
    // A rotating field may reach the last cell inside each wall.
    const MapInfo edges = RotatingLevel(
        {{0, 0, 7, false}, {0, 10, 7, false}, {1, 0, 6, false}, {1, 9, 6, false}, {0, 5, 0, false}, {1, 5, 14, false}});
    // The extras sit on the limits: columns 0 and 10 in odd row 7, columns 0 and 9 in even row 6,
    // and rows 0 and 14. The next test puts entries one step further out, such as (10, 6) and (5,
    // 15), and expects them to be rejected.
    const LevelReport rotating = CheckLevel(edges, 40);
    EXPECT_TRUE(rotating.Clean()) << Join(rotating.problems) << Join(rotating.notes);
}

TEST(CheckTest, EachRuleRejectsALevelMadeToBreakIt) {
    struct Case {
        const char* rule;
        MapInfo map;
        std::string problem;  // part of one problem, after "level 40: "
    };
    // Each expected text depends on where the entry lands in the list: 21 is the first one added
    // to the good level, 22 the second, and 7 the first extra on the rotating field. Map id 203
    // covers neighbouring rows too, so at (5, 4) it reaches (5, 3) and (5, 5). On a rotating field
    // the reported cells are shifted by 10 both ways: (10, 6) is named as (20, 16).
    const std::vector<Case> cases = {
        {"outside the grid", With(GoodLevel(), {{0, 10, 2, false}}),
         "bubbles[21] (map id 0 at (10, 2)) covers (10, 2), outside the grid"},
        {"covered twice", With(GoodLevel(), {{203, 5, 4, false}, {0, 5, 3, false}}),
         "bubbles[22] (map id 0 at (5, 3)) covers (5, 3), already covered by bubbles[21] (map id 203 at (5, 4))"},
        {"below the rows in use", With(GoodLevel(), {{0, 0, 4, false}, {203, 5, 4, false}}),
         "bubbles[22] (map id 203 at (5, 4)) covers (5, 5), below the 5 rows in use"},
        {"past the side walls on the left", RotatingLevel({{203, 0, 7, false}}),
         "bubbles[7] (map id 203 at (0, 7)) covers (9, 17) after the shift, outside the side walls"},
        {"past the side walls on the right of an even row", RotatingLevel({{1, 10, 6, false}}),
         "bubbles[7] (map id 1 at (10, 6)) covers (20, 16) after the shift, outside the side walls"},
        {"past the side walls below", RotatingLevel({{0, 5, 15, false}}),
         "bubbles[7] (map id 0 at (5, 15)) covers (15, 25) after the shift, outside the side walls"},
        {"more dinos than the layout holds",
         With(WithTarget(GoodLevel(), "type_1", 3), {{136, 2, 3, false}, {128, 5, 3, false}}),
         "target_bubbles[\"type_1\"] asks for 3 dinos, the layout holds 2"},
        {"more colour dinos than the layout holds", WithTarget(GoodLevel(), "type_3", 1),
         "target_bubbles[\"type_3\"] asks for 1 colour dinos, the layout holds 0"},
        {"more of the top row than it holds", WithTarget(GoodLevel(), "type_4", 12),
         "target_bubbles[\"type_4\"] asks for 12 objects anchored in row 1, the layout holds 11"},
        {"a second rotating dino that is not there", WithTarget(RotatingLevel({}), "type_2", 2),
         "target_bubbles[\"type_2\"] asks for 2 rotating dinos (map id 174), the layout holds 1"},
        {"a target of 0", WithTarget(GoodLevel(), "type_4", 0),
         "target_bubbles[\"type_4\"] is 0: the level would be won before the first shot"},
        {"a colour dino of a colour no bubble has", With(WithTarget(GoodLevel(), "type_3", 1), {{16, 4, 3, false}}),
         "bubbles[21] (map id 16 at (4, 3)) is YELLOW, but no plain bubble is"},
        {"nothing to shoot",
         MapInfo{
             20, std::vector<int32_t>{100, 200, 300}, 1, {{"type_1", 1}}, {}, {{102, 0, 1, false}, {136, 0, 2, false}}},
         "no entry has a colour: the shooter has nothing to load"},
        {"an unknown map id", With(GoodLevel(), {{99, 3, 3, false}}),
         "bubbles[21] (map id 99 at (3, 3)) places nothing"},
        {"no target", WithTarget(GoodLevel(), "type_9", 1), "target_bubbles has no target key type_1 to type_4"},
    };
    // Only the wanted problem is looked for, so a level may break further rules without failing
    // its case. The rule name appears only in the failure message.
    for (const Case& c : cases) {
        const LevelReport report = CheckLevel(c.map, 40);
        EXPECT_TRUE(Contains(report.problems, "level 40: " + c.problem))
            << c.rule << ": wanted \"" << c.problem << "\", got:\n"
            << Join(report.problems);
    }
}

TEST(CheckTest, WeakDesignsGiveNotesNotProblems) {
    struct Case {
        const char* rule;
        MapInfo map;
        int32_t level;
        std::string note;
    };
    // A magnet whose colour no bubble has is only a note, while a colour dino in the same position
    // is a problem in the test above. The second case depends on the level number: the same good
    // level gives no notes as level 40.
    const std::vector<Case> cases = {
        {"a magnet of a colour no bubble has", With(GoodLevel(), {{1276, 4, 3, false}}), 40,
         "level 40: bubbles[21] (map id 1276 at (4, 3)) is YELLOW, but no plain bubble is"},
        {"level 1 without its first colours", GoodLevel(), 1,
         "level 1: the first shot of this level is PURPLE or ORANGE, but no plain bubble is PURPLE"},
    };
    for (const Case& c : cases) {
        const LevelReport report = CheckLevel(c.map, c.level);
        // The problem list must be empty as well, or a rule that moved from note to problem could
        // go unnoticed.
        EXPECT_TRUE(report.problems.empty()) << c.rule << ":\n" << Join(report.problems);
        EXPECT_TRUE(Contains(report.notes, c.note)) << c.rule << ":\n" << Join(report.notes);
    }
    EXPECT_TRUE(CheckLevel(GoodLevel(), 2).Clean()) << "level 2 starts with BLUE and RED, which it has";
}

TEST(CheckTest, LevelsTheGameCannotPlayAreNamedOnce) {
    // Three layouts that leave the shooter without a colour: no entries at all, two entries of map
    // id 205, and a rotating field reduced to its centre dino.
    MapInfo empty = GoodLevel();
    empty.bubbles.clear();
    MapInfo blackHoles = GoodLevel();
    blackHoles.bubbles = {{205, 2, 1, false}, {205, 6, 1, false}};
    const MapInfo centres = RotatingLevel({});
    MapInfo onlyCentre = centres;
    onlyCentre.bubbles = {{174, 5, 7, false}};
    for (const MapInfo& map : {empty, blackHoles, onlyCentre}) {
        const LevelReport report = CheckLevel(map, 40);
        int named = 0;
        for (const std::string& problem : report.problems) {
            // Compares the whole line and adds 1 for each match, so a message reported twice fails
            // the test just as a missing one does. Other problems in the list are ignored.
            named += problem == "level 40: no entry has a colour: the shooter has nothing to load";
        }
        EXPECT_EQ(named, 1) << Join(report.problems);
    }
}

TEST(CheckTest, ValuesPastTheLimitsAreProblems) {
    // The move count is the largest int32_t, so it still fits the field and has to be caught by
    // the range rule. Going through the text must give this one problem and nothing else.
    const LevelReport text = CheckLevelText(
        R"({"steps_num":2147483647,"target_scores":[1,2,3],"target_bubbles":{"type_4":1},"bubbles":[{"id":0,"x":1,"y":1}]})",
        17);
    ASSERT_EQ(text.problems.size(), 1u);
    EXPECT_EQ(text.problems[0], "level 17: steps_num is 2147483647, outside 0..999");

    // The same limits on a record built in code, with no text to parse. Each value is one past its
    // maximum, 1000 moves and a score of 10000001, and both must be reported, so the check cannot
    // stop at the first.
    MapInfo map = GoodLevel();
    map.steps_num = MapInfo::MAX_MOVES + 1;
    map.target_scores = std::vector<int32_t>{100, 200, MapInfo::MAX_SCORE + 1};
    const LevelReport record = CheckLevel(map, 40);
    EXPECT_TRUE(Contains(record.problems, "level 40: steps_num is 1000, outside 0..999")) << Join(record.problems);
    EXPECT_TRUE(Contains(record.problems, "level 40: target_scores[2] is 10000001, outside -10000000..10000000"))
        << Join(record.problems);
}

TEST(CheckTest, ATextThatDoesNotReadIsOneProblemNamingTheLevel) {
    // The text breaks off inside the bubbles array. The size is asserted before problems[0] is
    // read, and only the start of the message is compared, which leaves the parser's own details
    // free to vary.
    const LevelReport report = CheckLevelText("{\"steps_num\": 3, \"bubbles\": [", 17);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0].rfind("level 17: not valid JSON", 0), 0u) << report.problems[0];
    // This text is valid JSON with a bad field. Its target table is empty too, yet the negative x
    // must be the only problem reported: a level that does not load gets no further checks.
    const LevelReport fields =
        CheckLevelText(R"({"steps_num":3,"target_bubbles":{},"bubbles":[{"id":0,"x":-1,"y":1}]})", 17);
    ASSERT_EQ(fields.problems.size(), 1u);
    EXPECT_NE(fields.problems[0].find("level 17: bubbles[0].x is -1"), std::string::npos) << fields.problems[0];
}

// A bundle held in memory, so the tests below can choose exactly which entries exist and which of
// them fail to read.
class MapBundle final : public LevelBundle {
public:
    explicit MapBundle(std::map<std::string, std::string> texts) : m_Texts(std::move(texts)) {}
    std::optional<std::string> GetText(const std::string& name) const override {
        auto it = m_Texts.find(name);
        // A name that is not in the map gives nullopt, which keeps a missing entry apart from one
        // with empty text.
        return it == m_Texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // An entry whose text starts with "damaged" cannot be read.
    BundleText ReadText(const std::string& name) const override {
        std::optional<std::string> text = GetText(name);
        // The entry's own text becomes the end of the error: "damaged: CRC error" under level_1
        // reads as entry "level_1" is damaged: CRC error. A missing entry takes the return below
        // instead, with no text and no error.
        if (text && text->rfind("damaged", 0) == 0) return {std::nullopt, "entry \"" + name + "\" is " + *text};
        return {std::move(text), {}};
    }
    std::vector<std::string> Names() const override {
        // The names come out in the map's string order, not by level number: level_3304 is listed
        // before level_4.
        std::vector<std::string> names;
        for (const auto& [name, text] : m_Texts) names.push_back(name);
        return names;
    }

private:
    std::map<std::string, std::string> m_Texts;
};

TEST(CheckTest, ABundleCheckNamesDamagedEntries) {
    // Entry names count from 0 and levels from 1, so the damaged level_1 is level 2.
    const MapBundle bundle({{"level_0", ToJson(GoodLevel())}, {"level_1", "damaged: CRC error"}});
    const BundleReport report = CheckBundle(bundle);
    // The damaged entry still counts as a level, and it must not be reported as missing as well.
    EXPECT_EQ(report.levels, 2);
    EXPECT_TRUE(Contains(report.problems, "level 2: entry \"level_1\" is damaged: CRC error")) << Join(report.problems);
    EXPECT_FALSE(Contains(report.problems, "level 2: the bundle has no entry")) << Join(report.problems);
}

TEST(CheckTest, ABundleCheckNamesMissingLevelsAndStrayEntries) {
    // The entries stand for levels 1, 2 and 5, which leaves the gaps 3-4 and 6-3304. The name
    // level_3304 would be level 3305, one past the last, so it is a stray entry like notes.txt.
    const MapBundle bundle({{"level_0", ToJson(GoodLevel())},
                            {"level_1", ToJson(WithTarget(GoodLevel(), "type_4", 12))},
                            {"level_4", ToJson(GoodLevel())},
                            {"level_3304", ToJson(GoodLevel())},
                            {"notes.txt", "hello"}});
    const BundleReport report = CheckBundle(bundle);
    EXPECT_EQ(report.levels, 3);
    // Level 2 is counted under its mode even though its target cannot be met; the stray level_3304
    // is not, although its text is a good level.
    EXPECT_EQ(report.modes[static_cast<size_t>(GAME_MODE::RUBY)], 3);
    EXPECT_TRUE(Contains(report.problems, "level 2: target_bubbles[\"type_4\"] asks for 12"));
    EXPECT_TRUE(Contains(report.problems, "levels 3-4: the bundle has no entries for them"));
    EXPECT_TRUE(Contains(report.problems, "levels 6-3304: the bundle has no entries for them"));
    EXPECT_TRUE(Contains(report.problems, "the bundle entry \"level_3304\" is no level of 1..3304"));
    EXPECT_TRUE(Contains(report.problems, "the bundle entry \"notes.txt\" is no level of 1..3304"));
    EXPECT_FALSE(Contains(report.problems, "level 1:")) << "level 1 is good";
    EXPECT_FALSE(Contains(report.problems, "map ids never used")) << "coverage is judged on a full bundle only";
}

}  // namespace
}  // namespace hexpop
