/*
 * Reads the .txt and .json files directly inside levels/test, parses each as a level, and requires
 * a map, no warnings and nothing from LevelProblems.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "level/LevelLayout.h"
#include "level/MapInfo.h"

namespace hexpop {
namespace {

namespace fs = std::filesystem;

// The hand-made levels built into the default bundle must load and pass the
// checks the bundle build applies.
TEST(TestLevelsTest, EverySourceLoadsWithoutProblems) {
    const fs::path folder = fs::path(HEXPOP_SOURCE_DIR) / "levels" / "test";
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int count = 0;
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
        if (file.path().extension() != ".txt" && file.path().extension() != ".json") continue;
        ++count;
        std::ifstream in(file.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const MapParseResult result = LoadFromJson(text.str());
        // A failed load ends the whole test here, because the layout check below dereferences the
        // map.
        ASSERT_TRUE(result.map.has_value()) << file.path() << ": " << result.error;
        // The streamed message is evaluated only on failure, so front() is never called on an
        // empty list.
        EXPECT_TRUE(result.warnings.empty()) << file.path() << ": " << result.warnings.front();
        for (const std::string& problem : LevelProblems(*result.map)) ADD_FAILURE() << file.path() << ": " << problem;
    }
    // Without a minimum, an empty folder would pass with nothing checked.
    EXPECT_GE(count, 5);
}

}  // namespace
}  // namespace hexpop
