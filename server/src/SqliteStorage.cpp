/*
 * Stores the server's data in SQLite tables through prepared statements. A write is a lambda given
 * to m_Writer->Run, which blocks the caller until the writer thread has committed it or failed. A
 * check that decides a write runs inside the same lambda, so no other write can slip between the
 * two. A read goes through Read, which lends it a connection from m_Readers and takes it back even
 * when the query throws. Results are copied into plain structs before the connection goes back to
 * the pool.
 */
#include "SqliteStorage.h"

#include <algorithm>

namespace hexpop::server {

namespace {

// Runs on every open, so each statement has to tolerate tables that already exist; a column added
// here does not reach a table created earlier. The UNIQUE constraints do real work: the INSERT OR
// IGNORE calls below rely on them to detect taken names, devices and resent events. events.seq is
// an INTEGER PRIMARY KEY that no insert names, so SQLite assigns it.
const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS profiles (uid TEXT PRIMARY KEY, body TEXT NOT NULL, tag TEXT NOT NULL,
  level INTEGER NOT NULL, updated_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS leaderboard (uid TEXT PRIMARY KEY, name TEXT NOT NULL, level INTEGER NOT NULL,
  reached_at INTEGER NOT NULL, seq INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS leaderboard_rank ON leaderboard (level DESC, seq);
CREATE TABLE IF NOT EXISTS accounts (uid TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS devices (device_id TEXT PRIMARY KEY, uid TEXT NOT NULL UNIQUE,
  secret_digest TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS tokens (digest TEXT PRIMARY KEY, uid TEXT NOT NULL, expires_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS tokens_expiry ON tokens (expires_at);
CREATE TABLE IF NOT EXISTS pictures (uid TEXT PRIMARY KEY, png BLOB NOT NULL, tag TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS config (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS events (seq INTEGER PRIMARY KEY, uid TEXT NOT NULL, event_id TEXT NOT NULL,
  name TEXT NOT NULL, client_time INTEGER NOT NULL, params TEXT NOT NULL, received_at INTEGER NOT NULL,
  UNIQUE (uid, event_id));
)sql";

// Must run in the same writer job as the write it guards, or the tag could change in between. A
// missing profile satisfies IfAbsent and fails IfTag, whatever m_Tag holds.
bool ConditionHolds(SqliteDb& db, const std::string& uid, const WriteCondition& condition) {
    if (condition.m_Kind == WriteCondition::Kind::Always) return true;
    auto stmt = db.Prepare("SELECT tag FROM profiles WHERE uid = ?");
    stmt.Bind(uid);
    const bool exists = stmt.Step();
    if (condition.m_Kind == WriteCondition::Kind::IfAbsent) return !exists;
    return exists && stmt.Text(0) == condition.m_Tag;
}

// Reads columns by position, so a query that feeds it has to select uid, name, level, reached_at
// in that order.
LeaderboardRow ReadRow(const SqliteStatement& stmt) {
    return LeaderboardRow{stmt.Text(0), stmt.Text(1), static_cast<int>(stmt.Int(2)), stmt.Int(3)};
}

}  // namespace

SqliteStorage::SqliteStorage(const std::string& path) : m_Path(path) {
    auto db = std::make_unique<SqliteDb>(path, true);
    db->Exec(kSchema);
    // MAX over an empty table is NULL, which COALESCE turns into 0, so a new store starts at 1;
    // with 41 as the highest stored seq, the next is 42.
    auto stmt = db->Prepare("SELECT COALESCE(MAX(seq), 0) FROM leaderboard");
    stmt.Step();
    m_NextSeq = stmt.Int(0) + 1;
    // Starts the writer thread, so it comes last: the schema and m_NextSeq are ready before any
    // job can use them.
    m_Writer = std::make_unique<SqliteWriter>(std::move(db));
}

// Members go in reverse order of declaration: the pooled readers close first, then m_Writer
// finishes its queued jobs and joins its thread.
SqliteStorage::~SqliteStorage() = default;

// Reuses the connection given back last. Opening a new one happens after the lock is released, so
// a slow open does not hold up other readers. If the open throws, Read has not built its guard yet
// and nothing is given back.
std::unique_ptr<SqliteDb> SqliteStorage::Borrow() {
    {
        std::lock_guard lock(m_ReadersMutex);
        if (!m_Readers.empty()) {
            auto db = std::move(m_Readers.back());
            m_Readers.pop_back();
            return db;
        }
    }
    return std::make_unique<SqliteDb>(m_Path, false);
}

// Called from the destructor of Read's guard. Statements local to the work lambda are gone by
// then, so the next borrower gets a connection without a half-read query from this one.
void SqliteStorage::GiveBack(std::unique_ptr<SqliteDb> db) {
    std::lock_guard lock(m_ReadersMutex);
    m_Readers.push_back(std::move(db));
}

// Shows that a reader connection can be had and can run a statement; the writer thread is not
// involved.
void SqliteStorage::Ping() {
    Read([](SqliteDb& db) { db.Prepare("SELECT 1").Step(); });
}

std::optional<StoredValue> SqliteStorage::GetProfile(const std::string& uid) {
    // The return type is spelled out because the lambda returns both std::nullopt and a
    // StoredValue, from which no common type can be deduced.
    return Read([&](SqliteDb& db) -> std::optional<StoredValue> {
        auto stmt = db.Prepare("SELECT body, tag FROM profiles WHERE uid = ?");
        stmt.Bind(uid);
        if (!stmt.Step()) return std::nullopt;
        return StoredValue{stmt.Text(0), stmt.Text(1)};
    });
}

// Checking and writing in one job makes the tag a lock-free guard against lost updates. If two
// callers both send IfTag "a" and the first stores tag "b", the second finds "b" and gets false
// without writing.
bool SqliteStorage::PutProfile(const std::string& uid, const StoredValue& value, int level,
                               const WriteCondition& condition) {
    return m_Writer->Run([&](SqliteDb& db) {
        if (!ConditionHolds(db, uid, condition)) return false;
        // Bind calls follow the order of the question marks. updated_at has none: SQLite fills in
        // its own clock in whole seconds, and the INTEGER column converts the text from strftime
        // to a number.
        db.Prepare(
              "INSERT INTO profiles (uid, body, tag, level, updated_at) VALUES (?, ?, ?, ?, strftime('%s','now')) "
              "ON CONFLICT (uid) DO UPDATE SET body = excluded.body, tag = excluded.tag, level = excluded.level, "
              "updated_at = excluded.updated_at")
            .Bind(uid)
            .Bind(value.m_Text)
            .Bind(value.m_Tag)
            .Bind(int64_t{level})
            .Run();
        return true;
    });
}

// The pool's mutex is not held while visit runs, so visit may read from the store and simply gets
// another connection. The walk is a single SELECT and sees one state of the table throughout. An
// exception from visit ends it.
void SqliteStorage::ForEachProfile(const std::function<void(const std::string&, const std::string&)>& visit) {
    Read([&](SqliteDb& db) {
        auto stmt = db.Prepare("SELECT uid, body FROM profiles ORDER BY uid");
        while (stmt.Step()) visit(stmt.Text(0), stmt.Text(1));
    });
}

bool SqliteStorage::SubmitLevel(const std::string& uid, const std::string& name, int level, int64_t now) {
    return m_Writer->Run([&](SqliteDb& db) {
        auto profile = db.Prepare("SELECT level FROM profiles WHERE uid = ?");
        profile.Bind(uid);
        // Without a profile the limit is 1, so level 1 is accepted and level 2 refused. A refusal
        // also leaves the stored name as it was.
        const int64_t allowed = profile.Step() ? profile.Int(0) : 1;
        if (level > allowed) return false;
        // Bare column names in the update mean the old row, so the order of the assignments does
        // not matter. With level 7 stored, submitting 5 or 7 changes only the name, while 9 also
        // takes the new time and seq. A number from m_NextSeq is used up even when the old seq
        // stays; gaps do no harm because only the order counts.
        db.Prepare(
              "INSERT INTO leaderboard (uid, name, level, reached_at, seq) VALUES (?, ?, ?, ?, ?) "
              "ON CONFLICT (uid) DO UPDATE SET name = excluded.name, "
              "reached_at = CASE WHEN excluded.level > level THEN excluded.reached_at ELSE reached_at END, "
              "seq = CASE WHEN excluded.level > level THEN excluded.seq ELSE seq END, "
              "level = max(level, excluded.level)")
            .Bind(uid)
            .Bind(name)
            .Bind(int64_t{level})
            .Bind(now)
            .Bind(m_NextSeq++)
            .Run();
        return true;
    });
}

std::vector<LeaderboardRow> SqliteStorage::TopLevels(int limit) {
    return Read([&](SqliteDb& db) {
        // The sort order matches the leaderboard_rank index. Among equal levels the lower seq
        // wins, which stays unambiguous even when two rows carry the same reached_at. SQLite takes
        // a negative LIMIT as no limit.
        auto stmt = db.Prepare("SELECT uid, name, level, reached_at FROM leaderboard ORDER BY level DESC, seq LIMIT ?");
        stmt.Bind(int64_t{limit});
        std::vector<LeaderboardRow> rows;
        while (stmt.Step()) rows.push_back(ReadRow(stmt));
        return rows;
    });
}

std::optional<LeaderboardRow> SqliteStorage::FindLeaderboardRow(const std::string& uid) {
    return Read([&](SqliteDb& db) -> std::optional<LeaderboardRow> {
        auto stmt = db.Prepare("SELECT uid, name, level, reached_at FROM leaderboard WHERE uid = ?");
        stmt.Bind(uid);
        if (!stmt.Step()) return std::nullopt;
        return ReadRow(stmt);
    });
}

// The callback is dropped, not stored, so it is never called.
bool SqliteStorage::WatchLeaderboard(std::function<void()>) {
    // Only this process writes the file: its own writers invalidate.
    return true;
}

// A taken uid or name makes the insert a no-op instead of an error, and the change count of 0
// tells the caller. Changes() has to be read in the same job, before another statement replaces
// the count.
bool SqliteStorage::CreateAccount(const Account& account) {
    return m_Writer->Run([&](SqliteDb& db) {
        db.Prepare("INSERT OR IGNORE INTO accounts (uid, name, password_hash) VALUES (?, ?, ?)")
            .Bind(account.m_Uid)
            .Bind(account.m_Name)
            .Bind(account.m_PasswordHash)
            .Run();
        return db.Changes() == 1;
    });
}

// `sql` needs exactly one placeholder and must select uid, name, password_hash in that order. The
// looked-up value is bound, never pasted into the text.
std::optional<Account> SqliteStorage::FindAccountWhere(const char* sql, const std::string& value) {
    return Read([&](SqliteDb& db) -> std::optional<Account> {
        auto stmt = db.Prepare(sql);
        stmt.Bind(value);
        if (!stmt.Step()) return std::nullopt;
        return Account{stmt.Text(0), stmt.Text(1), stmt.Text(2)};
    });
}

// The comparison uses SQLite's default collation, so "Ann" and "ann" are different accounts.
std::optional<Account> SqliteStorage::FindAccountByName(const std::string& name) {
    return FindAccountWhere("SELECT uid, name, password_hash FROM accounts WHERE name = ?", name);
}

std::optional<Account> SqliteStorage::FindAccount(const std::string& uid) {
    return FindAccountWhere("SELECT uid, name, password_hash FROM accounts WHERE uid = ?", uid);
}

// Also returns false when the uid already has a device under another id, because devices.uid is
// UNIQUE.
bool SqliteStorage::CreateDevice(const Device& device) {
    return m_Writer->Run([&](SqliteDb& db) {
        db.Prepare("INSERT OR IGNORE INTO devices (device_id, uid, secret_digest) VALUES (?, ?, ?)")
            .Bind(device.m_DeviceId)
            .Bind(device.m_Uid)
            .Bind(device.m_SecretDigest)
            .Run();
        return db.Changes() == 1;
    });
}

std::optional<Device> SqliteStorage::FindDevice(const std::string& deviceId) {
    return Read([&](SqliteDb& db) -> std::optional<Device> {
        auto stmt = db.Prepare("SELECT device_id, uid, secret_digest FROM devices WHERE device_id = ?");
        stmt.Bind(deviceId);
        if (!stmt.Step()) return std::nullopt;
        return Device{stmt.Text(0), stmt.Text(1), stmt.Text(2)};
    });
}

// A plain INSERT: a digest that is already stored makes the write fail and leaves the existing
// grant alone.
void SqliteStorage::AddToken(const std::string& digest, const TokenGrant& grant) {
    m_Writer->Run([&](SqliteDb& db) {
        db.Prepare("INSERT INTO tokens (digest, uid, expires_at) VALUES (?, ?, ?)")
            .Bind(digest)
            .Bind(grant.m_Uid)
            .Bind(grant.m_ExpiresAt)
            .Run();
    });
}

// Does not look at the expiry: a grant past its time is still returned until RemoveExpiredTokens
// deletes it, so comparing m_ExpiresAt with the clock is up to the caller.
std::optional<TokenGrant> SqliteStorage::FindToken(const std::string& digest) {
    return Read([&](SqliteDb& db) -> std::optional<TokenGrant> {
        auto stmt = db.Prepare("SELECT uid, expires_at FROM tokens WHERE digest = ?");
        stmt.Bind(digest);
        if (!stmt.Step()) return std::nullopt;
        return TokenGrant{stmt.Text(0), stmt.Int(1)};
    });
}

void SqliteStorage::RemoveToken(const std::string& digest) {
    m_Writer->Run([&](SqliteDb& db) { db.Prepare("DELETE FROM tokens WHERE digest = ?").Bind(digest).Run(); });
}

// The bound is inclusive: a token with expires_at 100 goes when `now` is 100. Both must be in the
// same unit.
int64_t SqliteStorage::RemoveExpiredTokens(int64_t now) {
    return m_Writer->Run([&](SqliteDb& db) {
        db.Prepare("DELETE FROM tokens WHERE expires_at <= ?").Bind(now).Run();
        return db.Changes();
    });
}

void SqliteStorage::PutPicture(const std::string& uid, const StoredValue& png) {
    m_Writer->Run([&](SqliteDb& db) {
        // Picture and tag change in one statement, so a reader never sees new bytes with an old
        // tag.
        db.Prepare(
              "INSERT INTO pictures (uid, png, tag) VALUES (?, ?, ?) "
              "ON CONFLICT (uid) DO UPDATE SET png = excluded.png, tag = excluded.tag")
            .Bind(uid)
            .BindBlob(png.m_Text)
            .Bind(png.m_Tag)
            .Run();
    });
}

std::optional<StoredValue> SqliteStorage::GetPicture(const std::string& uid) {
    return Read([&](SqliteDb& db) -> std::optional<StoredValue> {
        auto stmt = db.Prepare("SELECT png, tag FROM pictures WHERE uid = ?");
        stmt.Bind(uid);
        if (!stmt.Step()) return std::nullopt;
        return StoredValue{stmt.Text(0), stmt.Text(1)};
    });
}

void SqliteStorage::SetConfig(const std::string& key, const std::string& value) {
    m_Writer->Run([&](SqliteDb& db) {
        db.Prepare(
              "INSERT INTO config (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value")
            .Bind(key)
            .Bind(value)
            .Run();
    });
}

std::vector<std::pair<std::string, std::string>> SqliteStorage::ConfigValues() {
    return Read([](SqliteDb& db) {
        auto stmt = db.Prepare("SELECT key, value FROM config ORDER BY key");
        std::vector<std::pair<std::string, std::string>> values;
        while (stmt.Step()) values.emplace_back(stmt.Text(0), stmt.Text(1));
        return values;
    });
}

// The list is one job, so a failure part way keeps none of it. An event whose uid and id are
// already stored is skipped, also when it appears twice in the same list: three events with one
// resent give 2.
int SqliteStorage::AddEvents(const std::string& uid, const std::vector<Event>& events, int64_t now) {
    return m_Writer->Run([&](SqliteDb& db) {
        int added = 0;
        for (const Event& event : events) {
            db.Prepare(
                  "INSERT OR IGNORE INTO events (uid, event_id, name, client_time, params, received_at) "
                  "VALUES (?, ?, ?, ?, ?, ?)")
                .Bind(uid)
                .Bind(event.m_EventId)
                .Bind(event.m_Name)
                .Bind(event.m_ClientTime)
                .Bind(event.m_Params)
                .Bind(now)
                .Run();
            // Changes() covers only the latest insert, so it is added up inside the loop.
            added += static_cast<int>(db.Changes());
        }
        return added;
    });
}

int64_t SqliteStorage::CountEvents() {
    return Read([](SqliteDb& db) {
        auto stmt = db.Prepare("SELECT COUNT(*) FROM events");
        // COUNT(*) yields one row even for an empty table, so the result of Step needs no check.
        stmt.Step();
        return stmt.Int(0);
    });
}

std::vector<StoredEvent> SqliteStorage::LatestEvents(int count) {
    return Read([&](SqliteDb& db) {
        auto stmt = db.Prepare(
            "SELECT uid, event_id, name, client_time, params, received_at FROM events ORDER BY seq DESC LIMIT ?");
        stmt.Bind(int64_t{count});
        std::vector<StoredEvent> events;
        while (stmt.Step()) {
            events.push_back(
                StoredEvent{stmt.Text(0), Event{stmt.Text(1), stmt.Text(2), stmt.Int(3), stmt.Text(4)}, stmt.Int(5)});
        }
        // The query has to run newest first for LIMIT to keep the right rows. With seq 1 to 5 and
        // a count of 2 it reads 5, 4, and the reversal returns 4, 5.
        std::reverse(events.begin(), events.end());
        return events;
    });
}

}  // namespace hexpop::server
