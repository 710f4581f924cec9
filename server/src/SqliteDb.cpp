/*
 * Wraps one SQLite connection and turns its error codes into StorageError. Prepare keeps one
 * compiled statement per SQL text and lends it out as a SqliteStatement, which is bound, stepped,
 * read and then reset when it goes. Two handles for the same SQL share that statement, so they
 * must not be in use together, and no handle may outlive its SqliteDb.
 */
#include "SqliteDb.h"

#include <sqlite3.h>

#include "ServerError.h"

namespace hexpop::server {

namespace {

[[noreturn]] void Fail(sqlite3* db, const char* what) {
    // sqlite3_errmsg describes the connection's latest call, so Fail has to come straight after
    // the one that failed.
    throw StorageError(std::string("SQLite ") + what + ": " + (db ? sqlite3_errmsg(db) : "cannot open"));
}

}  // namespace

SqliteStatement& SqliteStatement::Bind(std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go before the
    // statement runs.
    if (sqlite3_bind_text(m_Stmt, m_Next++, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        Fail(m_Db, "bind");
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int64_t value) {
    if (sqlite3_bind_int64(m_Stmt, m_Next++, value) != SQLITE_OK) Fail(m_Db, "bind");
    return *this;
}

SqliteStatement& SqliteStatement::BindBlob(std::string_view bytes) {
    if (sqlite3_bind_blob(m_Stmt, m_Next++, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        Fail(m_Db, "bind");
    }
    return *this;
}

bool SqliteStatement::Step() {
    const int rc = sqlite3_step(m_Stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(m_Db, "step");
}

void SqliteStatement::Run() {
    while (Step()) {}
}

// Columns count from 0, while bound parameters count from 1.
int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(m_Stmt, column); }

std::string SqliteStatement::Text(int column) const {
    // Reading the bytes with their size keeps any NUL inside the text. A NULL column comes back as
    // an empty string; IsNull tells the two apart.
    const void* data = sqlite3_column_blob(m_Stmt, column);
    const int size = sqlite3_column_bytes(m_Stmt, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(m_Stmt, column) == SQLITE_NULL; }

void SqliteStatement::Reset() {
    // The result is ignored because it repeats the error of the last step, which Step has already
    // thrown.
    sqlite3_reset(m_Stmt);
    // A reset alone keeps the old bindings, which the next user of the cached statement would
    // inherit.
    sqlite3_clear_bindings(m_Stmt);
    m_Next = 1;
}

SqliteDb::SqliteDb(const std::string& path, bool create) {
    // NOMUTEX turns off SQLite's own locking of the connection, so the one-thread-at-a-time rule
    // is up to the caller.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &m_Db, flags, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle to close, and the message belongs to it, so it is
        // copied first. The destructor does not run when a constructor throws.
        const std::string message = m_Db ? sqlite3_errmsg(m_Db) : "cannot open";
        sqlite3_close(m_Db);
        m_Db = nullptr;
        throw StorageError("SQLite open " + path + ": " + message);
    }
    sqlite3_busy_timeout(m_Db, 5000);
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=FULL");
    Exec("PRAGMA foreign_keys=ON");
}

SqliteDb::~SqliteDb() {
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    for (auto& [sql, stmt] : m_Statements) sqlite3_finalize(stmt);
    sqlite3_close(m_Db);
}

void SqliteDb::Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_Db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StorageError("SQLite: " + message);
    }
}

SqliteStatement SqliteDb::Prepare(const std::string& sql) {
    auto it = m_Statements.find(sql);
    if (it == m_Statements.end()) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_Db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) Fail(m_Db, "prepare");
        it = m_Statements.emplace(sql, stmt).first;
    }
    return SqliteStatement(m_Db, it->second);
}

// Counts the rows of the latest completed INSERT, UPDATE or DELETE, so read it before the next
// write.
int64_t SqliteDb::Changes() const { return sqlite3_changes(m_Db); }

}  // namespace hexpop::server
