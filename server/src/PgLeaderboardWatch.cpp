/*
 * Keeps a background thread listening on one PostgreSQL channel and turns notifications into calls
 * of `m_Changed`. Loop starts ListenOnce again whenever it returns or throws, until `m_Stopping`
 * is set. The callback runs on this thread, not on the one that created the watch.
 */
#include "PgLeaderboardWatch.h"

#include <chrono>

namespace hexpop::server {

namespace {

class Receiver : public pqxx::notification_receiver {
public:
    Receiver(pqxx::connection_base& connection, const std::function<void()>& changed)
        : pqxx::notification_receiver(connection, PgLeaderboardWatch::kChannel),
          m_Changed(changed) {}
    void operator()(const std::string&, int) override { m_Changed(); }

private:
    const std::function<void()>& m_Changed;
};

}  // namespace

// The thread starts last, when the callback and both flags it uses are already initialised.
PgLeaderboardWatch::PgLeaderboardWatch(const PgPool& pool, std::function<void()> changed)
    : m_Pool(pool),
      m_Changed(std::move(changed)),
      m_Thread([this] { Loop(); }) {}

PgLeaderboardWatch::~PgLeaderboardWatch() {
    m_Stopping = true;
    m_Thread.join();
}

void PgLeaderboardWatch::Loop() {
    while (!m_Stopping) {
        try {
            ListenOnce();
        } catch (const std::exception&) {
            // Lost or refused: try again shortly.
        }
        m_Live = false;
        // The 200 ms pause is cut into 40 ms steps so that the destructor's join need not wait for
        // all of it.
        for (int i = 0; i < 5 && !m_Stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
}

void PgLeaderboardWatch::ListenOnce() {
    auto connection = m_Pool.Open();
    Receiver receiver(*connection, m_Changed);
    connection->await_notification(0, 0);  // the LISTEN is in place once this returns
    // Caches are invalidated before `m_Live` is set, so readers do not trust a copy from before
    // the LISTEN.
    m_Changed();
    m_Live = true;
    while (!m_Stopping) {
        // Waits at most 200 ms, then looks at `m_Stopping` again.
        connection->await_notification(0, 200'000);
        if (!connection->is_open()) return;
    }
}

}  // namespace hexpop::server
