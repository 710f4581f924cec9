/*
 * Writes level bundles as zip files into a temporary folder, opens them again and compares names,
 * texts and error messages. Sound archives go through WriteZipBundle and back. For broken ones the
 * tests alter the bytes of a written file or build an archive field by field from forged entries,
 * working out lengths and offsets as they go. Two kinds of failure are kept apart: a file that is
 * no archive fails on opening, while a damaged entry lets the bundle open and fails when that
 * entry is read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <zlib.h>

#include "TempDir.h"
#include "level/LevelLibrary.h"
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
    // This order is not numeric, and the entries added below break the alphabetical one, so a
    // sorted listing would not pass for the order of writing.
    for (int n : {0, 1, 10, 2}) entries.emplace_back("level_" + std::to_string(n), LevelText(n));
    entries.emplace_back("empty", "");
    // The length is given because the text holds a null byte, where the plain constructor would
    // stop. Ten takes in 6 letters, 3 escaped bytes and the literal's closing null.
    entries.emplace_back("Map/level_3", std::string("binary\0\xff\x01", 10));
    return entries;
}

std::unique_ptr<ZipLevelBundle> WriteAndOpen(const std::string& path, const Entries& entries) {
    std::string error;
    // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
    // function with a result. After a failure the caller may get null and has to check.
    EXPECT_TRUE(WriteZipBundle(path, entries, &error)) << error;
    auto bundle = ZipLevelBundle::Open(path, &error);
    EXPECT_TRUE(bundle) << error;
    return bundle;
}

uint16_t ReadU16(const std::string& bytes, size_t at) {
    // Low byte first. Going through uint8_t keeps a byte of 0x80 or more from being sign-extended
    // where char is signed.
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
    // Near misses of existing names: level_3 exists only under Map/, and others differ by case, by
    // a suffix or by a trailing space.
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
    // The file size includes headers and names, so with the texts merely stored it would exceed
    // total itself.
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
    // A DOS date holds the day in bits 0 to 4, the month from bit 5 and the years since 1980 from
    // bit 9, so 1 January 1980 is 32 + 1 = 33.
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
    // The fault sits in the last entry of both lists, so a writer that replaced the file as it
    // went would already have touched it.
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
    // The truncated file loses the end record, from which a zip is read. The headless one still
    // has it, but offsets counted from the old start no longer fit.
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

// One entry of a hand-made archive: every header field as given, so an
// entry can lie about itself.
struct ForgedEntry {
    std::string name;
    std::string data;  // the entry's bytes in the archive
    uint16_t method = 8;
    uint16_t flags = 0;
    uint32_t crc = 0;
    uint32_t size = 0;  // declared uncompressed size
};

std::string RawDeflate(const std::string& text) {
    z_stream z{};
    // Window bits of -15 give a raw deflate stream, which is what a zip entry holds; 15 would add
    // a zlib header and checksum. The buffer has the size from deflateBound, so one call with
    // Z_FINISH is enough.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, text.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A well-formed deflated entry of `text`.
ForgedEntry Deflated(const std::string& name, const std::string& text) {
    const auto* bytes = reinterpret_cast<const Bytef*>(text.data());
    return {name,
            RawDeflate(text),
            8,
            0,
            static_cast<uint32_t>(crc32(0, bytes, static_cast<uInt>(text.size()))),
            static_cast<uint32_t>(text.size())};
}

// A deflate stream of `mebibytes` MiB of zeros, made from one flushed
// block repeated: after a full flush the same input deflates the same.
std::string ZeroBomb(int mebibytes) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // A MiB of zeros shrinks to about 1 KiB, so block has ample room. Repeated 1024 times it makes
    // about 1 MiB of stream that inflates to 1 GiB.
    std::string zeros(1 << 20, '\0'), block(1 << 16, '\0'), tail(64, '\0');
    auto run = [&](std::string& out, int mode, bool input) {
        z.next_in = reinterpret_cast<Bytef*>(zeros.data());
        z.avail_in = input ? static_cast<uInt>(zeros.size()) : 0;
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, mode);
        out.resize(out.size() - z.avail_out);
    };
    run(block, Z_FULL_FLUSH, true);
    // Without input this adds just the closing block. It has to stay out of the repeated part, or
    // the stream would end at the first copy.
    run(tail, Z_FINISH, false);
    deflateEnd(&z);
    std::string stream;
    for (int i = 0; i < mebibytes; ++i) stream += block;
    return stream + tail;
}

void PutU16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}
void PutU32(std::string& out, uint32_t v) {
    // The low half goes first, so 0x04034b50 comes out as 50 4b 03 04: the letters PK, then 3 and
    // 4.
    PutU16(out, v & 0xffff);
    PutU16(out, v >> 16);
}

std::string ForgeArchive(const std::vector<ForgedEntry>& entries) {
    std::string out, directory;
    for (const ForgedEntry& e : entries) {
        // Taken before the header is appended, so the directory points at the start of this entry.
        const auto offset = static_cast<uint32_t>(out.size());
        // The fields that the local and the directory header share, so both tell the same lie. The
        // packed size is the true one, whatever the entry declares. These 26 bytes and the 4 of
        // the signature make up the 30 of a local header.
        auto common = [&e](std::string& to) {
            for (uint32_t v : {20u, uint32_t{e.flags}, uint32_t{e.method}, 0u, 0x21u}) PutU16(to, v);
            for (uint32_t v : {e.crc, static_cast<uint32_t>(e.data.size()), e.size}) PutU32(to, v);
            PutU16(to, static_cast<uint32_t>(e.name.size()));
            PutU16(to, 0);
        };
        PutU32(out, 0x04034b50);
        common(out);
        out += e.name + e.data;
        PutU32(directory, 0x02014b50);
        PutU16(directory, 20);
        common(directory);
        // Comment length, first disk, internal and external attributes.
        for (int i = 0; i < 3; ++i) PutU16(directory, 0);
        PutU32(directory, 0);
        PutU32(directory, offset);
        directory += e.name;
    }
    std::string end;
    PutU32(end, 0x06054b50);
    // Two disk numbers, then the entries on this disk and in total, which are equal for an archive
    // in one part.
    for (uint32_t v : {0u, 0u, static_cast<uint32_t>(entries.size()), static_cast<uint32_t>(entries.size())}) {
        PutU16(end, v);
    }
    PutU32(end, static_cast<uint32_t>(directory.size()));
    // The directory follows the entries directly, so its offset is their total size.
    PutU32(end, static_cast<uint32_t>(out.size()));
    PutU16(end, 0);
    return out + directory + end;
}

TEST(ZipLevelBundle, DamagedEntriesSayWhatIsWrongWithWhichEntry) {
    const std::string text = R"({"steps_num":5,"target_bubbles":{"type_1":1},"bubbles":[]})";
    const ForgedEntry good = Deflated("level_0", text);
    auto with = [&good](auto change) {
        ForgedEntry e = good;
        change(e);
        return e;
    };
    struct Case {
        const char* name;
        ForgedEntry entry;
        std::string problem;
    };
    // The sound text has 58 bytes. 70u << 20 is 73400320, over the limit of 16 * 1048576 =
    // 16777216, and is refused for what the header declares. The last case declares 100 bytes,
    // which is within the limit, so it has to be stopped while inflating.
    const Case cases[] = {
        {"bad checksum", with([](ForgedEntry& e) { e.crc ^= 1; }), "entry \"level_0\" is damaged: CRC error"},
        {"size too small", with([](ForgedEntry& e) { e.size = 10; }),
         "entry \"level_0\" holds 58 bytes where its header says 10"},
        {"size too large", with([](ForgedEntry& e) { e.size = 100; }),
         "entry \"level_0\" holds 58 bytes where its header says 100"},
        {"encrypted", with([](ForgedEntry& e) { e.flags = 1; }), "entry \"level_0\" is encrypted"},
        {"LZMA", with([](ForgedEntry& e) { e.method = 14; }),
         "entry \"level_0\" is compressed with LZMA; only stored and deflated entries are read"},
        {"declared too large", with([](ForgedEntry& e) { e.size = 70u << 20; }),
         "entry \"level_0\" declares 73400320 bytes, more than the 16 MiB an entry may hold"},
        {"declared 1 GiB", with([](ForgedEntry& e) { e.size = 1u << 30; }),
         "entry \"level_0\" declares 1073741824 bytes, more than the 16 MiB an entry may hold"},
        {"a 1 GiB zip bomb declaring 100 bytes", ForgedEntry{"level_0", ZeroBomb(1024), 8, 0, 0, 100},
         "entry \"level_0\" inflates to more than the 16 MiB an entry may hold; reading stopped there"},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.File("maps");
        test::WriteBytes(path, ForgeArchive({c.entry, Deflated("level_1", "intact")}));
        std::string error;
        auto bundle = ZipLevelBundle::Open(path, &error);
        // Opening succeeds although one entry is bad, and level_1 beside it must stay readable.
        ASSERT_TRUE(bundle) << c.name << ": " << error;
        const BundleText read = bundle->ReadText("level_0");
        EXPECT_EQ(read.text, std::nullopt) << c.name;
        EXPECT_EQ(read.problem, c.problem) << c.name;
        EXPECT_EQ(bundle->GetText("level_0"), std::nullopt) << c.name;
        EXPECT_EQ(bundle->GetText("level_1"), "intact") << c.name;
        // The game's level loader names the level and the entry.
        const LevelLoad load = LevelLibrary(bundle.get(), nullptr).Load(1);
        EXPECT_FALSE(load.missing) << c.name;
        EXPECT_EQ(load.error, "level 1: " + c.problem) << c.name;
    }
    test::WriteBytes(dir.File("maps"), ForgeArchive({good}));
    auto bundle = ZipLevelBundle::Open(dir.File("maps"), nullptr);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->ReadText("level_0").text, text) << "the forged archive itself is sound";
    EXPECT_EQ(bundle->ReadText("level_9").problem, "") << "a missing entry is no problem of an entry";
}

// A forged archive may name an entry twice or hold a folder entry: the
// first entry of a name is read and listed once, a folder is no entry.
TEST(ZipLevelBundle, TheFirstEntryOfANameWinsAndFoldersAreLeftOut) {
    test::TempDir dir;
    // The trailing slash marks a folder in a zip. The two level_0 entries hold different texts, so
    // the result shows which one was read.
    test::WriteBytes(dir.File("maps"), ForgeArchive({Deflated("level_0", "first"), Deflated("Map/", ""),
                                                     Deflated("level_0", "second"), Deflated("level_1", "one")}));
    std::string error;
    auto bundle = ZipLevelBundle::Open(dir.File("maps"), &error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->GetText("level_0"), "first");
    EXPECT_EQ(bundle->GetText("level_1"), "one");
    EXPECT_EQ(bundle->GetText("Map/"), std::nullopt);
    EXPECT_EQ(bundle->Names(), (std::vector<std::string>{"level_0", "level_1"}));
}

TEST(ZipLevelBundle, AFolderOrAFifoIsNoBundle) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "folder");
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so the kind of
    // file has to be found out first or the test would hang.
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {dir.File("folder"), "a folder, not a zip archive"},
        {dir.File("fifo"), "a FIFO, not a zip archive"},
        {dir.File("missing"), "no such file"},
    };
    for (const auto& [path, why] : cases) {
        std::string error;
        EXPECT_FALSE(ZipLevelBundle::Open(path, &error)) << path;
        EXPECT_EQ(error, "level bundle " + path + ": " + why);
    }
}

TEST(ZipLevelBundle, DamagedEntryReadsAsMissing) {
    test::TempDir dir;
    const std::string path = dir.File("maps");
    std::string text;
    // These are 4000 different numbers, since 10007 is prime, and they compress poorly, so the
    // data is far longer than the 140 bytes reached below.
    for (int i = 0; i < 4000; ++i) text += std::to_string(i * 7919 % 10007) + ' ';
    std::string error;
    ASSERT_TRUE(WriteZipBundle(path, {{"level_0", text}, {"level_1", "intact"}}, &error)) << error;

    std::string bytes = test::ReadBytes(path);
    // The fixed part of a local header is 30 bytes and the name 7, so the data starts at 37 when
    // no extra field follows. Inverting the 40 bytes from 137 on spoils level_0 alone; the
    // directory at the end is untouched, so the bundle still opens.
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
