// Behaviour every SettingsStore shares, run against each implementation.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "TempDir.h"
#include "platform/MemorySettingsStore.h"
#include "platform/desktop/SqliteSettingsStore.h"

namespace hexpop {
namespace {

// The name becomes the suffix of each generated test name, so it has to be unique and use only
// characters GoogleTest accepts there. The make function is given the test's folder, which the
// memory kinds ignore.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<SettingsStore>(const test::TempDir&)> make;
};

const StoreKind kStoreKinds[] = {
    {"Memory", [](const test::TempDir&) { return std::make_unique<MemorySettingsStore>(); }},
    // New keys written into kept rooms, and deleted keys' rooms reused.
    {"MemoryWithRooms",
     [](const test::TempDir&) {
         auto store = std::make_unique<MemorySettingsStore>();
         // Two rooms are fewer than some tests need: KeysAreExactNotPatterns writes fifteen keys,
         // so it also runs past what was reserved.
         store->Reserve(2);
         return store;
     }},
    {"Sqlite",
     [](const test::TempDir& dir) -> std::unique_ptr<SettingsStore> {
         std::string error;
         auto store = SqliteSettingsStore::Open(dir.File("settings.db"), &error);
         // ASSERT_TRUE cannot be used in a function that returns a value. A failed open is
         // recorded here, and the null it returns is stopped by the assertion in SetUp.
         EXPECT_TRUE(store) << error;
         return store;
     }},
};

class SettingsStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        m_Store = GetParam().make(m_Dir);
        // A fatal failure in SetUp keeps the test body from running, so the bodies may use m_Store
        // without a null check.
        ASSERT_TRUE(m_Store);
    }

    // Declared before m_Store so that the store is destroyed, and its file closed, before the
    // folder is removed.
    test::TempDir m_Dir;
    std::unique_ptr<SettingsStore> m_Store;
};

TEST_P(SettingsStoreContract, MissingKeyGivesDefault) {
    EXPECT_EQ(m_Store->GetInt("absent", 42), 42);
    EXPECT_EQ(m_Store->GetString("absent", "fallback"), "fallback");
    // Asked after the two reads, so it also shows that reading with a default does not create the
    // key.
    EXPECT_FALSE(m_Store->HasKey("absent"));
}

TEST_P(SettingsStoreContract, IntsRoundTripIncludingExtremes) {
    const int32_t values[] = {0, 1, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    for (int32_t value : values) {
        m_Store->SetInt("n", value);
        // The default 7 is not among the values, so a lost write cannot pass as a correct read.
        EXPECT_EQ(m_Store->GetInt("n", 7), value);
    }
}

TEST_P(SettingsStoreContract, StringsRoundTripVerbatim) {
    // The explicit length 10 keeps the bytes after the NUL; built from the literal alone, the
    // string would end at "nul".
    const std::string values[] = {
        "plain", "", std::string("nul\0inside", 10), "\xff\xfe binary", "ключ 🎈", std::string(20000, 'x'),
    };
    for (const std::string& value : values) {
        m_Store->SetString("s", value);
        // For the empty value this shows that a stored "" counts as present and is not mistaken
        // for a missing key.
        EXPECT_TRUE(m_Store->HasKey("s"));
        EXPECT_EQ(m_Store->GetString("s", "default"), value);
    }
}

TEST_P(SettingsStoreContract, KeyHoldsOneTypeAtATime) {
    m_Store->SetInt("k", 5);
    EXPECT_EQ(m_Store->GetString("k", "d"), "d");
    EXPECT_EQ(m_Store->GetInt("k", 0), 5);

    m_Store->SetString("k", "7");
    // The text "7" is not converted to a number: a read of the other type gives the default, just
    // as for a missing key.
    EXPECT_EQ(m_Store->GetInt("k", -1), -1);
    EXPECT_EQ(m_Store->GetString("k", "d"), "7");

    m_Store->SetInt("k", 9);
    EXPECT_EQ(m_Store->GetString("k", "d"), "d");
    EXPECT_EQ(m_Store->GetInt("k", 0), 9);
}

TEST_P(SettingsStoreContract, DeleteRemovesOnlyThatKey) {
    m_Store->SetInt("a", 1);
    m_Store->SetString("b", "two");
    m_Store->DeleteKey("a");
    // Deleting a key that was never set must change nothing.
    m_Store->DeleteKey("never-set");
    EXPECT_FALSE(m_Store->HasKey("a"));
    EXPECT_EQ(m_Store->GetInt("a", -1), -1);
    EXPECT_EQ(m_Store->GetString("b", ""), "two");
}

TEST_P(SettingsStoreContract, KeysAreExactNotPatterns) {
    // The keys are chosen to collide under inexact matching: "a%" and "a_" would match "ab" as
    // LIKE patterns, "A" and "a" differ only in case, and "k\0x" becomes "k" if cut at the NUL.
    const std::string keys[] = {
        "'",
        "\"",
        "'; DROP TABLE settings; --",
        "a%",
        "a_",
        "ab",
        "A",
        "a",
        "\\",
        "",
        std::string("k\0x", 3),
        "k",
        "ключ",
        "key with spaces ",
        std::string(5000, 'k'),
    };
    // All keys are written before the first is read. If two keys shared an entry, the later index
    // would replace the earlier one and the read of the earlier key would fail.
    for (size_t i = 0; i < std::size(keys); ++i) m_Store->SetInt(keys[i], static_cast<int32_t>(i));
    for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_TRUE(m_Store->HasKey(keys[i])) << i;
        EXPECT_EQ(m_Store->GetInt(keys[i], -1), static_cast<int32_t>(i)) << i;
    }
    for (const std::string& key : keys) m_Store->SetString(key, key);
    for (const std::string& key : keys) EXPECT_EQ(m_Store->GetString(key, "?"), key);
}

TEST_P(SettingsStoreContract, ABatchAppliesEveryWriteInOrder) {
    m_Store->SetInt("gone", 1);
    SettingsBatch batch;
    batch.SetInt("lives", 4);
    batch.SetString("time", "2026-12-23T12:00:00Z");
    batch.SetInt("lives", 3);
    batch.DeleteKey("gone");
    batch.SetString("type", "text");
    batch.SetInt("type", 2);
    m_Store->WriteBatch(batch);
    EXPECT_EQ(m_Store->GetInt("lives", -1), 3) << "a later write of a key wins";
    EXPECT_EQ(m_Store->GetString("time", ""), "2026-12-23T12:00:00Z");
    EXPECT_FALSE(m_Store->HasKey("gone"));
    EXPECT_EQ(m_Store->GetInt("type", -1), 2);
    EXPECT_EQ(m_Store->GetString("type", "d"), "d");
    // An empty batch is valid and must leave no save problem behind.
    m_Store->WriteBatch(SettingsBatch{});
    EXPECT_EQ(m_Store->SaveProblem(), "") << "a sound store has nothing waiting";
}

INSTANTIATE_TEST_SUITE_P(AllStores, SettingsStoreContract, ::testing::ValuesIn(kStoreKinds),
                         [](const ::testing::TestParamInfo<StoreKind>& info) { return info.param.name; });

}  // namespace
}  // namespace hexpop
