/*
 * Implements the store's calls as SQL statements. The constructor creates the schema first; the
 * pool then prepares `kStatements` on each connection it opens, and Exec runs one of them by name
 * with its arguments bound in the order $1, $2 and so on. Conditions such as "only if absent" are
 * part of the SQL, so concurrent processes are decided by the database, and the methods read the
 * outcome from the number of affected rows. Failures inside the pool's Run arrive as StorageError.
 */
#include "PostgresStorage.h"

#include <algorithm>

#include <sodium.h>

namespace hexpop::server {

namespace {

// The advisory lock makes processes that start together run this one after the other, and it is
// released when the transaction ends. `leaderboard_order` supplies `seq`, which ranks players on
// the same level by who got there first. PostgreSQL delivers the triggers' notifications at
// commit, on a channel whose name must equal PgLeaderboardWatch::kChannel. The update trigger has
// a WHEN clause so that a submission changing neither level nor name wakes nobody.
const char* const kSchema = R"sql(
SELECT pg_advisory_xact_lock(7427730);
CREATE TABLE IF NOT EXISTS profiles (uid TEXT PRIMARY KEY, body TEXT NOT NULL, tag TEXT NOT NULL,
  level INTEGER NOT NULL, updated_at TIMESTAMPTZ NOT NULL DEFAULT now());
CREATE SEQUENCE IF NOT EXISTS leaderboard_order;
CREATE TABLE IF NOT EXISTS leaderboard (uid TEXT PRIMARY KEY, name TEXT NOT NULL, level INTEGER NOT NULL,
  reached_at BIGINT NOT NULL, seq BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS leaderboard_rank ON leaderboard (level DESC, seq);
CREATE TABLE IF NOT EXISTS accounts (uid TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS devices (device_id TEXT PRIMARY KEY, uid TEXT NOT NULL UNIQUE, secret_digest TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS tokens (digest TEXT PRIMARY KEY, uid TEXT NOT NULL, expires_at BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS tokens_expiry ON tokens (expires_at);
CREATE TABLE IF NOT EXISTS pictures (uid TEXT PRIMARY KEY, png BYTEA NOT NULL, tag TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS config (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS events (seq BIGSERIAL PRIMARY KEY, uid TEXT NOT NULL, event_id TEXT NOT NULL,
  name TEXT NOT NULL, client_time BIGINT NOT NULL, params TEXT NOT NULL, received_at BIGINT NOT NULL,
  UNIQUE (uid, event_id));
CREATE OR REPLACE FUNCTION hexpop_leaderboard_changed() RETURNS trigger LANGUAGE plpgsql AS
  $$ BEGIN PERFORM pg_notify('hexpop_leaderboard', ''); RETURN NULL; END $$;
CREATE OR REPLACE TRIGGER leaderboard_inserted AFTER INSERT OR DELETE ON leaderboard
  FOR EACH ROW EXECUTE FUNCTION hexpop_leaderboard_changed();
CREATE OR REPLACE TRIGGER leaderboard_updated AFTER UPDATE ON leaderboard FOR EACH ROW
  WHEN (OLD.level IS DISTINCT FROM NEW.level OR OLD.name IS DISTINCT FROM NEW.name)
  EXECUTE FUNCTION hexpop_leaderboard_changed();
)sql";

struct Statement {
    const char* m_Name;
    const char* m_Sql;
};

// In submit_level the WHERE clause admits a level only up to that of the stored profile, or 1
// without a profile; otherwise no row is written. With a row at level 7, submitting 5 updates the
// name but keeps level, time and `seq`. Submitting 9 stores 9 with a new time and `seq`, which
// ranks the player behind those already on 9. Sequence numbers may have gaps, since only their
// order counts. replace_profile writes only while the stored tag still equals $5.
const Statement kStatements[] = {
    {"ping", "SELECT 1"},
    {"get_profile", "SELECT body, tag FROM profiles WHERE uid = $1"},
    {"put_profile",
     "INSERT INTO profiles (uid, body, tag, level) VALUES ($1, $2, $3, $4) ON CONFLICT (uid) DO UPDATE SET "
     "body = EXCLUDED.body, tag = EXCLUDED.tag, level = EXCLUDED.level, updated_at = now()"},
    {"create_profile", "INSERT INTO profiles (uid, body, tag, level) VALUES ($1, $2, $3, $4) ON CONFLICT DO NOTHING"},
    {"replace_profile",
     "UPDATE profiles SET body = $2, tag = $3, level = $4, updated_at = now() WHERE uid = $1 AND tag = $5"},
    {"all_profiles", "SELECT uid, body FROM profiles ORDER BY uid"},
    {"submit_level",
     "INSERT INTO leaderboard (uid, name, level, reached_at, seq) "
     "SELECT $1::text, $2::text, $3::integer, (extract(epoch FROM clock_timestamp()) * 1000000)::bigint, "
     "nextval('leaderboard_order') WHERE $3::integer <= COALESCE((SELECT level FROM profiles WHERE uid = $1), 1) "
     "ON CONFLICT (uid) DO UPDATE SET name = EXCLUDED.name, "
     "reached_at = CASE WHEN EXCLUDED.level > leaderboard.level THEN EXCLUDED.reached_at ELSE leaderboard.reached_at "
     "END, "
     "seq = CASE WHEN EXCLUDED.level > leaderboard.level THEN EXCLUDED.seq ELSE leaderboard.seq END, "
     "level = GREATEST(leaderboard.level, EXCLUDED.level)"},
    {"top_levels", "SELECT uid, name, level, reached_at FROM leaderboard ORDER BY level DESC, seq LIMIT $1"},
    {"find_row", "SELECT uid, name, level, reached_at FROM leaderboard WHERE uid = $1"},
    {"create_account", "INSERT INTO accounts (uid, name, password_hash) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING"},
    {"account_by_name", "SELECT uid, name, password_hash FROM accounts WHERE name = $1"},
    {"account_by_uid", "SELECT uid, name, password_hash FROM accounts WHERE uid = $1"},
    {"create_device", "INSERT INTO devices (device_id, uid, secret_digest) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING"},
    {"find_device", "SELECT device_id, uid, secret_digest FROM devices WHERE device_id = $1"},
    {"add_token", "INSERT INTO tokens (digest, uid, expires_at) VALUES ($1, $2, $3)"},
    {"find_token", "SELECT uid, expires_at FROM tokens WHERE digest = $1"},
    {"remove_token", "DELETE FROM tokens WHERE digest = $1"},
    {"remove_expired", "DELETE FROM tokens WHERE expires_at <= $1"},
    {"put_picture",
     "INSERT INTO pictures (uid, png, tag) VALUES ($1, decode($2, 'hex'), $3) "
     "ON CONFLICT (uid) DO UPDATE SET png = EXCLUDED.png, tag = EXCLUDED.tag"},
    {"get_picture", "SELECT encode(png, 'hex'), tag FROM pictures WHERE uid = $1"},
    {"set_config",
     "INSERT INTO config (key, value) VALUES ($1, $2) ON CONFLICT (key) DO UPDATE SET value = EXCLUDED.value"},
    {"config", "SELECT key, value FROM config ORDER BY key"},
    {"count_events", "SELECT COUNT(*) FROM events"},
    {"latest_events",
     "SELECT uid, event_id, name, client_time, params, received_at FROM events ORDER BY seq DESC LIMIT $1"},
};

// Prepared statements belong to a single connection, so the pool runs this for each one it opens.
// A connection taken straight from PgPool::Open() does not have them.
void Prepare(pqxx::connection& connection) {
    for (const Statement& statement : kStatements) connection.prepare(statement.m_Name, statement.m_Sql);
}

// Reads columns by position: top_levels and find_row must both keep the order uid, name, level,
// reached_at.
LeaderboardRow ReadRow(const pqxx::row& row) {
    return LeaderboardRow{row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<int>(), row[3].as<int64_t>()};
}

// Both account queries look up a unique column, so there is at most one row. Their column order
// must match the fields of Account.
std::optional<Account> ReadAccount(const pqxx::result& result) {
    if (result.empty()) return std::nullopt;
    const pqxx::row row = result[0];
    return Account{row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<std::string>()};
}

std::string ToHex(const std::string& bytes) {
    // sodium_bin2hex also writes a terminating zero, hence the extra byte, which is removed again
    // below: 2 bytes need a buffer of 5 and give 4 digits.
    std::string hex(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    hex.pop_back();
    return hex;
}

std::string FromHex(const std::string& hex) {
    // Two digits make one byte; `length` receives the number of bytes decoded, and the string is
    // cut to it.
    std::string bytes(hex.size() / 2, '\0');
    size_t length = 0;
    sodium_hex2bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), hex.data(), hex.size(), nullptr,
                   &length, nullptr);
    bytes.resize(length);
    return bytes;
}

// One multi-row INSERT for a batch: parameters $1… six per event.
std::string EventInsertSql(size_t count) {
    // Only numbered placeholders go into the text, and the values are bound separately. The second
    // event (i = 1) gets $7 to $12. `count` must be at least 1, or VALUES would be left empty, and
    // PostgreSQL's limit of 65535 parameters allows at most 10922 events in one statement.
    std::string sql = "INSERT INTO events (uid, event_id, name, client_time, params, received_at) VALUES ";
    for (size_t i = 0; i < count; ++i) {
        const size_t p = i * 6;
        sql += (i ? ", (" : "(");
        for (size_t k = 1; k <= 6; ++k) {
            sql.push_back('$');
            sql.append(std::to_string(p + k)).append(k < 6 ? ", " : ")");
        }
    }
    return sql + " ON CONFLICT DO NOTHING";
}

}  // namespace

// Constructing the pool opens no connection yet. That matters because Prepare needs the tables to
// exist, and CreateSchema makes them before the first loan.
PostgresStorage::PostgresStorage(const std::string& uri, int connections) : m_Pool(uri, connections, Prepare) {
    CreateSchema();
}

// Members are destroyed in reverse order, so `m_Watch` joins its thread before the pool it refers
// to goes away.
PostgresStorage::~PostgresStorage() = default;

void PostgresStorage::CreateSchema() {
    // Opened outside the pool to bypass Prepare, which would fail on an empty database. This also
    // bypasses Run, so the error is converted here.
    auto connection = m_Pool.Open();
    try {
        // One transaction covers the whole schema: if a statement fails, `tx` is destroyed without
        // a commit and everything is rolled back.
        pqxx::work tx(*connection);
        tx.exec(kSchema);
        tx.commit();
    } catch (const pqxx::failure& e) {
        throw StorageError(std::string("PostgreSQL schema: ") + e.what());
    }
}

// Success means only that a connection could be had and answered; otherwise this throws
// StorageError.
void PostgresStorage::Ping() { Exec("ping"); }

std::optional<StoredValue> PostgresStorage::GetProfile(const std::string& uid) {
    const pqxx::result result = Exec("get_profile", uid);
    if (result.empty()) return std::nullopt;
    return StoredValue{result[0][0].as<std::string>(), result[0][1].as<std::string>()};
}

bool PostgresStorage::PutProfile(const std::string& uid, const StoredValue& value, int level,
                                 const WriteCondition& condition) {
    // For the two conditional kinds, one affected row means the write took place. IfAbsent returns
    // false when a profile exists; IfTag returns false when the tag differs or there is no profile
    // at all.
    switch (condition.m_Kind) {
        case WriteCondition::Kind::Always: Exec("put_profile", uid, value.m_Text, value.m_Tag, level); return true;
        case WriteCondition::Kind::IfAbsent:
            return Exec("create_profile", uid, value.m_Text, value.m_Tag, level).affected_rows() == 1;
        case WriteCondition::Kind::IfTag:
            return Exec("replace_profile", uid, value.m_Text, value.m_Tag, level, condition.m_Tag).affected_rows() == 1;
    }
    return false;
}

void PostgresStorage::ForEachProfile(const std::function<void(const std::string&, const std::string&)>& visit) {
    // The full result is in memory and the connection is back in the pool before the first visit,
    // so `visit` may itself call the store without holding a second connection.
    for (const pqxx::row& row : Exec("all_profiles")) visit(row[0].as<std::string>(), row[1].as<std::string>());
}

// The time argument is ignored: the statement takes the database's clock, so differing clocks of
// the server processes do not matter. False means the level was above the one in the stored
// profile.
bool PostgresStorage::SubmitLevel(const std::string& uid, const std::string& name, int level, int64_t) {
    return Exec("submit_level", uid, name, level).affected_rows() == 1;
}

std::vector<LeaderboardRow> PostgresStorage::TopLevels(int limit) {
    std::vector<LeaderboardRow> rows;
    for (const pqxx::row& row : Exec("top_levels", limit)) rows.push_back(ReadRow(row));
    return rows;
}

std::optional<LeaderboardRow> PostgresStorage::FindLeaderboardRow(const std::string& uid) {
    const pqxx::result result = Exec("find_row", uid);
    if (result.empty()) return std::nullopt;
    return ReadRow(result[0]);
}

// Replaces the current watch, or just ends it when `changed` is empty. The reset joins the old
// thread first, so the old callback has finished before a new one can start. For the same reason
// this must not be called from within the callback, where the thread would have to join itself.
bool PostgresStorage::WatchLeaderboard(std::function<void()> changed) {
    std::lock_guard lock(m_WatchMutex);
    m_Watch.reset();
    if (changed) m_Watch = std::make_unique<PgLeaderboardWatch>(m_Pool, std::move(changed));
    return true;
}

bool PostgresStorage::LeaderboardWatchLive() const { return m_Watch && m_Watch->Live(); }

// False when the uid or the name is already taken; the result does not say which.
bool PostgresStorage::CreateAccount(const Account& account) {
    return Exec("create_account", account.m_Uid, account.m_Name, account.m_PasswordHash).affected_rows() == 1;
}

std::optional<Account> PostgresStorage::FindAccountByName(const std::string& name) {
    return ReadAccount(Exec("account_by_name", name));
}

std::optional<Account> PostgresStorage::FindAccount(const std::string& uid) {
    return ReadAccount(Exec("account_by_uid", uid));
}

// Also false when the uid already has another device, since both columns are unique.
bool PostgresStorage::CreateDevice(const Device& device) {
    return Exec("create_device", device.m_DeviceId, device.m_Uid, device.m_SecretDigest).affected_rows() == 1;
}

std::optional<Device> PostgresStorage::FindDevice(const std::string& deviceId) {
    const pqxx::result result = Exec("find_device", deviceId);
    if (result.empty()) return std::nullopt;
    return Device{result[0][0].as<std::string>(), result[0][1].as<std::string>(), result[0][2].as<std::string>()};
}

void PostgresStorage::AddToken(const std::string& digest, const TokenGrant& grant) {
    // This insert has no ON CONFLICT clause, so a digest that is already stored raises
    // StorageError.
    Exec("add_token", digest, grant.m_Uid, grant.m_ExpiresAt);
}

// The expiry is not compared here: a token past its time is still returned until it is removed,
// with `m_ExpiresAt` for the caller to compare.
std::optional<TokenGrant> PostgresStorage::FindToken(const std::string& digest) {
    const pqxx::result result = Exec("find_token", digest);
    if (result.empty()) return std::nullopt;
    return TokenGrant{result[0][0].as<std::string>(), result[0][1].as<int64_t>()};
}

// Removing an unknown digest changes nothing and is no error.
void PostgresStorage::RemoveToken(const std::string& digest) { Exec("remove_token", digest); }

// A token that expires exactly at `now` is removed too. Returns how many were deleted.
int64_t PostgresStorage::RemoveExpiredTokens(int64_t now) {
    return static_cast<int64_t>(Exec("remove_expired", now).affected_rows());
}

void PostgresStorage::PutPicture(const std::string& uid, const StoredValue& png) {
    // The picture travels as hex text, because its raw bytes may include zeros; the statement
    // decodes it to BYTEA, and GetPicture reverses both steps.
    Exec("put_picture", uid, ToHex(png.m_Text), png.m_Tag);
}

std::optional<StoredValue> PostgresStorage::GetPicture(const std::string& uid) {
    const pqxx::result result = Exec("get_picture", uid);
    if (result.empty()) return std::nullopt;
    return StoredValue{FromHex(result[0][0].as<std::string>()), result[0][1].as<std::string>()};
}

void PostgresStorage::SetConfig(const std::string& key, const std::string& value) { Exec("set_config", key, value); }

std::vector<std::pair<std::string, std::string>> PostgresStorage::ConfigValues() {
    std::vector<std::pair<std::string, std::string>> values;
    for (const pqxx::row& row : Exec("config")) values.emplace_back(row[0].as<std::string>(), row[1].as<std::string>());
    return values;
}

// Returns how many events were new. One whose uid and event id are already stored, or appear
// earlier in the batch, is skipped: three events with one stored before give 2.
int PostgresStorage::AddEvents(const std::string& uid, const std::vector<Event>& events, int64_t now) {
    if (events.empty()) return 0;
    std::vector<std::string> params;
    params.reserve(events.size() * 6);
    for (const Event& event : events) {
        // The six values must follow the column order in EventInsertSql; `uid` and `now` are
        // repeated for each event.
        params.insert(params.end(), {uid, event.m_EventId, event.m_Name, std::to_string(event.m_ClientTime),
                                     event.m_Params, std::to_string(now)});
    }
    const std::string sql = EventInsertSql(events.size());
    return m_Pool.Run([&](pqxx::connection& connection) {
        pqxx::nontransaction tx(connection);
        // The text varies with the batch size, so it is sent directly and not as a prepared
        // statement. As a single statement it stores the batch completely or not at all.
        return static_cast<int>(tx.exec_params(sql, pqxx::prepare::make_dynamic_params(params)).affected_rows());
    });
}

// COUNT(*) yields one row even for an empty table, so the first cell can be read without a check.
int64_t PostgresStorage::CountEvents() { return Exec("count_events")[0][0].as<int64_t>(); }

std::vector<StoredEvent> PostgresStorage::LatestEvents(int count) {
    std::vector<StoredEvent> events;
    for (const pqxx::row& row : Exec("latest_events", count)) {
        events.push_back(StoredEvent{
            row[0].as<std::string>(),
            Event{row[1].as<std::string>(), row[2].as<std::string>(), row[3].as<int64_t>(), row[4].as<std::string>()},
            row[5].as<int64_t>()});
    }
    // The query reads newest first so that LIMIT keeps the latest events; the reversal puts them
    // in order of storage. With seq 8, 9, 10 and a count of 2, it reads 10, 9 and returns 9, 10.
    std::reverse(events.begin(), events.end());
    return events;
}

}  // namespace hexpop::server
