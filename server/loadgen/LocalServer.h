// The server under load, when the generator starts it: a hexpop-server
// process (and, for PostgreSQL, a private durable PostgreSQL cluster), both
// pinned to the given CPUs, on loopback, with rate limits off.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "PrivatePostgres.h"

namespace hexpop::loadgen {

class LocalServer {
public:
    // `store`: "sqlite" or "postgres". Throws std::runtime_error.
    LocalServer(const std::string& store, const std::vector<int>& cpus, int threads);
    ~LocalServer();

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Port); }

private:
    std::string m_Folder;
    std::unique_ptr<support::PrivatePostgres> m_Postgres;
    std::unique_ptr<support::ChildProcess> m_Server;
    int m_Port = 0;
};

}  // namespace hexpop::loadgen
