// A SQLite connection with cached prepared statements. Every failure throws
// StorageError. One SqliteDb is used by one thread at a time.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace hexpop::server {

// A prepared statement in use; it is reset when the handle goes, so no
// half-read query keeps a read transaction (and an old snapshot) open.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, sqlite3_stmt* stmt) : m_Db(db), m_Stmt(stmt) {}
    ~SqliteStatement() { Reset(); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Binds parameters 1, 2, … in order.
    SqliteStatement& Bind(std::string_view text);
    SqliteStatement& Bind(int64_t value);
    SqliteStatement& BindBlob(std::string_view bytes);

    // Steps once: true while a row is there.
    bool Step();
    // Steps to the end, for writes.
    void Run();

    int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

    void Reset();

private:
    sqlite3* m_Db;
    sqlite3_stmt* m_Stmt;
    int m_Next = 1;
};

class SqliteDb {
public:
    // Opens (creating when `create`) the file, in WAL mode with full syncs
    // and a busy timeout for operator commands that write beside a server.
    SqliteDb(const std::string& path, bool create);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    void Exec(const std::string& sql);
    // The statement for `sql`, prepared once per connection.
    SqliteStatement Prepare(const std::string& sql);
    int64_t Changes() const;

private:
    sqlite3* m_Db = nullptr;
    std::map<std::string, sqlite3_stmt*> m_Statements;
};

}  // namespace hexpop::server
