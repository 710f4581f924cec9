// hexpop-server as an operator runs it: the commands on either store, and
// a start without arguments.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ServerFixtures.h"

namespace hexpop::server::test {

namespace {

// Runs the real server binary as a child process and checks its exit status and printed output.
// The operator commands run once for each store: a server first fills the database over HTTP, then
// each command opens the same database in a process of its own. A separate test starts the binary
// with no arguments and checks where it listens, where it keeps its data and that it stops
// cleanly.
class CommandLineTest : public ::testing::TestWithParam<StoreKind> {
protected:
    CommandLineTest() : m_Database(GetParam()) {}

    // The database option goes in front of the command words, so callers pass only the command.
    Ran Command(std::vector<std::string> args) {
        args.insert(args.begin(), {"--database", m_Database.Value()});
        return RunProgram(HEXPOP_SERVER_BINARY, args, m_Database.Environment());
    }

    TestDatabase m_Database;
};

TEST_P(CommandLineTest, OperatorCommandsWorkOnTheStore) {
    SignedIn player;
    {
        // The server lives only in this block, so the commands below work on what it left in the
        // store.
        ServerProcess server(m_Database);
        auto client = server.Client();
        player = SignInDevice(client, "device");
        PutLevel(client, player, 9);
        client.Put("/Leaderboard.json", Bearer(player.m_Token), BoardBody(player.m_Uid, 9, "Nine"), "application/json");
        client.Post(
            "/Events.json", Bearer(player.m_Token),
            R"({"events":[{"id":"1","name":"play_level_9","time":5},{"id":"2","name":"level_failed","time":6}]})",
            "application/json");
    }
    EXPECT_EQ(Command({"config", "set", "ads_min_level_config", "5"}).m_Status, 0);
    EXPECT_NE(Command({"config", "show"}).m_Output.find("\"ads_min_level_config\":5"), std::string::npos);
    EXPECT_EQ(Command({"events", "count"}).m_Output, "2\n");
    // Asking for one event must give the later one, with time 6, and not the one with time 5.
    const std::string tail = Command({"events", "tail", "1"}).m_Output;
    EXPECT_NE(tail.find("\"name\":\"level_failed\""), std::string::npos) << tail;
    EXPECT_EQ(tail.find("play_level_9"), std::string::npos) << tail;
    const std::string board = Command({"leaderboard", "show"}).m_Output;
    // The line must start with place, level, uid and name, separated by tabs. What follows the
    // name is not compared.
    EXPECT_EQ(board.rfind("1\t9\t" + player.m_Uid + "\tNine\t", 0), 0u) << board;
    const std::string user = Command({"user", "show", player.m_Uid}).m_Output;
    EXPECT_NE(user.find(R"(profile: {"m_CurrentLevel":9})"), std::string::npos) << user;
    EXPECT_NE(user.find("leaderboard: level 9 as Nine"), std::string::npos) << user;
    EXPECT_EQ(Command({"config", "set", "bad.key", "1"}).m_Status, 2);
    EXPECT_EQ(Command({"frobnicate"}).m_Status, 2);
}

INSTANTIATE_TEST_SUITE_P(Stores, CommandLineTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return StoreName(info.param); });

// Tries to bind the port on the loopback address and releases it at once, so the answer holds only
// for that moment. If no socket can be made, bind fails too and the port counts as taken.
bool PortFree(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool free = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return free;
}

TEST(CommandLineStartTest, NoArgumentsServeSqliteInTheDataFolder) {
    if (!PortFree(8787)) GTEST_SKIP() << "port 8787 is in use on this machine";
    TempFolder home;
    support::ChildOptions options;
    options.m_Argv = {HEXPOP_SERVER_BINARY};
    // HOME points to a temporary folder and the other two are set here as well, so the settings of
    // whoever runs the test do not choose the database.
    options.m_Environment = {"HOME=" + home.Path(), "XDG_DATA_HOME=", "HEXPOP_DATABASE="};
    options.m_OutputFile = home.File("output.txt");
    support::ChildProcess child(options);
    auto client = LoopbackClient(8787);
    std::string health;
    // Waits for the server to come up: up to 200 tries with 50 ms between them, about 10 s, ending
    // at the first reply.
    for (int i = 0; i < 200 && health.empty(); ++i) {
        if (auto reply = client.Get("/health")) health = reply->body;
        else std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(health, R"({"status":"ok","store":"sqlite"})");
    child.Signal(SIGTERM);
    // SIGTERM must lead to a normal exit with status 0. Waiting for it also means that the output
    // file is complete when it is read.
    EXPECT_EQ(child.Wait(30'000), 0);
    const std::string output = RunProgram("/bin/cat", {options.m_OutputFile}).m_Output;
    EXPECT_NE(
        output.find("listening on http://127.0.0.1:8787 (sqlite: " + home.Path() + "/.local/share/hexpop/server.db)"),
        std::string::npos)
        << output;
}

}  // namespace

}  // namespace hexpop::server::test
