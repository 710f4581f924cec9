// Malformed and hostile input: each gets a clear 4xx (or a closed
// connection), nothing stored changes, and everyone else keeps being served.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "RawHttp.h"
#include "ServerFixtures.h"

namespace hexpop::server::test {

namespace {

// Sends broken bodies, paths and headers, and one request that trickles in, to an in-process
// server and checks how each is refused. Bodies go through the HTTP client, while paths and
// headers are written to a socket as they stand, so that no client library tidies them first.
// Every test ends with ExpectStillServing, which reads back the profile stored by the constructor:
// level 7 must still be there and be served.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct BodyCase {
    const char* m_Method;
    const char* m_Node;  // "profile" (the caller's), or a path
    std::string m_Body;
    int m_Status;
};

// Bodies of the wrong shape expect 400 and oversized ones 413. The padded bodies are valid JSON,
// so their size is the only reason to refuse them. The same goes for the 40 nested arrays, which
// are well formed but too deep. The level 4294967296 is 2^32, which would become 0 if cut to 32
// bits.
std::vector<BodyCase> BodyCases() {
    const std::string longKey(800, 'k');
    return {
        {"PUT", "profile", "{", 400},
        {"PUT", "profile", "[1,2]", 400},
        {"PUT", "profile", R"({"m_CurrentLevel":"ten"})", 400},
        {"PUT", "profile", R"({"m_CurrentLevel":4294967296})", 400},
        {"PUT", "profile", R"({"m_LevelStars":[1,"a"]})", 400},
        {"PUT", "profile", R"({"bad.key":1})", 400},
        {"PUT", "profile", R"({"a":{"b$":1}})", 400},
        {"PUT", "profile", "{\"" + longKey + "\":1}", 400},
        {"PUT", "profile", "{\"x\":" + Nested(40) + "}", 400},
        {"PUT", "profile", "{\"x\":\"\xff\xfe\"}", 400},
        {"PUT", "profile", "{\"x\":\"" + std::string(70 * 1024, 'a') + "\"}", 413},
        {"PUT", "/Leaderboard.json", R"({"infos":{}})", 400},
        {"PUT", "/Leaderboard.json", R"({"infos":[1]})", 400},
        {"PUT", "/Leaderboard.json", R"([])", 400},
        {"PUT", "/Leaderboard.json", "{\"infos\":[],\"pad\":\"" + std::string(17 * 1024, 'a') + "\"}", 413},
        {"POST", "/Events.json", R"({"events":[{"id":1}]})", 400},
        {"POST", "/Events.json", R"({"events":[{"id":"1","name":"has space","time":1}]})", 400},
        {"POST", "/Events.json", R"({"events":"all"})", 400},
        {"POST", "/Events.json", "{\"events\":[],\"pad\":\"" + std::string(300 * 1024, 'a') + "\"}", 413},
        {"POST", "/auth/device", "not json", 400},
        {"POST", "/auth/device", R"({"deviceId":5})", 400},
        {"POST", "/auth/device", "{\"deviceId\":\"" + std::string(5000, 'd') + "\"}", 413},
        {"POST", "/auth/register", R"({"name":"n","password":"short"})", 400},
        {"PUT", "/graph/me/picture", "GIF89a not a png", 400},
    };
}

class BadInputTest : public ::testing::Test {
protected:
    BadInputTest() : m_Database(StoreKind::Sqlite), m_Server(Config()), m_Client(m_Server.Client()) {
        m_Player = SignInDevice(m_Client, "device");
        PutLevel(m_Client, m_Player, 7);
    }

    ServerConfig Config() {
        ServerConfig config = TestConfig(m_Database.Value());
        // Two seconds, so that the slow client test sees its timeout soon.
        config.m_Http.m_RequestTimeoutMs = 2000;
        return config;
    }

    std::string ProfilePath() const { return "/UserData/UserProfile/" + m_Player.m_Uid + ".json"; }

    // Opens a new connection each time, because the bad request may have closed the old one. A
    // failed ASSERT leaves only this function, and the calling test goes on.
    void ExpectStillServing() {
        auto client = m_Server.Client();
        const auto reply = client.Get(ProfilePath(), Bearer(m_Player.m_Token));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
        EXPECT_EQ(reply->body, R"({"m_CurrentLevel":7})");
    }

