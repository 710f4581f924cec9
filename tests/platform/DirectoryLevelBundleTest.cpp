/*
 * Builds a small folder tree in a temporary directory and checks which names the level bundle
 * resolves, refuses and lists. Lookups are made relative to the "levels" folder, with the .txt
 * suffix optional.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/DirectoryLevelBundle.h"

namespace hexpop {
namespace {

class DirectoryLevelBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteBytes(m_Dir.Path() / "levels" / "level_0", "zero");
        test::WriteBytes(m_Dir.Path() / "levels" / "level_1.txt", "one");
        test::WriteBytes(m_Dir.Path() / "levels" / "both", "bare wins");
        test::WriteBytes(m_Dir.Path() / "levels" / "both.txt", "suffixed");
        test::WriteBytes(m_Dir.Path() / "levels" / "Map" / "level_3.txt", "three");
        // This file really exists, so a lookup that escapes the bundle would find text, and an
        // empty answer means it was refused.
        test::WriteBytes(m_Dir.Path() / "secret", "outside the bundle");
    }

    test::TempDir m_Dir;
};

TEST_F(DirectoryLevelBundleTest, FindsFilesWithOrWithoutTxtSuffix) {
    DirectoryLevelBundle bundle(m_Dir.Path() / "levels");
    EXPECT_EQ(bundle.GetText("level_0"), "zero");
    EXPECT_EQ(bundle.GetText("level_1"), "one");
    EXPECT_EQ(bundle.GetText("level_1.txt"), "one");
    EXPECT_EQ(bundle.GetText("both"), "bare wins");
    EXPECT_EQ(bundle.GetText("Map/level_3"), "three");
}

TEST_F(DirectoryLevelBundleTest, MissingOrEscapingNamesGiveNothing) {
    DirectoryLevelBundle bundle(m_Dir.Path() / "levels");
    const std::string secret = (m_Dir.Path() / "secret").string();
    // Besides a missing file these are a folder, an empty name, two ways up through "..", and an
    // absolute path, which would replace the root if simply joined to it.
    for (const std::string& name : {std::string("level_2"), std::string("Map"), std::string(""),
                                    std::string("../secret"), std::string("Map/../../secret"), secret}) {
        EXPECT_EQ(bundle.GetText(name), std::nullopt) << name;
    }
}

TEST_F(DirectoryLevelBundleTest, NamesAreSortedRelativeAndWithoutSuffix) {
    DirectoryLevelBundle bundle(m_Dir.Path() / "levels");
    // Capitals sort before small letters, so "Map" comes first. "both" is listed once although two
    // files carry that name.
    EXPECT_EQ(bundle.Names(), (std::vector<std::string>{"Map/level_3", "both", "level_0", "level_1"}));
}

TEST_F(DirectoryLevelBundleTest, MissingFolderIsEmpty) {
    DirectoryLevelBundle bundle(m_Dir.Path() / "nowhere");
    EXPECT_TRUE(bundle.Names().empty());
    EXPECT_EQ(bundle.GetText("level_0"), std::nullopt);
}

}  // namespace
}  // namespace hexpop
