/*
 * Lends out at most `m_Size` connections at a time, opening them on demand and keeping returned
 * ones for reuse. Borrow takes a slot and GiveBack frees it; `m_Lent` and `m_Idle` change only
 * under `m_Mutex`.
 */
#include "PgPool.h"

#include <chrono>

namespace hexpop::server {

PgPool::PgPool(std::string uri, int size, std::function<void(pqxx::connection&)> setup)
    : m_Uri(std::move(uri)),
      m_Size(size < 1 ? 1 : size),
      m_Setup(std::move(setup)) {}

std::unique_ptr<pqxx::connection> PgPool::Open() const {
    try {
        return std::make_unique<pqxx::connection>(m_Uri);
    } catch (const std::exception& e) {
        throw StorageError(std::string("PostgreSQL unreachable: ") + e.what());
    }
}

std::unique_ptr<pqxx::connection> PgPool::Borrow() {
    {
        std::unique_lock lock(m_Mutex);
        if (!m_Returned.wait_for(lock, std::chrono::seconds(10), [&] { return m_Lent < m_Size; })) {
            throw StorageError("no PostgreSQL connection came free within 10 s");
        }
        // The slot is taken before the lock is released, so the slow Open() below runs unlocked
        // without exceeding the limit.
        ++m_Lent;
        if (!m_Idle.empty()) {
            auto connection = std::move(m_Idle.back());
            m_Idle.pop_back();
            return connection;
        }
    }
    try {
        auto connection = Open();
        if (m_Setup) m_Setup(*connection);
        return connection;
    } catch (...) {
        // A null connection returns just the slot; without this, each failed open would shrink the
        // pool for good.
        GiveBack(nullptr);
        throw;
    }
}

void PgPool::GiveBack(std::unique_ptr<pqxx::connection> connection) {
    {
        std::lock_guard lock(m_Mutex);
        --m_Lent;
        // A closed or null connection is not kept, but its slot is free again.
        if (connection && connection->is_open()) m_Idle.push_back(std::move(connection));
    }
    m_Returned.notify_one();
}

}  // namespace hexpop::server
