// The embedded store: one SQLite file in WAL mode with full syncs. Reads run
// on a pool of reader connections, side by side; writes go through the one
// writer thread and its group commit. One server process per file (the
// leaderboard cache trusts that no other process changes the file).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "SqliteDb.h"
#include "SqliteWriter.h"
#include "Storage.h"

namespace hexpop::server {

class SqliteStorage : public Storage {
public:
    explicit SqliteStorage(const std::string& path);
    ~SqliteStorage() override;

    const char* Kind() const override { return "sqlite"; }
    void Ping() override;

    std::optional<StoredValue> GetProfile(const std::string& uid) override;
    bool PutProfile(const std::string& uid, const StoredValue& value, int level,
                    const WriteCondition& condition) override;
    void ForEachProfile(const std::function<void(const std::string&, const std::string&)>& visit) override;

    bool SubmitLevel(const std::string& uid, const std::string& name, int level, int64_t now) override;
    std::vector<LeaderboardRow> TopLevels(int limit) override;
    std::optional<LeaderboardRow> FindLeaderboardRow(const std::string& uid) override;
    bool WatchLeaderboard(std::function<void()> changed) override;
    bool LeaderboardWatchLive() const override { return true; }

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
    // Borrows a reader connection for the length of `work`.
    template <class Work>
    auto Read(Work&& work) {
        std::unique_ptr<SqliteDb> db = Borrow();
        struct Return {
            SqliteStorage& m_Self;
            std::unique_ptr<SqliteDb>& m_Db;
            ~Return() { m_Self.GiveBack(std::move(m_Db)); }
        } giveBack{*this, db};
        return work(*db);
    }
    std::unique_ptr<SqliteDb> Borrow();
    void GiveBack(std::unique_ptr<SqliteDb> db);
    std::optional<Account> FindAccountWhere(const char* sql, const std::string& value);

    std::string m_Path;
    std::unique_ptr<SqliteWriter> m_Writer;
    int64_t m_NextSeq = 1;  // leaderboard order, touched by the writer thread only
    std::mutex m_ReadersMutex;
    std::vector<std::unique_ptr<SqliteDb>> m_Readers;
};

}  // namespace hexpop::server
