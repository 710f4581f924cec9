/*
 * Keeps settings as key and value rows in one SQLite file. Open checks the file, creates the table
 * if needed and prepares four statements that later calls reuse. Every write goes through
 * WriteBatch into m_Pending, and Flush stores all pending entries in one transaction; entries that
 * fail for a passing reason stay there for the next write, RetrySave or the destructor. One mutex
 * guards the connection, the shared statements and the error texts, and the private helpers expect
 * it to be held already.
 */
#include "platform/desktop/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/desktop/DataPaths.h"

namespace hexpop {

namespace {

// How long a call waits for another program's lock. After one such wait fails, the timeout drops
// to 0 until a save succeeds, so the game does not stall on each access.
constexpr int kBusyTimeoutMs = 2000;

// The CHECK makes each row hold exactly one of the two values, so the column that is not NULL
// tells the setting's type.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " int_value INTEGER,"
    " str_value TEXT,"
    " CHECK ((int_value IS NULL) <> (str_value IS NULL)))";
constexpr const char* kSelect = "SELECT int_value, str_value FROM settings WHERE key = ?1";
constexpr const char* kInsertInt = "INSERT OR REPLACE INTO settings (key, int_value, str_value) VALUES (?1, ?2, NULL)";
constexpr const char* kInsertString =
    "INSERT OR REPLACE INTO settings (key, int_value, str_value) VALUES (?1, NULL, ?2)";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kTableExists = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'";

// Resets a statement and drops its bindings when the scope ends, so a cached
// statement never keeps a read transaction open or holds on to old keys.
class StatementScope {
public:
    explicit StatementScope(sqlite3_stmt* stmt) : m_Stmt(stmt) {}
    ~StatementScope() {
        sqlite3_reset(m_Stmt);
        sqlite3_clear_bindings(m_Stmt);
    }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

private:
    sqlite3_stmt* m_Stmt;
};

// The size is passed explicitly and SQLite copies the bytes, so `text` need not outlive the call.
bool BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    // The text must be fetched before its size: this call may convert the value to UTF-8, and the
    // size then refers to that form.
    const unsigned char* text = sqlite3_column_text(stmt, column);
    int size = sqlite3_column_bytes(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}

// Runs a pragma and returns its text rows joined by "; ", or nullopt with
// *error set when SQLite refuses it.
std::optional<std::string> PragmaText(sqlite3* db, const char* sql, std::string* error) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        *error = sqlite3_errmsg(db);
        // `raw` is null if preparing failed, which sqlite3_finalize accepts.
        sqlite3_finalize(raw);
        return std::nullopt;
    }
    std::string text;
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (!text.empty()) text += "; ";
        text += ColumnText(raw, 0);
    }
    if (rc != SQLITE_DONE) {
        *error = sqlite3_errmsg(db);
        sqlite3_finalize(raw);
        return std::nullopt;
    }
    sqlite3_finalize(raw);
    return text;
}

// `error` must not be null. SQLite allocates the message, so it is copied and then released here.
bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    *error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// A failed save that may succeed later: the file is locked, read-only or
// full, or the disk failed. Anything else (a refusal by the database
// itself) would fail the same way every time.
bool MayPassLater(int rc) {
    // Extended codes are on, and the low byte holds the primary code: SQLITE_IOERR_WRITE is 778,
    // and 778 & 0xff is 10, SQLITE_IOERR.
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_PROTOCOL: return true;
        default: return false;
    }
}

bool IsLockedOut(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Why a save failed, as the player is told.
std::string SaveProblemText(int rc) {
    switch (rc & 0xff) {
        case SQLITE_READONLY: return "the settings file is read-only";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "another program holds the lock of the settings file";
        case SQLITE_FULL: return "the disk is full";
        default: return std::string("the settings file cannot be written (") + sqlite3_errstr(rc) + ")";
    }
}

// WAL when the file allows it. A file that another program holds locked,
// or that is read-only, keeps the journal it has: it can still be read.
bool SetUpJournal(sqlite3* db, std::string* error) {
    std::optional<std::string> mode = PragmaText(db, "PRAGMA journal_mode=WAL", error);
    if (!mode && IsLockedOut(sqlite3_extended_errcode(db))) return true;
    if (!mode) return false;
    return *mode == "wal" || PragmaText(db, "PRAGMA journal_mode=DELETE", error) || IsLockedOut(sqlite3_errcode(db));
}

bool HasSettingsTable(sqlite3* db) {
    std::string ignored;
    // A found table yields the row "1", no table yields empty text. A failed query counts as no
    // table, and Open then reports the error from trying to create it.
    std::optional<std::string> found = PragmaText(db, kTableExists, &ignored);
    return found && !found->empty();
}

}  // namespace

// sqlite3_close_v2 defers the close while statements remain, so the connection and its statements
// may be released in either order.
void SqliteSettingsStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteSettingsStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqliteSettingsStore::SqliteSettingsStore(Db db) : m_Db(std::move(db)) {}

