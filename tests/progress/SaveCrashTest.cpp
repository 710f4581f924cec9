// Saves survive being killed at any moment: a child saves the profile and
// the lives in a loop on a SQLite store, each save different, and tells the
// parent after each; the parent kills it with SIGKILL at random moments.
// After every kill the store opens, passes its integrity check and holds one
// whole save of each (every key from the same save), never older than the
// last one acknowledged.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "platform/ChildProcess.h"
#include "platform/TempDir.h"
#include "platform/WallClock.h"
#include "platform/desktop/SqliteSettingsStore.h"
#include "progress/KeyString.h"
#include "progress/PlayerInfo.h"
#include "progress/TimeRefillUnit.h"
#include "progress/UtcTimeText.h"

namespace hexpop {
namespace {

constexpr int kKills = 50;

// The keys PlayerInfo::Save writes.
const char* const kProfileKeys[] = {
    KeyString::KEY_CURRENT_LEVEL,   KeyString::KEY_PLAYING_LEVEL,       KeyString::KEY_GOLD,
    KeyString::KEY_REWARD_PROGRESS, KeyString::KEY_DAILY_GIFT,          KeyString::KEY_DAILY_COUNT,
    KeyString::KEY_RATE_US,         KeyString::KEY_STAR_CHEST_PROGRESS, KeyString::KEY_LEVEL_CHEST_PROGRESS,
    KeyString::KEY_CHEST_COLLECTED, KeyString::KEY_UNLIMITED_LIFE,
};

WallTime Base() { return *ParseUtcTime("2026-01-01T00:00:00Z"); }

// Save number n: every scalar of the profile is n; the lives are n mod 6
// with the reference time n seconds after Base().
void Fill(PlayerInfo& profile, TimeRefillUnit& lives, int32_t n) {
    for (int32_t* field :
         {&profile.m_CurrentLevel, &profile.m_PlayingLevel, &profile.m_Gold, &profile.m_RewardProgress,
          &profile.m_DailyGiftDay, &profile.m_DailyGiftCount, &profile.m_UserRate, &profile.m_StarChestProgress,
          &profile.m_LevelChestProgress, &profile.m_ChestCollected, &profile.m_UnlimitedLife}) {
        *field = n;
    }
    lives.m_CurrentValue = n % 6;
    lives.m_LastTimeChange = Base() + std::chrono::seconds(n);
}

// Child side: saves first, first + 1, ... and writes each number to `out`
// once both saves of it have returned.
[[noreturn]] void SaveUntilKilled(const std::string& path, int32_t first, int out) {
    auto store = SqliteSettingsStore::Open(path, nullptr);
    if (!store) _exit(2);
    ManualWallClock clock(Base());
    PlayerInfo profile(*store);
    TimeRefillUnit lives(900, 5, 5, KeyString::KEY_LIFE_REFILL, *store, clock);
    for (int32_t n = first;; ++n) {
        Fill(profile, lives, n);
        profile.Save();
        lives.Save();
        if (write(out, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(3);
    }
}

bool IntegrityOk(const std::string& path) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    sqlite3_stmt* stmt = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
         sqlite3_step(stmt) == SQLITE_ROW &&
         std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return ok;
}

// The number of the save the profile holds, or -1 when its keys come from
// different saves.
int32_t ProfileSave(SqliteSettingsStore& store) {
    const int32_t n = store.GetInt(kProfileKeys[0], -1);
    for (const char* key : kProfileKeys) {
        if (store.GetInt(key, -2) != n) return -1;
    }
    return n;
}

// The number of the save the lives hold, or -1 when value and time differ.
int32_t LivesSave(SqliteSettingsStore& store) {
    const auto time = ParseUtcTime(store.GetString(std::string(KeyString::KEY_LAST_TIME_ADD) + "LifeRefill", ""));
    if (!time) return -1;
    const auto n = static_cast<int32_t>(std::chrono::duration_cast<std::chrono::seconds>(*time - Base()).count());
    return store.GetInt(KeyString::KEY_LIFE_REFILL, -1) == n % 6 ? n : -1;
}

TEST(SaveCrashTest, EveryKillLeavesWholeSavesNoOlderThanTheLastAcknowledged) {
    test::TempDir dir;
    const std::string path = dir.File("settings.db");
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int32_t acknowledged = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            SaveUntilKilled(path, acknowledged + 1, fds[1]);
        }
        close(fds[1]);
        test::ChildProcess child(pid);
        // The first save is in, then a random moment of the loop.
        int32_t n = 0;
        ASSERT_EQ(read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n)) << "kill " << kill;
        acknowledged = n;
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        const int status = child.KillAndWait();
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own, status " << status;
        while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) acknowledged = n;
        close(fds[0]);

        const std::string where = "kill " + std::to_string(kill) + " (seed " + std::to_string(seed) + ") after save " +
                                  std::to_string(acknowledged);
        ASSERT_TRUE(IntegrityOk(path)) << where;
        auto store = SqliteSettingsStore::Open(path, nullptr);
        ASSERT_TRUE(store) << where;
        // The save in flight at the kill may have landed whole, or not at all.
        const int32_t profile = ProfileSave(*store);
        EXPECT_TRUE(profile == acknowledged || profile == acknowledged + 1) << where << ": profile " << profile;
        const int32_t lives = LivesSave(*store);
        EXPECT_TRUE(lives == acknowledged || lives == acknowledged + 1) << where << ": lives " << lives;
        acknowledged = std::max(profile, acknowledged);
    }
    RecordProperty("kills", kKills);
    RecordProperty("saves", acknowledged);
}

}  // namespace
}  // namespace hexpop
