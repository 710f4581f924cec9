/*
 * Starts a hexpop-server child process in a fresh temporary folder and waits until its log shows
 * the port it listens on. With PostgreSQL, the private cluster is started first, because its URI
 * goes on the server's command line. The destructor undoes this in reverse: server, cluster,
 * folder.
 */
#include "LocalServer.h"

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <stdexcept>
#include <thread>

namespace hexpop::loadgen {

LocalServer::LocalServer(const std::string& store, const std::vector<int>& cpus, int threads) {
    char folder[] = "/tmp/hexpop-load-XXXXXX";
    if (!mkdtemp(folder)) throw std::runtime_error("cannot make a temporary folder");
    m_Folder = folder;
    support::ChildOptions options;
    // Port 0 lets the system choose a free port, which is then read back from the log.
    // "--database" stands last because the branches below append its value.
    options.m_Argv = {HEXPOP_SERVER_BINARY, "--listen", "127.0.0.1:0", "--address-rate",        "0",
                      "--uid-rate",         "0",        "--threads",   std::to_string(threads), "--database"};
    if (store == "postgres") {
        m_Postgres = std::make_unique<support::PrivatePostgres>(support::PostgresOptions{cpus, true});
        options.m_Argv.push_back(m_Postgres->Uri());
        options.m_Environment = {m_Postgres->PasswordVariable()};
    } else {
        options.m_Argv.push_back(m_Folder + "/server.db");
    }
    options.m_Cpus = cpus;
    options.m_OutputFile = m_Folder + "/server.log";
    m_Server = std::make_unique<support::ChildProcess>(options);
    const std::regex listening("listening on http://127\\.0\\.0\\.1:([0-9]+)");
    // Polls at most 1000 times with 10 ms between tries, about 10 s, and gives up early if the
    // process has ended.
    for (int i = 0; i < 1000 && m_Port == 0 && m_Server->Running(); ++i) {
        std::smatch match;
        const std::string log = support::ReadTextFile(options.m_OutputFile);
        if (std::regex_search(log, match, listening)) m_Port = std::stoi(match[1]);
        else std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (m_Port == 0)
        throw std::runtime_error("hexpop-server did not start:\n" + support::ReadTextFile(options.m_OutputFile));
}

LocalServer::~LocalServer() {
    m_Server->Signal(SIGTERM);
    if (!m_Server->Wait(10'000)) m_Server->Kill();
    // The cluster is stopped only after the server, its client, is gone.
    m_Postgres.reset();
    std::error_code error;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(m_Folder, error);
}

}  // namespace hexpop::loadgen
