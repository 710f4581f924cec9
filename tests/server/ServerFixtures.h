// What the server's tests share: temporary folders, test stores (a SQLite
// file, or a database on this test process's private PostgreSQL), servers
// in this process and hexpop-server processes, and small HTTP helpers.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "PrivatePostgres.h"
#include "ServerApp.h"

namespace hexpop::server::test {

using Json = nlohmann::json;

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& Path() const { return m_Path; }
    std::string File(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};

enum class StoreKind { Sqlite, Postgres };
const char* StoreName(StoreKind kind);

// A fresh, empty --database value of the given kind. PostgreSQL databases
// live on one private cluster per test process, started on first use.
class TestDatabase {
public:
    explicit TestDatabase(StoreKind kind);
    const std::string& Value() const { return m_Value; }
    std::unique_ptr<Storage> Open() const;
    // Environment a hexpop-server child needs to reach it.
    std::vector<std::string> Environment() const;
    static support::PrivatePostgres& Postgres();

private:
    TempFolder m_Folder;
    StoreKind m_Kind;
    std::string m_Value;
};

// Configuration for tests: loopback, a free port, no rate limits.
ServerConfig TestConfig(const std::string& database);

// A ServerApp serving on its own thread.
class InProcessServer {
public:
    explicit InProcessServer(const ServerConfig& config, std::unique_ptr<Storage> storage = nullptr);
    ~InProcessServer();
    int Port() const { return m_App->Port(); }
    ServerApp& App() { return *m_App; }
    httplib::Client Client() const;

private:
    std::unique_ptr<ServerApp> m_App;
    std::thread m_Thread;
};

// A hexpop-server process; the port is read from the line it prints.
class ServerProcess {
public:
    ServerProcess(const TestDatabase& database, std::vector<std::string> options = {});
    ~ServerProcess();
    int Port() const { return m_Port; }
    httplib::Client Client() const;
    void Kill9();
    // SIGTERM and the exit status.
    int Stop();
    std::string Output() const;

private:
    TempFolder m_Folder;
    std::unique_ptr<support::ChildProcess> m_Child;
    int m_Port = 0;
};

httplib::Client LoopbackClient(int port);
httplib::Headers Bearer(const std::string& token);

struct SignedIn {
    std::string m_Uid;
    std::string m_Token;
};
// Binds a new device and returns its uid and token (fails the test otherwise).
SignedIn SignInDevice(httplib::Client& client, const std::string& deviceId);
// Stores a profile at `level` for the signed-in player.
void PutLevel(httplib::Client& client, const SignedIn& player, int level);
// A whole-list leaderboard body with one entry.
std::string BoardBody(const std::string& uid, int level, const std::string& name = "me");

// Runs the program at `path` with `args` to its end; its output and status.
struct Ran {
    int m_Status = -1;
    std::string m_Output;
};
Ran RunProgram(const std::string& path, std::vector<std::string> args, std::vector<std::string> environment = {});

}  // namespace hexpop::server::test