// Makes a last attempt to store what is still pending; entries that fail now are lost.
SqliteSettingsStore::~SqliteSettingsStore() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    Flush();
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& path, std::string* error) {
    std::string message;
    auto fail = [&](const std::string& what) {
        if (error) *error = "settings store " + path + ": " + what;
        return nullptr;
    };

    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent folder, and there is nothing to create.
    if (!parent.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
        if (ec) return fail("cannot create folder " + parent.string() + ": " + ec.message());
    }

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Takes ownership before the result is checked, because a failed open usually still returns a
    // handle that must be closed. The handle is null only when SQLite could not allocate it, hence
    // the two sources of the message.
    Db db(raw);
    if (rc != SQLITE_OK) return fail(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    // The first read of the file happens here, so a file that is not a
    // database is refused at this point.
    if (!SetUpJournal(db.get(), &message)) return fail(message);
    // Syncs at each commit, so a finished save survives a power loss as far as the disk honours
    // syncs.
    if (!Exec(db.get(), "PRAGMA synchronous=FULL", &message)) return fail(message);

    std::optional<std::string> check = PragmaText(db.get(), "PRAGMA quick_check(3)", &message);
    if (!check) return fail(message);
    // The check returns the single row "ok" or up to three problems, which go into the message.
    if (*check != "ok") return fail("damaged file: " + *check);

    // A read-only file is read all the same; only saving waits.
    const bool readOnly = sqlite3_db_readonly(db.get(), "main") == 1;
    // SQLite opens a write-protected file read-only even when asked for write access. Creating the
    // table is then not attempted, and the file is of use only if it already has one.
    if (!HasSettingsTable(db.get()) && (readOnly || !Exec(db.get(), kCreateTable, &message))) {
        return fail(readOnly ? "file is read-only and holds no settings" : message);
    }

    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(std::move(db)));
    if (!store->Prepare(&message)) return fail(message);
    // Set at once so that the player can be told before the first save fails. No lock is needed,
    // as nobody else has the store yet.
    if (readOnly) store->m_SaveProblem = SaveProblemText(SQLITE_READONLY);
    return store;
}

// Sets how many cache pages each connection allocates up front. The setting is process-wide and
// SQLite takes it only before it is initialised, so call this before the first Open; afterwards it
// returns false.
bool SqliteSettingsStore::SizeForSmallStores() {
    return sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, kFirstPages) == SQLITE_OK;
}

std::string SqliteSettingsStore::DefaultPath() {
    const std::string dir = UserDataDir();
    // With no user folder known, the file goes into the current directory.
    if (dir.empty()) return "./hexpop-settings.db";
    return (std::filesystem::path(dir) / "settings.db").string();
}

// Needs the settings table to exist, since SQLite resolves table names while preparing. The flag
// tells it that these statements will be kept for long.
bool SqliteSettingsStore::Prepare(std::string* error) {
    struct Entry {
        const char* sql;
        Stmt* stmt;
    };
    const Entry entries[] = {
        {kSelect, &m_Select},
        {kInsertInt, &m_InsertInt},
        {kInsertString, &m_InsertString},
        {kDelete, &m_Delete},
    };
    for (const Entry& entry : entries) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(m_Db.get(), entry.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
            *error = sqlite3_errmsg(m_Db.get());
            sqlite3_finalize(raw);
            return false;
        }
        entry.stmt->reset(raw);
    }
    return true;
}

// Reads the connection's latest error, so it must run right after the failed call, before another
// SQLite call replaces the message.
void SqliteSettingsStore::Fail(const std::string& what, const std::string& key) {
    m_LastError = what + " '" + key + "': " + sqlite3_errmsg(m_Db.get());
}

// Reports a read that failed, as opposed to one that found no row; the caller then falls back to
// its default. A lock also ends the waiting for later reads and saves.
void SqliteSettingsStore::ReadFailed(const std::string& key) {
    Fail("read failed for key", key);
    std::fprintf(stderr, "hexpop: settings %s\n", m_LastError.c_str());
    // Another program holding the file: it was waited for once.
    if (IsLockedOut(sqlite3_extended_errcode(m_Db.get()))) sqlite3_busy_timeout(m_Db.get(), 0);
}

int SqliteSettingsStore::RunWrite(const std::string& key, const SettingsBatch::Value& value) {
    const int32_t* number = std::get_if<int32_t>(&value);
    const std::string* text = std::get_if<std::string>(&value);
    // A value that is neither a number nor a text marks a deletion. Deleting a key that has no row
    // still succeeds.
    sqlite3_stmt* stmt = number ? m_InsertInt.get() : text ? m_InsertString.get() : m_Delete.get();
    StatementScope scope(stmt);
    const bool bound = BindText(stmt, 1, key) && (!number || sqlite3_bind_int64(stmt, 2, *number) == SQLITE_OK) &&
                       (!text || BindText(stmt, 2, *text));
    if (!bound) {
        Fail("cannot bind key", key);
        // MayPassLater does not list this code, so Flush gives up the pending writes instead of
        // retrying them.
        return SQLITE_MISUSE;
    }
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return SQLITE_OK;
    Fail("write failed for key", key);
    return rc;
}

