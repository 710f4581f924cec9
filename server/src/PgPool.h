// A bounded pool of PostgreSQL connections. Run() lends one connection to
// `work` and turns every database failure into StorageError; a connection
// that broke is dropped and a fresh one is opened on the next loan, so the
// pool heals once the database is back.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <pqxx/pqxx>

#include "ServerError.h"

namespace hexpop::server {

class PgPool {
public:
    // `setup` runs on every new connection (prepared statements).
    PgPool(std::string uri, int size, std::function<void(pqxx::connection&)> setup);

    template <class Work>
    auto Run(Work&& work) {
        std::unique_ptr<pqxx::connection> connection = Borrow();
        struct Return {
            PgPool& m_Pool;
            std::unique_ptr<pqxx::connection>& m_Connection;
            ~Return() { m_Pool.GiveBack(std::move(m_Connection)); }
        } giveBack{*this, connection};
        try {
            return work(*connection);
        } catch (const pqxx::broken_connection& e) {
            connection.reset();
            throw StorageError(std::string("PostgreSQL connection lost: ") + e.what());
        } catch (const pqxx::failure& e) {
            if (!connection->is_open()) connection.reset();
            throw StorageError(std::string("PostgreSQL: ") + e.what());
        }
    }

    // Opens a connection outside the pool (schema set-up, the listener).
    std::unique_ptr<pqxx::connection> Open() const;

private:
    std::unique_ptr<pqxx::connection> Borrow();
    void GiveBack(std::unique_ptr<pqxx::connection> connection);

    std::string m_Uri;
    int m_Size;
    std::function<void(pqxx::connection&)> m_Setup;
    int m_Lent = 0;
    std::mutex m_Mutex;
    std::condition_variable m_Returned;
    std::vector<std::unique_ptr<pqxx::connection>> m_Idle;
};

}  // namespace hexpop::server
