// One hexpop-server process: its store, services, API and HTTP front,
// bound and ready to serve. The process keeps nothing a second process on
// the same PostgreSQL would need: any number can serve the same players.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Accounts.h"
#include "Api.h"
#include "Clock.h"
#include "Crypto.h"
#include "HttpServer.h"
#include "Leaderboard.h"
#include "RemoteConfig.h"
#include "Storage.h"

namespace hexpop::server {

struct ServerConfig {
    std::string m_Database;  // a SQLite path or a postgresql:// URI
    std::string m_Host = "127.0.0.1";
    int m_Port = 8787;  // 0: any free port
    int m_DbConnections = 16;
    int64_t m_TokenLifetime = 30LL * 24 * 3600 * kMicrosPerSecond;
    int64_t m_ConfigRefresh = kMicrosPerSecond;
    HttpLimits m_Http;
    ApiOptions m_Api;
    Clock m_Clock = SystemMicros;
};

class ServerApp {
public:
    // Opens the store named by the configuration, or uses `storage`; binds
    // the address. Throws StorageError or std::runtime_error.
    explicit ServerApp(const ServerConfig& config, std::unique_ptr<Storage> storage = nullptr);
    ~ServerApp();
    ServerApp(const ServerApp&) = delete;
    ServerApp& operator=(const ServerApp&) = delete;

    int Port() const { return m_Port; }
    Storage& Store() { return *m_Storage; }

    // Serves until Stop() (from any thread).
    void Serve();
    bool Serving() const { return m_Http.is_running(); }
    void Stop();

private:
    void Maintain();

    ServerConfig m_Config;
    std::unique_ptr<Storage> m_Storage;
    PasswordHasher m_Hasher;
    Accounts m_Accounts;
    Leaderboard m_Leaderboard;
    RemoteConfig m_RemoteConfig;
    Api m_Api;
    HttpServer m_Http;
    int m_Port = 0;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Stopping = false;
    std::thread m_Maintenance;
};

}  // namespace hexpop::server
