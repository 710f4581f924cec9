/*
 * Checks how a level library turns a level number into a text name, picks the source to ask, and
 * hands back a parsed record or nothing. In-memory bundles play both sources and remember the
 * names they were asked for, so a test can also prove that a source was left alone. The editor
 * switch is not passed to the library, so a test sets it first and keeps it in scope while the
 * library is used. Parse results then come back in two ways: through the returned record and
 * through a message callback.
 */
#include "level/LevelLibrary.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/GlobalConfig.h"
#include "flow/GameServices.h"

namespace hexpop {
namespace {

// An absent name gives nullopt, which the library must treat as missing. That is a different
// outcome from a text that is present but cannot be parsed.
class MapBundle final : public LevelBundle {
public:
    explicit MapBundle(std::map<std::string, std::string> texts) : m_Texts(std::move(texts)) {}

    std::optional<std::string> GetText(const std::string& name) const override {
        // Recorded before the lookup, so names that miss are remembered as well as names that hit.
        m_Asked.push_back(name);
        auto it = m_Texts.find(name);
        if (it == m_Texts.end()) return std::nullopt;
        return it->second;
    }
    std::vector<std::string> Names() const override {
        std::vector<std::string> names;
        for (const auto& [name, text] : m_Texts) names.push_back(name);
        return names;
    }