// Stores all of m_Pending or nothing, and returns the first failing result code. It leaves
// m_Pending alone; Flush decides what to keep.
int SqliteSettingsStore::Commit() {
    sqlite3* db = m_Db.get();
    // IMMEDIATE takes the write lock at the start, so a competing writer shows up here and not
    // halfway through the entries.
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Fail("cannot start saving", std::to_string(m_Pending.size()) + " entries");
        return rc;
    }
    for (const auto& [key, value] : m_Pending) {
        if ((rc = RunWrite(key, value)) != SQLITE_OK) break;
    }
    if (rc == SQLITE_OK && (rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        Fail("cannot finish saving", std::to_string(m_Pending.size()) + " entries");
    }
    // A failed COMMIT may leave the transaction open; nothing of it stays.
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

// The caller must hold m_Mutex. With nothing pending it does nothing, and an earlier save problem
// stays reported.
void SqliteSettingsStore::Flush() {
    if (m_Pending.empty()) return;
    const int rc = Commit();
    if (rc == SQLITE_OK) {
        m_Pending.clear();
        m_SaveProblem.clear();
        // A save got through, so waiting for locks is worthwhile again.
        sqlite3_busy_timeout(m_Db.get(), kBusyTimeoutMs);
        return;
    }
    // Writes the database refuses can never be stored; the others wait.
    if (!MayPassLater(rc)) m_Pending.clear();
    m_SaveProblem = SaveProblemText(rc);
    // Another program holding the lock was waited for once; later saves
    // try without waiting until one gets through.
    if (IsLockedOut(rc)) sqlite3_busy_timeout(m_Db.get(), 0);
}

void SqliteSettingsStore::WriteBatch(const SettingsBatch& batch) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Holds one value per key: a later write replaces an earlier one, whether that came from this
    // batch or was still waiting from a failed save.
    for (const SettingsBatch::Write& write : batch.Writes()) m_Pending[write.key] = write.value;
    Flush();
}

// Like the two methods below, it must not take the mutex itself: WriteBatch locks it, and a
// std::mutex cannot be locked twice by one thread.
void SqliteSettingsStore::SetInt(const std::string& key, int32_t value) {
    SettingsBatch batch;
    batch.SetInt(key, value);
    WriteBatch(batch);
}

void SqliteSettingsStore::SetString(const std::string& key, const std::string& value) {
    SettingsBatch batch;
    batch.SetString(key, value);
    WriteBatch(batch);
}

void SqliteSettingsStore::DeleteKey(const std::string& key) {
    SettingsBatch batch;
    batch.DeleteKey(key);
    WriteBatch(batch);
}

std::string SqliteSettingsStore::SaveProblem() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_SaveProblem;
}

void SqliteSettingsStore::RetrySave() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    Flush();
}

int32_t SqliteSettingsStore::GetInt(const std::string& key, int32_t defaultValue) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    sqlite3_stmt* stmt = m_Select.get();
    // Declared after the lock, so the shared statement is reset before the mutex is released.
    StatementScope scope(stmt);
    if (!BindText(stmt, 1, key)) return defaultValue;
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) ReadFailed(key);
        return defaultValue;
    }
    // A key that holds a string has NULL in this column and gives the default; the value is not
    // converted.
    if (sqlite3_column_type(stmt, 0) != SQLITE_INTEGER) return defaultValue;
    sqlite3_int64 value = sqlite3_column_int64(stmt, 0);
    // The column stores 64 bits and another program may have written it. A value such as
    // 3000000000 gives the default rather than a truncated number.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        return defaultValue;
    }
    return static_cast<int32_t>(value);
}

std::string SqliteSettingsStore::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    sqlite3_stmt* stmt = m_Select.get();
    StatementScope scope(stmt);
    if (!BindText(stmt, 1, key)) return defaultValue;
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) ReadFailed(key);
        return defaultValue;
    }
    // A key that holds a number gives the default, while a stored empty string is returned as
    // such.
    if (sqlite3_column_type(stmt, 1) != SQLITE_TEXT) return defaultValue;
    return ColumnText(stmt, 1);
}

bool SqliteSettingsStore::HasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    sqlite3_stmt* stmt = m_Select.get();
    StatementScope scope(stmt);
    if (!BindText(stmt, 1, key)) return false;
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReadFailed(key);
    // True for either kind of value. A failed read is reported but looks like a missing key to the
    // caller.
    return rc == SQLITE_ROW;
}

bool SqliteSettingsStore::IntegrityCheck() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string message;
    // Slower than the quick check in Open, as it also compares the indexes with the table.
    std::optional<std::string> result = PragmaText(m_Db.get(), "PRAGMA integrity_check(3)", &message);
    // False means damage or a check that could not run; only the second case sets the last error.
    if (!result) {
        m_LastError = "integrity check failed: " + message;
        return false;
    }
    return *result == "ok";
}

// Returns a copy made under the lock. A successful save does not clear the text, so it may
// describe an older failure; SaveProblem tells the current state of saving.
std::string SqliteSettingsStore::LastError() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LastError;
}

}  // namespace hexpop
