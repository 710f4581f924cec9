// Listens on its own connection for the notifications PostgreSQL sends when
// any process changes the leaderboard, and calls `changed` for each. While
// the connection is down it reports not live (readers then bypass caches)
// and keeps reconnecting; after reconnecting it calls `changed` once, since
// notifications may have been missed meanwhile.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "PgPool.h"

namespace hexpop::server {

class PgLeaderboardWatch {
public:
    static constexpr const char* kChannel = "hexpop_leaderboard";

    PgLeaderboardWatch(const PgPool& pool, std::function<void()> changed);
    ~PgLeaderboardWatch();
    PgLeaderboardWatch(const PgLeaderboardWatch&) = delete;
    PgLeaderboardWatch& operator=(const PgLeaderboardWatch&) = delete;

    bool Live() const { return m_Live.load(); }

private:
    void Loop();
    void ListenOnce();

    const PgPool& m_Pool;
    std::function<void()> m_Changed;
    std::atomic<bool> m_Live{false};
    std::atomic<bool> m_Stopping{false};
    std::thread m_Thread;
};

}  // namespace hexpop::server
