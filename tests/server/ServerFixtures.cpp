/*
 * Builds the surroundings a server test runs in: a throwaway database, a server on a port the
 * system picks, and a client signed in over loopback. A test creates the database first, hands its
 * value to a server in this process or in a child process, and asks that server for its port once
 * it is up. Temporary folders hold the SQLite file and the child's output, so they must outlive
 * whatever uses them.
 */
#include "ServerFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <regex>

namespace hexpop::server::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char path[] = "/tmp/hexpop-test-XXXXXX";
    if (!mkdtemp(path)) throw std::runtime_error("cannot make a temporary folder");
    m_Path = path;
}

TempFolder::~TempFolder() {
    // With an error_code, remove_all reports a failed removal without a filesystem exception,
    // which would terminate the program if it left a destructor.
    std::error_code error;
    fs::remove_all(m_Path, error);
}

const char* StoreName(StoreKind kind) { return kind == StoreKind::Sqlite ? "Sqlite" : "Postgres"; }

support::PrivatePostgres& TestDatabase::Postgres() {
    // The pointer stays null if starting the cluster throws, so the next call tries again. The
    // mutex keeps two threads from starting two clusters.
    static std::unique_ptr<support::PrivatePostgres> postgres;
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    if (!postgres) postgres = std::make_unique<support::PrivatePostgres>();
    return *postgres;
}

TestDatabase::TestDatabase(StoreKind kind) : m_Kind(kind) {
    if (kind == StoreKind::Sqlite) {
        m_Value = m_Folder.File("server.db");
        return;
    }
    // Process id and counter make the names distinct, for example test_4711_0 and then test_4711_1
    // in process 4711.
    static std::atomic<int> next{0};
    const std::string name = "test_" + std::to_string(getpid()) + "_" + std::to_string(next++);
    Postgres().CreateDatabase(name);
    m_Value = Postgres().Uri(name);
    // This serves stores opened inside the test process; a child server gets the password through
    // Environment().
    setenv("PGPASSWORD", Postgres().Password().c_str(), 1);
}

std::unique_ptr<Storage> TestDatabase::Open() const { return OpenStorage(m_Value, 8); }

std::vector<std::string> TestDatabase::Environment() const {
    if (m_Kind == StoreKind::Sqlite) return {};
    return {Postgres().PasswordVariable()};
}

ServerConfig TestConfig(const std::string& database) {
    ServerConfig config;
    config.m_Database = database;
    // Port 0 lets the system choose, so servers can run side by side; the real port is known once
    // the server is up.
    config.m_Port = 0;
    config.m_Http.m_Threads = 96;
    config.m_Api.m_AddressRate = 0;
    config.m_Api.m_UidRate = 0;
    config.m_Api.m_PasswordRate = 0;
    return config;
}

// The app is declared before the thread and so exists when the thread starts using it. The wait
// lasts about ten seconds at most, and the constructor returns even if serving has not begun.
InProcessServer::InProcessServer(const ServerConfig& config, std::unique_ptr<Storage> storage)
    : m_App(std::make_unique<ServerApp>(config, std::move(storage))),
      m_Thread([this] { m_App->Serve(); }) {
    for (int i = 0; i < 1000 && !m_App->Serving(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

InProcessServer::~InProcessServer() {
    // Stop must precede the join, which waits for Serve() to return; the app is freed after that,
    // when the thread no longer uses it.
    m_App->Stop();
    m_Thread.join();
}

httplib::Client InProcessServer::Client() const { return LoopbackClient(Port()); }

ServerProcess::ServerProcess(const TestDatabase& database, std::vector<std::string> options) {
    support::ChildOptions child;
    child.m_Argv = {
        HEXPOP_SERVER_BINARY, "--listen", "127.0.0.1:0",     "--database", database.Value(), "--address-rate", "0",
        "--uid-rate",         "0",        "--password-rate", "0"};
    child.m_Argv.insert(child.m_Argv.end(), options.begin(), options.end());
    child.m_Environment = database.Environment();
    child.m_OutputFile = m_Folder.File("output.txt");
    m_Child = std::make_unique<support::ChildProcess>(child);
    const std::regex listening("listening on http://127\\.0\\.0\\.1:([0-9]+)");
    // Polls the output file for up to about 30 seconds. A child that exits early ends the wait at
    // once, and its output goes into the exception.
    for (int i = 0; i < 3000 && m_Port == 0 && m_Child->Running(); ++i) {
        std::smatch match;
        const std::string output = Output();
        if (std::regex_search(output, match, listening)) m_Port = std::stoi(match[1]);
        else std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (m_Port == 0) throw std::runtime_error("hexpop-server did not start:\n" + Output());
}

ServerProcess::~ServerProcess() = default;

httplib::Client ServerProcess::Client() const { return LoopbackClient(m_Port); }

void ServerProcess::Kill9() { m_Child->Kill(); }

int ServerProcess::Stop() {
    m_Child->Signal(SIGTERM);
    const std::optional<int> status = m_Child->Wait(60'000);
    return status ? *status : -1;
}

std::string ServerProcess::Output() const { return support::ReadTextFile(m_Folder.File("output.txt")); }

httplib::Client LoopbackClient(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(10);
    client.set_read_timeout(30);
    client.set_write_timeout(30);
    return client;
}

httplib::Headers Bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

SignedIn SignInDevice(httplib::Client& client, const std::string& deviceId) {
    const auto reply = client.Post("/auth/device", Json{{"deviceId", deviceId}}.dump(), "application/json");
    if (!reply || reply->status != 200) {
        // ADD_FAILURE is used because an ASSERT cannot stand in a function that returns a value.
        // The caller carries on with an empty uid and token.
        ADD_FAILURE() << "device sign-in failed: " << (reply ? reply->body : httplib::to_string(reply.error()));
        return {};
    }
    const Json body = Json::parse(reply->body);
    return {body["uid"], body["token"]};
}

void PutLevel(httplib::Client& client, const SignedIn& player, int level) {
    const auto reply = client.Put("/UserData/UserProfile/" + player.m_Uid + ".json", Bearer(player.m_Token),
                                  Json{{"m_CurrentLevel", level}}.dump(), "application/json");
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(reply && reply->status == 200) << (reply ? reply->body : httplib::to_string(reply.error()));
}

std::string BoardBody(const std::string& uid, int level, const std::string& name) {
    // BoardBody("u1", 3) gives {"infos":[{"facebookId":"u1","level":3,"userName":"me"}]}, since
    // this JSON type sorts its keys.
    return Json{{"infos", Json::array({Json{{"level", level}, {"userName", name}, {"facebookId", uid}}})}}.dump();
}

Ran RunProgram(const std::string& path, std::vector<std::string> args, std::vector<std::string> environment) {
    TempFolder folder;
    support::ChildOptions child;
    child.m_Argv = {path};
    child.m_Argv.insert(child.m_Argv.end(), args.begin(), args.end());
    child.m_Environment = std::move(environment);
    child.m_OutputFile = folder.File("output.txt");
    Ran ran;
    ran.m_Status = support::RunToEnd(child);
    // The output is read while the folder still exists; its destructor deletes the file on return.
    ran.m_Output = support::ReadTextFile(child.m_OutputFile);
    return ran;
}

}  // namespace hexpop::server::test
