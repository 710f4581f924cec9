/*
 * Tests SqliteSettingsStore against real files in temporary folders: persistence, refusal of
 * unusable files, failed writes and a killed process. Most tests write through one store, close it
 * by leaving a block, and open the path again, so that the values come from the file and not from
 * the first connection. Bad content is planted beside the store, either as SQL through RawExec or
 * as raw bytes. Open reports failure by returning null and filling the error text, so a test has
 * to check the pointer before using the store.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TempDir.h"
#include "platform/desktop/SqliteSettingsStore.h"

namespace hexpop {
namespace {

// Records a failed open but still returns the null pointer, as a fatal assertion is not possible
// in a function with a return value. Callers assert on the result before they use it.
std::unique_ptr<SqliteSettingsStore> OpenOrFail(const std::string& path) {
    std::string error;
    auto store = SqliteSettingsStore::Open(path, &error);
    EXPECT_TRUE(store) << error;
    return store;
}

// Runs SQL straight on the file, bypassing the store, to plant bad data.
void RawExec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // The message is copied and the connection closed before the result is asserted, so a failing
    // statement leaks neither. The assertion leaves only this function; the calling test goes on.
    std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

TEST(SqliteSettingsStore, ReopenKeepsValuesAndTypes) {
    test::TempDir dir;
    // Neither folder exists yet, so Open has to create the whole chain.
    const std::string path = dir.File("nested/deeper/settings.db");
    {
        auto store = OpenOrFail(path);
        ASSERT_TRUE(store);
        store->SetInt("m_CurrentLevel", 17);
        store->SetString("name", "it's \"me\"");
        store->SetInt("gone", 3);
        store->DeleteKey("gone");
    }
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("m_CurrentLevel", 0), 17);
    // The type is kept in the file along with the value: an integer read as a string gives the
    // default after reopening too.
    EXPECT_EQ(store->GetString("m_CurrentLevel", "d"), "d");
    EXPECT_EQ(store->GetString("name", ""), "it's \"me\"");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_TRUE(store->IntegrityCheck());
    EXPECT_EQ(store->LastError(), "");
}

// The game sizes SQLite's page cache for a few pages; a store of many
// pages is still written and read back whole.
TEST(SqliteSettingsStore, ASmallFirstPageCacheHoldsAStoreOfManyPages) {
    // SQLite accepts such sizing only before it is initialised, so this test can run only if
    // nothing earlier in the process has started SQLite.
    if (!SqliteSettingsStore::SizeForSmallStores()) GTEST_SKIP() << "SQLite already started in this process";
    test::TempDir dir;
    const std::string path = dir.File("settings.db");
    const std::string value(200, 'v');
    constexpr int kKeys = 400;  // about 80 KB: 20 pages and more
    {
        auto store = OpenOrFail(path);
        ASSERT_TRUE(store);
        // Each value ends in its own index, so an entry read back from the wrong place would not
        // compare equal.
        for (int i = 0; i < kKeys; ++i) store->SetString("key" + std::to_string(i), value + std::to_string(i));
    }
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    for (int i = 0; i < kKeys; ++i)
        ASSERT_EQ(store->GetString("key" + std::to_string(i), ""), value + std::to_string(i));
    EXPECT_TRUE(store->IntegrityCheck());
}

TEST(SqliteSettingsStore, SecondConnectionSeesEachWriteAtOnce) {
    test::TempDir dir;
    auto writer = OpenOrFail(dir.File("settings.db"));
    auto reader = OpenOrFail(dir.File("settings.db"));
    ASSERT_TRUE(writer && reader);
    // The reader can see i only if SetInt has committed by the time it returns and the reader
    // keeps no older snapshot open between its reads.
    for (int32_t i = 0; i < 5; ++i) {
        writer->SetInt("count", i);
        EXPECT_EQ(reader->GetInt("count", -1), i);
    }
}

TEST(SqliteSettingsStore, RefusesFilesThatAreNotSettingsDatabases) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The forged header has the 16 bytes every SQLite 3 file starts with, its closing NUL
    // included, and is filled up to 4096 bytes. A check of those first bytes alone would accept
    // it.
    const Case cases[] = {
        {"text", "this is not a database, just some text that happens to be here\n"},
        {"binary", std::string(8192, '\xA5')},
        {"forged header", std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f')},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string path = dir.File("settings.db");
        test::WriteBytes(path, c.bytes);
        std::string error;
        auto store = SqliteSettingsStore::Open(path, &error);
        EXPECT_FALSE(store) << c.name;
        // The message has to name the file, so that whoever reads it knows which one was refused.
        EXPECT_NE(error.find(path), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(test::ReadBytes(path), c.bytes) << c.name << ": a refused file must be left as it was";
    }
}

TEST(SqliteSettingsStore, RefusesDatabaseWithForeignSettingsTable) {
    test::TempDir dir;
    const std::string path = dir.File("settings.db");
    // The file is a sound database and the table has the expected name, but it lacks columns such
    // as key and int_value. The refusal must therefore come from looking at the table's layout.
    RawExec(path, "CREATE TABLE settings (name TEXT, something REAL)");
    std::string error;
    EXPECT_FALSE(SqliteSettingsStore::Open(path, &error));
    EXPECT_FALSE(error.empty());
}

TEST(SqliteSettingsStore, DamagedPagesAreReportedNotCrashedOn) {
    test::TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        auto store = OpenOrFail(path);
        ASSERT_TRUE(store);
        for (int i = 0; i < 2000; ++i) store->SetString("key_" + std::to_string(i), std::string(40, 'v'));
    }
    std::string bytes = test::ReadBytes(path);
    // Makes sure the range overwritten below lies well inside the file, so the indexing stays in
    // bounds.
    ASSERT_GT(bytes.size(), 8u * 4096u);
    // Counting in 4096-byte pages, this leaves the first page and 8 bytes of the second intact and
    // overwrites up to the end of the sixth. The file still starts like a valid database, so the
    // damage shows only when later pages are read. The cast keeps the low byte: the first i is
    // 4104, 4104 * 131 = 537624, which leaves 24.
    for (size_t i = 4096 + 8; i < 6 * 4096; ++i) bytes[i] = static_cast<char>(i * 131);
    test::WriteBytes(path, bytes);

    std::string error;
    auto store = SqliteSettingsStore::Open(path, &error);
    EXPECT_FALSE(store);
    EXPECT_FALSE(error.empty());
}

TEST(SqliteSettingsStore, FolderThatCannotBeMadeIsAnError) {
    test::TempDir dir;
    // A regular file takes the place of the parent folder, so the folder cannot be created.
    test::WriteBytes(dir.File("blocker"), "a file where a folder should be");
    std::string error;
    EXPECT_FALSE(SqliteSettingsStore::Open(dir.File("blocker/settings.db"), &error));
    EXPECT_FALSE(error.empty());
    // The error pointer is optional; a failure without one must still just return null.
    EXPECT_FALSE(SqliteSettingsStore::Open(dir.File("blocker/settings.db"), nullptr));
}

TEST(SqliteSettingsStore, IntegerOutsideInt32GivesDefault) {
    test::TempDir dir;
    const std::string path = dir.File("settings.db");
    // Opened only to create the table. The temporary store is closed again at the end of this
    // statement, before RawExec touches the file.
    ASSERT_TRUE(OpenOrFail(path));
    // The first number is 2 to the power of 40, the second is one below the int32_t minimum. Cut
    // to 32 bits they would read as 0 and 2147483647, so getting the default 5 shows that the
    // range is checked.
    RawExec(path, "INSERT INTO settings (key, int_value) VALUES ('huge', 1099511627776), ('low', -2147483649)");
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("huge", 5), 5);
    EXPECT_EQ(store->GetInt("low", 5), 5);
}

TEST(SqliteSettingsStore, FailedWriteKeepsOldValueAndIsReported) {
    test::TempDir dir;
    const std::string path = dir.File("settings.db");
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    store->SetInt("level", 4);
    // Makes the database refuse inserts while the store is open. The test relies on SetInt issuing
    // an INSERT even for a key that exists, as a plain UPDATE would not fire this trigger.
    RawExec(path, "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END");
    store->SetInt("level", 5);
    EXPECT_EQ(store->GetInt("level", -1), 4);
    EXPECT_NE(store->LastError().find("level"), std::string::npos) << store->LastError();
}

// Child side of the crash test: writes key_i = i one by one and reports each
// index on the pipe only after SetInt has returned.
[[noreturn]] void WriteUntilKilled(const std::string& path, int out) {
    std::string error;
    auto store = SqliteSettingsStore::Open(path, &error);
    // The child leaves through _exit, so it does not run the exit handlers or flush the output
    // buffers copied from the test process. The status tells the cases apart: 2 for a failed open,
    // 3 for a failed pipe write, 0 for running out of keys.
    if (!store) _exit(2);
    for (int32_t i = 0; i < 1000000; ++i) {
        store->SetInt("key_" + std::to_string(i), i);
        // A write this small goes into a pipe in one piece, so the parent never sees half an
        // index.
        if (write(out, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
    _exit(0);
}

TEST(SqliteSettingsStore, ConfirmedWritesSurviveKill) {
    // The number of confirmations to wait for before the kill, so that the writer is stopped at
    // different depths of its work.
    const int killAfter[] = {1, 40, 300};
    for (int wanted : killAfter) {
        test::TempDir dir;
        const std::string path = dir.File("settings.db");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            WriteUntilKilled(path, fds[1]);
        }
        // The parent must give up its copy of the write end. Otherwise the pipe would never report
        // its end after the child is gone, and the read loop after the kill would block for good.
        close(fds[1]);
        test::ChildProcess child(pid);

        int confirmed = 0;
        int32_t index = 0;
        // Stops at the wanted count or, if the child ends early, at the end of the pipe; the
        // status check below then tells the reason.
        while (confirmed < wanted && read(fds[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index)) {
            EXPECT_EQ(index, confirmed);
            ++confirmed;
        }
        int status = child.KillAndWait();
        // A normal exit means the child failed or finished before the kill, and the test would
        // prove nothing about a crash.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
        // Writes confirmed between our last read and the kill count too.
        while (read(fds[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index)) confirmed = index + 1;
        close(fds[0]);
        ASSERT_GE(confirmed, wanted);

        auto store = OpenOrFail(path);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->IntegrityCheck());
        for (int32_t i = 0; i < confirmed; ++i) {
            ASSERT_EQ(store->GetInt("key_" + std::to_string(i), -1), i) << "kill after " << wanted;
        }
        // Only the write in flight at the kill may have landed beyond the
        // last confirmation, and then whole.
        EXPECT_EQ(store->GetInt("key_" + std::to_string(confirmed), confirmed), confirmed);
        // With 40 writes confirmed, key_0 to key_39 must exist and key_40 may. A key_41 would mean
        // that the child went on before reporting key_40.
        EXPECT_FALSE(store->HasKey("key_" + std::to_string(confirmed + 1)));
    }
}

}  // namespace
}  // namespace hexpop
