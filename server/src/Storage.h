// What the server keeps, behind one interface with two stores: SQLite on one
// machine, PostgreSQL for several server processes. Every call either does
// all it says or throws StorageError (the request then gets 503); a call
// that returns has made its writes durable. Stores are safe to call from any
// number of threads at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hexpop::server {

struct StoredValue {
    std::string m_Text;  // compact JSON (or, for pictures, the PNG bytes)
    std::string m_Tag;   // ETag of m_Text
};

// A condition on a write: none, "the stored tag is m_Tag" (If-Match), or
// "nothing is stored yet" (If-None-Match: *).
struct WriteCondition {
    enum class Kind { Always, IfTag, IfAbsent };
    Kind m_Kind = Kind::Always;
    std::string m_Tag;
};

struct LeaderboardRow {
    std::string m_Uid;
    std::string m_Name;
    int m_Level = 0;
    int64_t m_ReachedAt = 0;  // server time the level was first reached, µs
};

struct Account {
    std::string m_Uid;
    std::string m_Name;
    std::string m_PasswordHash;
};

struct Device {
    std::string m_DeviceId;
    std::string m_Uid;
    std::string m_SecretDigest;
};

struct TokenGrant {
    std::string m_Uid;
    int64_t m_ExpiresAt = 0;
};

struct Event {
    std::string m_EventId;  // the client's id; one event per uid and id
    std::string m_Name;
    int64_t m_ClientTime = 0;
    std::string m_Params;  // compact JSON object
};

struct StoredEvent {
    std::string m_Uid;
    Event m_Event;
    int64_t m_ReceivedAt = 0;
};

class Storage {
public:
    virtual ~Storage() = default;

    virtual const char* Kind() const = 0;
    // Throws StorageError when the store cannot be reached.
    virtual void Ping() = 0;

    // Profiles. `level` is the profile's m_CurrentLevel, kept beside it for
    // the leaderboard check. False: the condition did not hold, nothing
    // was written.
    virtual std::optional<StoredValue> GetProfile(const std::string& uid) = 0;
    virtual bool PutProfile(const std::string& uid, const StoredValue& value, int level,
                            const WriteCondition& condition) = 0;
    virtual void ForEachProfile(const std::function<void(const std::string& uid, const std::string& text)>& visit) = 0;

    // Leaderboard: one row per uid. SubmitLevel atomically checks `level`
    // against the uid's stored profile level (a missing profile counts as
    // level 1) and keeps the best level; a higher level restamps m_ReachedAt
    // with `now`. False: the level is above the profile's, nothing changed.
    virtual bool SubmitLevel(const std::string& uid, const std::string& name, int level, int64_t now) = 0;
    // Best first; equal levels by who reached them first.
    virtual std::vector<LeaderboardRow> TopLevels(int limit) = 0;
    virtual std::optional<LeaderboardRow> FindLeaderboardRow(const std::string& uid) = 0;
    // Calls `changed` (from any thread) whenever another process may have
    // changed the leaderboard (an empty function stops the calls). Returns
    // false when the store cannot tell; readers must then not trust a cache,
    // nor while LeaderboardWatchLive() is false.
    virtual bool WatchLeaderboard(std::function<void()> changed) = 0;
    virtual bool LeaderboardWatchLive() const = 0;

    // Accounts, devices and tokens. Create* return false when the name or
    // device id is taken.
    virtual bool CreateAccount(const Account& account) = 0;
    virtual std::optional<Account> FindAccountByName(const std::string& name) = 0;
    virtual std::optional<Account> FindAccount(const std::string& uid) = 0;
    virtual bool CreateDevice(const Device& device) = 0;
    virtual std::optional<Device> FindDevice(const std::string& deviceId) = 0;
    virtual void AddToken(const std::string& digest, const TokenGrant& grant) = 0;
    virtual std::optional<TokenGrant> FindToken(const std::string& digest) = 0;
    virtual void RemoveToken(const std::string& digest) = 0;
    virtual int64_t RemoveExpiredTokens(int64_t now) = 0;

    // Avatars (PNG bytes).
    virtual void PutPicture(const std::string& uid, const StoredValue& png) = 0;
    virtual std::optional<StoredValue> GetPicture(const std::string& uid) = 0;

    // Remote configuration: key → compact JSON value.
    virtual void SetConfig(const std::string& key, const std::string& value) = 0;
    virtual std::vector<std::pair<std::string, std::string>> ConfigValues() = 0;

    // Analytics. Returns how many events were new (a resent event is kept once).
    virtual int AddEvents(const std::string& uid, const std::vector<Event>& events, int64_t now) = 0;
    virtual int64_t CountEvents() = 0;
    // The newest `count` events, oldest first.
    virtual std::vector<StoredEvent> LatestEvents(int count) = 0;
};

// Opens the store a --database value names: "postgresql://…" or
// "postgres://…" is PostgreSQL (libpq's connection URI; the password belongs
// in PGPASSWORD or ~/.pgpass), anything else a SQLite file path.
// `connections` bounds PostgreSQL connections and SQLite readers.
std::unique_ptr<Storage> OpenStorage(const std::string& database, int connections);

// The --database value with any password replaced by "***", for messages.
std::string RedactDatabase(const std::string& database);

}  // namespace hexpop::server