    // Extra headers go in as they are, so each must end with its own line break. Connection: close
    // asks the server to hang up after the reply, which gives the exchange an end.
    int Raw(const std::string& requestLine, const std::string& headers = "") {
        return StatusOf(RawExchange(m_Server.Port(), requestLine + "\r\nHost: x\r\nAuthorization: Bearer " +
                                                         m_Player.m_Token + "\r\n" + headers +
                                                         "Connection: close\r\n\r\n"));
    }

    TestDatabase m_Database;
    InProcessServer m_Server;
    httplib::Client m_Client;
    SignedIn m_Player;
};

TEST_F(BadInputTest, BodiesOfTheWrongKindAreRefused) {
    for (const BodyCase& c : BodyCases()) {
        SCOPED_TRACE(std::string(c.m_Method) + " " + c.m_Node + " " + c.m_Body.substr(0, 60));
        httplib::Request request;
        request.method = c.m_Method;
        request.path = std::string(c.m_Node) == "profile" ? ProfilePath() : c.m_Node;
        request.body = c.m_Body;
        request.headers = Bearer(m_Player.m_Token);
        request.set_header("Content-Type", "application/json");
        // A client per case, so a connection closed after one refusal cannot fail the next case.
        auto client = m_Server.Client();
        const auto reply = client.send(request);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.m_Status);
        EXPECT_NE(reply->body.find("\"error\""), std::string::npos) << reply->body;
    }
    ExpectStillServing();
}

TEST_F(BadInputTest, BadPathsAreRefused) {
    const std::string longSegment(1000, 's');
    // The escapes stand for two dots, a zero byte and a line feed. The requests carry a valid
    // token, so 400 means that the path itself was refused, not the caller.
    for (const std::string& path :
         {std::string("/a/../Leaderboard.json"), std::string("/UserData/UserProfile/%2e%2e.json"),
          std::string("/x%00.json"), std::string("/UserData/UserProfile/a%00b.json"),
          std::string("/UserData//UserProfile/x.json"), "/" + longSegment + ".json",
          std::string("/UserData/UserProfile/a[1].json"), std::string("/a%0Ab.json")}) {
        EXPECT_EQ(Raw("GET " + path + " HTTP/1.1"), 400) << path;
    }
    ExpectStillServing();
}

TEST_F(BadInputTest, HugeHeadersAreRefusedAndTheConnectionClosed) {
    RawConnection huge(m_Server.Port());
    huge.Send("GET /health HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(100 * 1024, 'h') + "\r\n\r\n");
    const std::string reply = huge.ReadUntilClosed(10'000);
    EXPECT_TRUE(huge.Closed());
    // The server may close before its answer can be read, so an empty reply is accepted. Only the
    // closed connection is required.
    if (!reply.empty()) {
        EXPECT_GE(StatusOf(reply), 400) << reply.substr(0, 100);
    }

    std::string many;
    // Each header is modest, but 40 of them with 1000 characters come to about 40 KB, so it is the
    // total that is refused.
    for (int i = 0; i < 40; ++i) many += "X-Header-" + std::to_string(i) + ": " + std::string(1000, 'v') + "\r\n";
    EXPECT_EQ(Raw("GET /health HTTP/1.1", many), 431);
    ExpectStillServing();
}

TEST_F(BadInputTest, ASlowClientIsCutOffWhileOthersAreServed) {
    RawConnection slow(m_Server.Port());
    const std::string request = "GET /health HTTP/1.1\r\nHost: x\r\n\r\n";
    const auto started = std::chrono::steady_clock::now();
    // The request has 33 characters, so at one a second it would take about 33 s. Bytes keep
    // arriving, so a limit on idle time alone would not end it: the 2 s must cover the whole
    // request.
    std::thread trickle([&] {
        for (char c : request) {
            // Sending fails once the server has closed the connection, which ends the thread
            // early.
            if (!slow.Send(std::string(1, c))) return;
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    });
    for (int i = 0; i < 3; ++i) {
        const auto before = std::chrono::steady_clock::now();
        ExpectStillServing();
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    const std::string reply = slow.ReadUntilClosed(20'000);
    // Taken before the join, which may wait out another second of sleep. The join must come before
    // the locals that the thread uses go away.
    const auto waited = std::chrono::steady_clock::now() - started;
    trickle.join();
    EXPECT_EQ(StatusOf(reply), 408) << reply;
    EXPECT_TRUE(slow.Closed());
    EXPECT_LT(waited, std::chrono::seconds(10));
    ExpectStillServing();
}

}  // namespace

}  // namespace hexpop::server::test
