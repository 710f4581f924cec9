#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "platform/desktop/ZipLevelBundle.h"

namespace hexpop {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

std::string LevelText(int n) {
    std::string text = "Mode=NORMAL\nLevel=" + std::to_string(n) + "\n";
    for (int row = 0; row < 40; ++row) text += "R G B Y P O R G B Y P O\n";
    return text;
}

Entries SampleEntries() {
    Entries entries;
    for (int n : {0, 1, 10, 2}) entries.emplace_back("level_" + std::to_string(n), LevelText(n));
    entries.emplace_back("empty", "");
    entries.emplace_back("Map/level_3", std::string("binary\0\xff\x01", 10));
    return entries;
}

std::unique_ptr<ZipLevelBundle> WriteAndOpen(const std::string& path, const Entries& entries) {
    std::string error;
    EXPECT_TRUE(WriteZipBundle(path, entries, &error)) << error;
    auto bundle = ZipLevelBundle::Open(path, &error);
    EXPECT_TRUE(bundle) << error;
    return bundle;
}

uint16_t ReadU16(const std::string& bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

TEST(ZipLevelBundle, RoundTripKeepsOrderAndTexts) {
    test::TempDir dir;
    const Entries entries = SampleEntries();
    auto bundle = WriteAndOpen(dir.File("data/maps"), entries);
    ASSERT_TRUE(bundle);

    std::vector<std::string> expectedNames;
    for (const auto& [name, text] : entries) {
        expectedNames.push_back(name);
        EXPECT_EQ(bundle->GetText(name), text) << name;
    }
    EXPECT_EQ(bundle->Names(), expectedNames);
    EXPECT_EQ(bundle->GetText("level_1"), LevelText(1)) << "a second read of an entry gives the same text";
}

TEST(ZipLevelBundle, LookupIsByExactName) {
    test::TempDir dir;
    auto bundle = WriteAndOpen(dir.File("maps"), SampleEntries());
    ASSERT_TRUE(bundle);
    for (const char* name : {"level_3", "level_", "level_1.txt", "LEVEL_0", "level_10 ", "", "Map", "Map/"}) {
        EXPECT_EQ(bundle->GetText(name), std::nullopt) << '"' << name << '"';
    }
}

TEST(ZipLevelBundle, EntriesAreDeflated) {
    test::TempDir dir;
    Entries entries;
    size_t total = 0;
    for (int n = 0; n < 50; ++n) {
        entries.emplace_back("level_" + std::to_string(n), LevelText(n));
        total += entries.back().second.size();
    }
    const std::string path = dir.File("maps");
    ASSERT_TRUE(WriteAndOpen(path, entries));
    EXPECT_LT(std::filesystem::file_size(path), total / 4);
}

TEST(ZipLevelBundle, OutputDependsOnlyOnEntries) {
    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(WriteZipBundle(dir.File("a"), SampleEntries(), &error)) << error;
    ASSERT_TRUE(WriteZipBundle(dir.File("b"), SampleEntries(), &error)) << error;
    const std::string bytes = test::ReadBytes(dir.File("a"));
    EXPECT_EQ(bytes, test::ReadBytes(dir.File("b")));

    // The clock never reaches the archive: the first local header carries
    // the fixed DOS time 00:00:00 and date 1980-01-01.
    ASSERT_GE(bytes.size(), 30u);
    ASSERT_EQ(bytes.compare(0, 4, "PK\x03\x04"), 0);
    EXPECT_EQ(ReadU16(bytes, 10), 0u);
    EXPECT_EQ(ReadU16(bytes, 12), (1u << 5) | 1u);
}

TEST(ZipLevelBundle, RewriteReplacesWholeFileAndLeavesNoTemporaries) {
    test::TempDir dir;
    const std::string path = dir.File("maps");
    std::string error;
    ASSERT_TRUE(WriteZipBundle(path, SampleEntries(), &error)) << error;
    auto bundle = WriteAndOpen(path, {{"level_0", "new"}});
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->Names(), std::vector<std::string>{"level_0"});
    EXPECT_EQ(bundle->GetText("level_0"), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
}

TEST(ZipLevelBundle, BadEntryListsAreRefusedAndOldFileKept) {
    const Entries cases[] = {
        {{"level_0", "a"}, {"level_1", "b"}, {"level_0", "c"}},
        {{"level_0", "a"}, {"", "b"}},
    };
    for (const Entries& entries : cases) {
        test::TempDir dir;
        const std::string path = dir.File("maps");
        std::string error;
        ASSERT_TRUE(WriteZipBundle(path, {{"old", "kept"}}, &error)) << error;
        const std::string before = test::ReadBytes(path);
        EXPECT_FALSE(WriteZipBundle(path, entries, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(test::ReadBytes(path), before);
    }
}

TEST(ZipLevelBundle, EmptyBundleOpensWithNoNames) {
    test::TempDir dir;
    auto bundle = WriteAndOpen(dir.File("maps"), {});
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->Names().empty());
    EXPECT_EQ(bundle->GetText("level_0"), std::nullopt);
}

TEST(ZipLevelBundle, UnreadableFilesAreErrors) {
    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(WriteZipBundle(dir.File("good"), SampleEntries(), &error)) << error;
    const std::string good = test::ReadBytes(dir.File("good"));

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"text", "level_0\nnot a zip at all\n"},
        {"zeros", std::string(4096, '\0')},
        {"truncated", good.substr(0, good.size() - 30)},
        {"headless", good.substr(good.size() / 2)},
    };
    for (const Case& c : cases) {
        const std::string path = dir.File(c.name);
        test::WriteBytes(path, c.bytes);
        error.clear();
        EXPECT_FALSE(ZipLevelBundle::Open(path, &error)) << c.name;
        EXPECT_NE(error.find(path), std::string::npos) << c.name << ": " << error;
    }
    error.clear();
    EXPECT_FALSE(ZipLevelBundle::Open(dir.File("missing"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ZipLevelBundle::Open(dir.File("missing"), nullptr));
}

TEST(ZipLevelBundle, DamagedEntryReadsAsMissing) {
    test::TempDir dir;
    const std::string path = dir.File("maps");
    std::string text;
    for (int i = 0; i < 4000; ++i) text += std::to_string(i * 7919 % 10007) + ' ';
    std::string error;
    ASSERT_TRUE(WriteZipBundle(path, {{"level_0", text}, {"level_1", "intact"}}, &error)) << error;

    std::string bytes = test::ReadBytes(path);
    const size_t dataStart = 30 + std::string("level_0").size();
    for (size_t i = dataStart + 100; i < dataStart + 140; ++i) bytes[i] = static_cast<char>(~bytes[i]);
    test::WriteBytes(path, bytes);

    auto bundle = ZipLevelBundle::Open(path, &error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->GetText("level_0"), std::nullopt);
    EXPECT_EQ(bundle->GetText("level_1"), "intact");
}

}  // namespace
}  // namespace hexpop
