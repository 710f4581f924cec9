// The store for several server processes: PostgreSQL through libpqxx. Each
// call is one statement (one round trip, atomic on its own) on a pooled
// connection; the server processes keep no state of their own beyond
// caches, and a trigger notifies every process of leaderboard changes.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "PgLeaderboardWatch.h"
#include "PgPool.h"
#include "Storage.h"

namespace hexpop::server {

class PostgresStorage : public Storage {
public:
    PostgresStorage(const std::string& uri, int connections);
    ~PostgresStorage() override;

    const char* Kind() const override { return "postgresql"; }
    void Ping() override;

    std::optional<StoredValue> GetProfile(const std::string& uid) override;
    bool PutProfile(const std::string& uid, const StoredValue& value, int level,
                    const WriteCondition& condition) override;
    void ForEachProfile(const std::function<void(const std::string&, const std::string&)>& visit) override;

    bool SubmitLevel(const std::string& uid, const std::string& name, int level, int64_t now) override;
    std::vector<LeaderboardRow> TopLevels(int limit) override;
    std::optional<LeaderboardRow> FindLeaderboardRow(const std::string& uid) override;
    bool WatchLeaderboard(std::function<void()> changed) override;
    bool LeaderboardWatchLive() const override;

    bool CreateAccount(const Account& account) override;
    std::optional<Account> FindAccountByName(const std::string& name) override;
    std::optional<Account> FindAccount(const std::string& uid) override;
    bool CreateDevice(const Device& device) override;
    std::optional<Device> FindDevice(const std::string& deviceId) override;
    void AddToken(const std::string& digest, const TokenGrant& grant) override;
    std::optional<TokenGrant> FindToken(const std::string& digest) override;
    void RemoveToken(const std::string& digest) override;
    int64_t RemoveExpiredTokens(int64_t now) override;

    void PutPicture(const std::string& uid, const StoredValue& png) override;
    std::optional<StoredValue> GetPicture(const std::string& uid) override;

    void SetConfig(const std::string& key, const std::string& value) override;
    std::vector<std::pair<std::string, std::string>> ConfigValues() override;

    int AddEvents(const std::string& uid, const std::vector<Event>& events, int64_t now) override;
    int64_t CountEvents() override;
    std::vector<StoredEvent> LatestEvents(int count) override;

private:
    // Runs one prepared statement outside any explicit transaction.
    template <class... Args>
    pqxx::result Exec(const char* statement, Args&&... args) {
        return m_Pool.Run([&](pqxx::connection& connection) {
            pqxx::nontransaction tx(connection);
            return tx.exec_prepared(statement, std::forward<Args>(args)...);
        });
    }
    void CreateSchema();

    PgPool m_Pool;
    std::mutex m_WatchMutex;
    std::unique_ptr<PgLeaderboardWatch> m_Watch;
};

}  // namespace hexpop::server
