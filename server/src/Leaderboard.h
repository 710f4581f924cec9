// The shared top 50. A client sends the whole list it read, with its own
// entry edited; the server takes that as "update my own entry": it reads
// the caller's entry (facebookId = the caller's uid), ignores every other
// one, merges it with one atomic upsert that keeps the best level, and
// answers the new top 50. The top 50 is cached: this process's writers
// invalidate it, and so does the store's change feed for writes made by
// other processes; while the feed is down every read goes to the store.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Clock.h"
#include "Storage.h"
#include "TreeJson.h"

namespace hexpop::server {

constexpr int kLeaderboardSize = 50;

struct BoardView {
    std::vector<LeaderboardRow> m_Rows;
    std::string m_Json;  // {"infos":[{"level","userName","facebookId"},…]}
    std::string m_Tag;
};

class Leaderboard {
public:
    Leaderboard(Storage& storage, Clock clock);
    ~Leaderboard();
    Leaderboard(const Leaderboard&) = delete;
    Leaderboard& operator=(const Leaderboard&) = delete;

    std::shared_ptr<const BoardView> Top();

    // `accountName`: the caller's account name, which its entry always
    // shows; device players (nullopt) name themselves in the entry. Throws
    // ApiError 400 for a body of the wrong shape, 403 when the entry's
    // level is above the caller's stored profile.
    std::shared_ptr<const BoardView> Submit(const std::string& uid, const std::optional<std::string>& accountName,
                                            const Json& body);

    void Invalidate();

private:
    bool Unchanged(const std::string& uid, int level) const;

    Storage& m_Storage;
    Clock m_Clock;
    mutable std::mutex m_Mutex;
    std::shared_ptr<const BoardView> m_Cached;
    std::atomic<uint64_t> m_Generation{0};
};

}  // namespace hexpop::server
