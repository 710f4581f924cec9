// Faults of the settings file never hide the saved profile: a read-only
// file, another program holding the lock, or a full disk still give what
// the file holds; writes that cannot be stored wait and are stored by a
// later write once the fault is gone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>

#include "FaultyVfs.h"
#include "TempDir.h"
#include "platform/desktop/SqliteSettingsStore.h"
#include "progress/PlayerInfo.h"

namespace hexpop {
namespace {

using Clock = std::chrono::steady_clock;

// Each test starts from a file that holds level 7 and gold 300. These are the values expected
// wherever a later write did not reach the file.
class SqliteStoreFaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is local, so it is closed when SetUp returns and the test opens its own
        // connection under the fault it sets up.
        auto store = Open();
        ASSERT_TRUE(store);
        store->SetInt("key_current_level", 7);
        store->SetInt("key_gold", 300);
    }
    std::unique_ptr<SqliteSettingsStore> Open() {
        std::string error;
        auto store = SqliteSettingsStore::Open(m_Path, &error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    // The profile a new start of the game reads.
    PlayerInfo LoadedProfile(SettingsStore& store) {
        // Save takes no store, so the profile goes on using the one given here. That store has to
        // stay open for as long as the returned profile is saved.
        PlayerInfo profile(store);
        profile.Load();
        return profile;
    }

    test::TempDir m_Dir;
    // Initialised from m_Dir, so it has to be declared after it.
    const std::string m_Path = m_Dir.File("settings.db");
};

TEST_F(SqliteStoreFaultsTest, AReadOnlyFileIsReadAndWritesWait) {
    // Declared before the store so that it is destroyed after it and still exists while the store
    // closes.
    test::FaultyVfs vfs;
    vfs.SetReadOnly(true);
    auto store = Open();
    ASSERT_TRUE(store) << "a read-only file is still the player's profile";
    const PlayerInfo profile = LoadedProfile(*store);
    EXPECT_EQ(profile.m_CurrentLevel, 7);
    EXPECT_EQ(profile.m_Gold, 300);
    EXPECT_EQ(store->SaveProblem(), "the settings file is read-only") << "known before the first save";

    store->SetInt("key_gold", 350);
    EXPECT_EQ(store->SaveProblem(), "the settings file is read-only");
    EXPECT_EQ(store->GetInt("key_gold", 0), 300) << "reads give what the file holds";
    // Closed while the file is still read-only, so the waiting 350 has nowhere to go and the file
    // keeps 300.
    store.reset();

    vfs.SetReadOnly(false);
    EXPECT_EQ(Open()->GetInt("key_gold", 0), 300) << "the file was left as it was";
}

TEST_F(SqliteStoreFaultsTest, ALockHeldElsewhereIsWaitedForOnceThenSavingGoesOn) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(m_Path.c_str(), &other), SQLITE_OK);
    // Takes SQLite's write lock at once and holds it until the COMMIT below. Other connections can
    // still read meanwhile.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Started before Open, so the limit covers opening, loading and all ten saves.
    const Clock::time_point start = Clock::now();
    auto store = Open();
    ASSERT_TRUE(store);
    PlayerInfo profile = LoadedProfile(*store);
    EXPECT_EQ(profile.m_CurrentLevel, 7) << "the profile is read while another program writes";
    // If every save waited the full 2 s, the ten would take 20 s. The limit of 6 s leaves room for
    // one wait and a slow machine.
    for (int32_t gold = 301; gold <= 310; ++gold) {
        profile.m_Gold = gold;
        profile.Save();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // One wait of the 2 s busy timeout, not ten of them.
    EXPECT_LT(seconds, 6.0);
    EXPECT_EQ(store->SaveProblem(), "another program holds the lock of the settings file");

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Gold 311 is set but not saved, as SetStarLevel stores only the star level. Finding 310 in
    // the file therefore shows that the waiting save itself was stored, not the profile's current
    // state.
    profile.m_Gold = 311;
    profile.SetStarLevel(1, 3);
    EXPECT_EQ(store->SaveProblem(), "");
    store.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("key_gold", 0), 310) << "the waiting save was stored with the next write";
    EXPECT_EQ(reopened->GetInt("key_star_level_1", 0), 3);
}

TEST_F(SqliteStoreFaultsTest, WritesRefusedByAFullDiskAreStoredByALaterWrite) {
    test::FaultyVfs vfs;
    auto store = Open();
    ASSERT_TRUE(store);
    // Set only after the open, so the fault hits the writes alone.
    vfs.SetDiskFull(true);
    store->SetInt("key_gold", 400);
    store->SetInt("key_current_level", 8);
    EXPECT_EQ(store->SaveProblem(), "the disk is full");
    EXPECT_EQ(store->GetInt("key_gold", 0), 300);

    vfs.SetDiskFull(false);
    // A write of an unrelated key is enough to bring along the two that wait.
    store->SetInt("key_playing_level", 8);
    EXPECT_EQ(store->SaveProblem(), "");
    store.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("key_gold", 0), 400);
    EXPECT_EQ(reopened->GetInt("key_current_level", 0), 8);
    EXPECT_EQ(reopened->GetInt("key_playing_level", 0), 8);
    EXPECT_TRUE(reopened->IntegrityCheck());
}

TEST_F(SqliteStoreFaultsTest, WaitingWritesAreStoredByARetryOrOnClosing) {
    test::FaultyVfs vfs;
    auto store = Open();
    ASSERT_TRUE(store);
    vfs.SetDiskFull(true);
    store->SetInt("key_gold", 500);
    // A retry while the disk is still full must keep the write waiting and the problem reported,
    // so that the next retry can store it.
    store->RetrySave();
    EXPECT_EQ(store->SaveProblem(), "the disk is full");
    vfs.SetDiskFull(false);
    store->RetrySave();
    EXPECT_EQ(store->SaveProblem(), "");
    EXPECT_EQ(store->GetInt("key_gold", 0), 500);

    vfs.SetDiskFull(true);
    store->SetInt("key_gold", 600);
    // The disk has room again, but no retry or further write follows, so only closing the store
    // can put 600 into the file.
    vfs.SetDiskFull(false);
    store.reset();
    EXPECT_EQ(Open()->GetInt("key_gold", 0), 600) << "closing the store stores what waits";
}

}  // namespace
}  // namespace hexpop