    // Mutable because GetText is const in the interface yet has to log the call. Public so tests
    // can read it directly.
    mutable std::vector<std::string> m_Asked;

private:
    std::map<std::string, std::string> m_Texts;
};

// The step count works as a fingerprint: each text gets its own number, so the steps_num of a
// loaded record tells which text was read. The scores are present and increasing, so these texts
// load without a threshold warning.
std::string LevelWithSteps(int steps) {
    return R"({"steps_num":)" + std::to_string(steps) +
           R"(,"target_scores":[1,2,3],"target_bubbles":{"type_1":1},"bubbles":[]})";
}

// Switches the editor configuration on or off for one test.
class EditorConfiguration {
public:
    explicit EditorConfiguration(bool on) : m_Services({.levelEditor = on}) {}

private:
    // Held as a member so the setting lasts exactly as long as the object. A temporary inside the
    // constructor would be gone before the library is asked.
    GameServices m_Services;
};

TEST(LevelLibraryTest, NamesAssetsByLevelMinusOne) {
    EXPECT_EQ(LevelLibrary::AssetName(1), "level_0");
    EXPECT_EQ(LevelLibrary::AssetName(10), "level_9");
    EXPECT_EQ(LevelLibrary::AssetName(3304), "level_3303");
    EXPECT_EQ(LevelLibrary::ResourceName(1), "Map/level_0");
    EXPECT_EQ(LevelLibrary::ResourceName(3304), "Map/level_3303");
}

TEST(LevelLibraryTest, NormalConfigurationReadsTheBundle) {
    const EditorConfiguration editor(false);
    const MapBundle bundle(
        {{"level_0", LevelWithSteps(11)}, {"level_3303", LevelWithSteps(33)}, {"level_1", LevelWithSteps(12)}});
    // The counts 99 and 98 appear nowhere in the bundle, so reading the wrong source would show up
    // as a wrong number.
    const MapBundle resources({{"Map/level_0", LevelWithSteps(99)}, {"Map/level_default", LevelWithSteps(98)}});
    const LevelLibrary library(&bundle, &resources);

    struct Case {
        int32_t level;
        std::optional<int32_t> steps;
    };
    // Level 3 is in range but has no text. Levels 0 and 3305 lie just outside 1..3304. INT32_MIN
    // matters because subtracting one from it for the name would overflow, so the range has to be
    // checked first.
    const Case cases[] = {{1, 11},
                          {2, 12},
                          {3304, 33},
                          {3, std::nullopt},
                          {0, std::nullopt},
                          {3305, std::nullopt},
                          {-1, std::nullopt},
                          {INT32_MIN, std::nullopt}};
    for (const Case& c : cases) {
        const std::optional<MapInfo> map = library.GetMapInfo(c.level);
        // Compares presence before the value, and stops the test on a mismatch so that c.steps is
        // not dereferenced while empty.
        ASSERT_EQ(map.has_value(), c.steps.has_value()) << "level " << c.level;
        if (map) {
            EXPECT_EQ(map->steps_num, *c.steps) << "level " << c.level;
        }
    }
    EXPECT_TRUE(resources.m_Asked.empty()) << "the resources are the editor's";
    for (const std::string& name : bundle.m_Asked) {
        EXPECT_NE(name, "level_-1") << "levels out of range are not looked up";
        EXPECT_NE(name, "level_3304");
    }
}

TEST(LevelLibraryTest, EditorConfigurationReadsResourcesWithDefault) {
    const EditorConfiguration editor(true);
    const MapBundle bundle({{"level_0", LevelWithSteps(11)}, {"level_1", LevelWithSteps(12)}});
    const MapBundle resources({{"Map/level_0", LevelWithSteps(21)},
                               {"Map/level_3303", LevelWithSteps(23)},
                               {"Map/level_default", LevelWithSteps(20)}});
    const LevelLibrary library(&bundle, &resources);
    EXPECT_EQ(library.GetMapInfo(1)->steps_num, 21);
    EXPECT_EQ(library.GetMapInfo(3304)->steps_num, 23);
    EXPECT_EQ(library.GetMapInfo(2)->steps_num, 20) << "a missing resource falls back to the default";
    // The source field names the text that was really used, here the default, not the level_1
    // resource that was tried for level 2.
    EXPECT_EQ(library.Load(2).source, "Map/level_default");
    EXPECT_FALSE(library.GetMapInfo(0).has_value());
    EXPECT_FALSE(library.GetMapInfo(3305).has_value());
    EXPECT_TRUE(bundle.m_Asked.empty()) << "the bundle is not read in the editor configuration";
}

TEST(LevelLibraryTest, EditorWithoutDefaultHasNoRecord) {
    const EditorConfiguration editor(true);
    const MapBundle resources({{"Map/level_0", LevelWithSteps(21)}});
    const LevelLibrary library(nullptr, &resources);
    EXPECT_FALSE(library.GetMapInfo(2).has_value());
    EXPECT_TRUE(library.Load(2).missing);
}

TEST(LevelLibraryTest, NullBundlesReadAsEmpty) {
    // Each configuration reads a different pointer, so both have to be tried to cover a null
    // bundle and null resources.
    for (bool editorOn : {false, true}) {
        const EditorConfiguration editor(editorOn);
        const LevelLibrary library(nullptr, nullptr);
        EXPECT_FALSE(library.GetMapInfo(1).has_value());
    }
}

TEST(LevelLibraryTest, ParseErrorsAreReportedWithTheLevelNumber) {
    const EditorConfiguration editor(false);
    // Names are one below the level: level_16 is level 17, level_4 is level 5 and level_5 is level
    // 6. The three texts cover a wrong field type, text that is not JSON, and a record that loads
    // with a warning.
    const MapBundle bundle({{"level_16", R"({"steps_num":3,"target_bubbles":{},"bubbles":[{"id":0,"x":"a","y":1}]})"},
                            {"level_4", "not json"},
                            {"level_5", R"({"steps_num":3,"target_bubbles":{},"bubbles":[]})"}});
    std::vector<std::string> messages;
    // The callback holds a reference to messages, so the vector is declared first and outlives the
    // library.
    const LevelLibrary library(&bundle, nullptr, [&messages](const std::string& line) { messages.push_back(line); });

    EXPECT_FALSE(library.GetMapInfo(17).has_value());
    EXPECT_FALSE(library.GetMapInfo(5).has_value());
    EXPECT_FALSE(library.GetMapInfo(9).has_value());  // missing: no record and no message
    EXPECT_TRUE(library.GetMapInfo(6).has_value());   // parses, with a warning
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "level 17: bubbles[0].x is not an integer (found a string)");
    // rfind with position 0 is a starts-with test. The rest of the line is left open, so the
    // parser's own wording is not pinned down.
    EXPECT_EQ(messages[1].rfind("level 5: not valid JSON", 0), 0u) << messages[1];
    EXPECT_EQ(messages[2], "level 6: target_scores is missing; using 100, 200, 300");

    // Load still fills in an error for a missing text, although GetMapInfo sent no message for the
    // same level.
    const LevelLoad missing = library.Load(9);
    EXPECT_TRUE(missing.missing);
    EXPECT_EQ(missing.error, "level 9: no text \"level_8\"");
    const LevelLoad broken = library.Load(17);
    EXPECT_FALSE(broken.missing);
    EXPECT_EQ(broken.source, "level_16");
}

}  // namespace
}  // namespace hexpop
