// Settings store in one SQLite file. Every Set/Delete, and every batch as a
// whole, is one committed transaction in a WAL journal with full syncing, so
// once the call returns the change survives a crash or power loss, and a
// batch is never stored in part. Keys and values are always bound as
// parameters, never spliced into SQL.
//
// Store faults never hide what the file holds: a read-only file is opened
// for reading, and a file another program holds locked is read as it
// stands. A write that cannot be stored now (read-only, locked, disk full)
// leaves the file as it was and waits in memory; every later write and
// RetrySave() try again to store all that waits, as one transaction, and
// so does the destructor. SaveProblem() says why saving fails until it
// passes again; LastError() keeps the message of the latest failed
// operation. A lock held elsewhere is waited for (2 s) once; until a save
// passes again, saves do not wait. A write the database itself refuses
// (not a fault of the file) is dropped.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hexpop {

class SqliteSettingsStore final : public SettingsStore {
public:
    // Opens or creates the store at path, creating missing parent folders.
    // Returns null with a message in *error (when given) if the folder cannot
    // be made or the file is not a sound settings database; the caller then
    // falls back to another store. The bad file is left untouched.
    static std::unique_ptr<SqliteSettingsStore> Open(const std::string& path, std::string* error);

    // Sizes SQLite's page cache for stores of a few pages: each connection
    // starts with room for kFirstPages pages (SQLite's default bulk is
    // about 170 KB) and takes further pages one at a time. Call before
    // SQLite is first used in the process and before other threads start;
    // once SQLite has started it changes nothing (and returns false).
    static constexpr int kFirstPages = 4;
    static bool SizeForSmallStores();

    // $XDG_DATA_HOME/hexpop/settings.db, else ~/.local/share/hexpop/settings.db,
    // else ./hexpop-settings.db.
    static std::string DefaultPath();

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int32_t GetInt(const std::string& key, int32_t defaultValue) override;
    void SetInt(const std::string& key, int32_t value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void WriteBatch(const SettingsBatch& batch) override;
    std::string SaveProblem() const override;
    void RetrySave() override;

    // Full consistency check of the file; true when SQLite finds no damage.
    bool IntegrityCheck();
    // Message of the most recent failed operation; empty if none failed.
    std::string LastError() const;

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

    explicit SqliteSettingsStore(Db db);
    bool Prepare(std::string* error);
    // One write of a transaction; SQLITE_OK or the error.
    int RunWrite(const std::string& key, const SettingsBatch::Value& value);
    // Stores everything waiting in one transaction; SQLITE_OK or the error.
    int Commit();
    // Commit, then keeps or drops what waits and notes why it failed.
    void Flush();
    void Fail(const std::string& what, const std::string& key);
    void ReadFailed(const std::string& key);

    // Declared before the statements so that it is destroyed after them.
    Db m_Db;
    Stmt m_Select;
    Stmt m_InsertInt;
    Stmt m_InsertString;
    Stmt m_Delete;
    mutable std::mutex m_Mutex;
    std::string m_LastError;
    // Writes not yet stored, by key (the latest write of each).
    std::map<std::string, SettingsBatch::Value> m_Pending;
    std::string m_SaveProblem;
};

}  // namespace hexpop
