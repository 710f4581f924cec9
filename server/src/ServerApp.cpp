/*
 * Assembles the server and runs it: the constructor opens the store, builds the services on it,
 * installs the API, binds the port and starts a thread that sweeps expired tokens. Serve then
 * handles requests until Stop, which also wakes that thread through m_Wake.
 */
#include "ServerApp.h"

#include <cstdio>

#include "ServerError.h"

namespace hexpop::server {

namespace {

std::unique_ptr<Storage> OpenOr(std::unique_ptr<Storage> given, const ServerConfig& config) {
    // This runs while m_Storage is initialized, so it comes before the hasher and the services are
    // built.
    InitCrypto();
    return given ? std::move(given) : OpenStorage(config.m_Database, config.m_DbConnections);
}

}  // namespace

ServerApp::ServerApp(const ServerConfig& config, std::unique_ptr<Storage> storage)
    : m_Config(config),
      m_Storage(OpenOr(std::move(storage), config)),
      m_Accounts(*m_Storage, m_Hasher, config.m_Clock, config.m_TokenLifetime),
      m_Leaderboard(*m_Storage, config.m_Clock),
      m_RemoteConfig(*m_Storage, config.m_Clock, config.m_ConfigRefresh),
      m_Api(Services{*m_Storage, m_Accounts, m_Leaderboard, m_RemoteConfig}, config.m_Api, config.m_Clock),
      m_Http(config.m_Http) {
    m_Api.Install(m_Http);
    m_Port = m_Http.Bind(config.m_Host, config.m_Port);
    // Started last: had Bind thrown with the thread running, destroying the joinable std::thread
    // would end the process.
    m_Maintenance = std::thread([this] { Maintain(); });
}

ServerApp::~ServerApp() {
    Stop();
    m_Maintenance.join();
}

void ServerApp::Serve() { m_Http.Serve(); }

void ServerApp::Stop() {
    {
        // Setting the flag under the lock keeps the wake-up from falling between Maintain's check
        // and its wait.
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_Wake.notify_all();
    m_Http.stop();
}

// Expired tokens are swept once a minute.
void ServerApp::Maintain() {
    std::unique_lock lock(m_Mutex);
    while (!m_Wake.wait_for(lock, std::chrono::seconds(60), [&] { return m_Stopping; })) {
        // Released during the sweep, so Stop does not wait for the store.
        lock.unlock();
        try {
            m_Accounts.RemoveExpiredTokens();
        } catch (const StorageError& e) {
            std::fprintf(stderr, "hexpop-server: token sweep failed: %s\n", e.what());
        }
        lock.lock();
    }
}

}  // namespace hexpop::server
