// Deny by default: every path × {anonymous, owner, another player} ×
// {read, write}, and tokens that are forged, expired, logged out or sent
// where tokens do not belong.
#include <gtest/gtest.h>

#include <atomic>

#include "Picture.h"
#include "ServerFixtures.h"

namespace hexpop::server::test {

namespace {

// Sends every row of a request table to an in-process server three times, without a token, as the
// owner and as another player, and compares each status with the row. Send fills in the
// placeholders for the caller at hand. Rows run in table order on one database, so what an earlier
// row wrote is still there for the later ones. A second test checks the tokens themselves, using a
// clock that the test can move.
struct Case {
    const char* m_Method;
    const char* m_Path;  // {A}: the owner's uid
    const char* m_Body;  // {self}: the caller's uid
    int m_Anonymous;
    int m_Owner;
    int m_Other;
};

const std::string kPng = DrawIdentityPicture("x", 8);

// The three numbers answer anonymous, owner and other player in that order: the first row gives
// 401 without a token, 200 to the owner and 403 to anyone else. Rows with 404 or 405 are equal for
// all three, so a wrong path or method is reported even to a caller without a token.
const Case kCases[] = {
    {"GET", "/UserData/UserProfile/{A}.json", "", 401, 200, 403},
    {"PUT", "/UserData/UserProfile/{A}.json", R"({"m_CurrentLevel":5})", 401, 200, 403},
    {"GET", "/Leaderboard.json", "", 401, 200, 200},
    {"PUT", "/Leaderboard.json", R"({"infos":[{"level":1,"userName":"n","facebookId":"{self}"}]})", 401, 200, 200},
    {"GET", "/RemoteConfig.json", "", 200, 200, 200},
    {"PUT", "/RemoteConfig.json", R"({"ads_min_time_config":1})", 401, 403, 403},
    {"POST", "/Events.json", R"({"events":[{"id":"1","name":"level_failed","time":1}]})", 401, 200, 200},
    {"GET", "/Events.json", "", 401, 403, 403},
    {"GET", "/.json", "", 401, 403, 403},
    {"GET", "/UserData.json", "", 401, 403, 403},
    {"PUT", "/UserData.json", "{}", 401, 403, 403},
    {"GET", "/UserData/UserProfile.json", "", 401, 403, 403},
    {"DELETE", "/UserData/UserProfile/{A}.json", "", 401, 403, 403},
    {"PATCH", "/Leaderboard.json", "{}", 401, 403, 403},
    {"GET", "/graph/me?fields=id,name", "", 401, 200, 200},
    {"GET", "/graph/{A}/picture?type=normal", "", 401, 200, 200},
    {"PUT", "/graph/me/picture", "png", 401, 200, 200},
    {"PUT", "/graph/{A}/picture", "png", 405, 405, 405},
    {"GET", "/health", "", 200, 200, 200},
    {"PUT", "/health", "{}", 405, 405, 405},
    {"GET", "/auth/device", "", 405, 405, 405},
    {"GET", "/nothing/here", "", 404, 404, 404},
};

// The search goes on behind the inserted value, so a value that contains the key is not replaced
// again. The key must not be empty: find would match at every step and the loop would not end.
std::string Replace(std::string text, const std::string& key, const std::string& value) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
        text.replace(at, key.size(), value);
    }
    return text;
}

// Returns -1 when no reply came, which equals no status in the table. A null caller sends no
// Authorization header.
int Send(httplib::Client& client, const Case& c, const std::string& owner, const SignedIn* caller) {
    const std::string path = Replace(c.m_Path, "{A}", owner);
    std::string body = Replace(c.m_Body, "{self}", caller ? caller->m_Uid : "nobody");
    // Swapped in after the placeholders are filled, so Replace does not touch the picture's bytes.
    if (body == "png") body = kPng;
    httplib::Request request;
    request.method = c.m_Method;
    request.path = path;
    request.body = body;
    if (!body.empty()) request.set_header("Content-Type", "application/json");
    if (caller) request.set_header("Authorization", "Bearer " + caller->m_Token);
    const auto reply = client.send(request);
    return reply ? reply->status : -1;
}

class AccessTest : public ::testing::Test {
protected:
    AccessTest() : m_Database(StoreKind::Sqlite), m_Server(Config()), m_Client(m_Server.Client()) {}

    ServerConfig Config() {
        ServerConfig config = TestConfig(m_Database.Value());
        config.m_TokenLifetime = 3600 * kMicrosPerSecond;
        // The server keeps this function and reads m_Now at each call, so a later change of m_Now
        // moves its time.
        config.m_Clock = [this] { return m_Now.load(); };
        return config;
    }

    int Status(const std::string& path, const httplib::Headers& headers) {
        const auto reply = m_Client.Get(path, headers);
        return reply ? reply->status : -1;
    }

    // Members are built in this order: the clock and the database must exist before Config() uses
    // them for the server, and they outlive it.
    std::atomic<int64_t> m_Now{SystemMicros()};
    TestDatabase m_Database;
    InProcessServer m_Server;
    httplib::Client m_Client;
};

TEST_F(AccessTest, EveryPathForEveryCaller) {
    const SignedIn owner = SignInDevice(m_Client, "owner-device");
    const SignedIn other = SignInDevice(m_Client, "other-device");
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.m_Method) + " " + c.m_Path);
        EXPECT_EQ(Send(m_Client, c, owner.m_Uid, nullptr), c.m_Anonymous) << "anonymous";
        EXPECT_EQ(Send(m_Client, c, owner.m_Uid, &owner), c.m_Owner) << "owner";
        EXPECT_EQ(Send(m_Client, c, owner.m_Uid, &other), c.m_Other) << "other player";
    }
    // The refused writes and the DELETE left the owner's own PUT in place, and the other player's
    // attempts created no profile.
    const auto stored = m_Server.App().Store().GetProfile(owner.m_Uid);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->m_Text, R"({"m_CurrentLevel":5})");
    EXPECT_FALSE(m_Server.App().Store().GetProfile(other.m_Uid));
}

TEST_F(AccessTest, ForgedExpiredAndLoggedOutTokensAreRefused) {
    const SignedIn player = SignInDevice(m_Client, "device");
    const std::string path = "/UserData/UserProfile/" + player.m_Uid + ".json";
    EXPECT_EQ(Status(path, Bearer(player.m_Token)), 200);

    std::string forged = player.m_Token;
    // Swaps one character for one that surely differs and keeps the length.
    forged[5] = forged[5] == 'A' ? 'B' : 'A';
    for (const std::string& token : {forged, std::string("short"), std::string(43, '!'), std::string()}) {
        EXPECT_EQ(Status(path, Bearer(token)), 401) << token;
    }
    EXPECT_EQ(Status(path, {{"Authorization", "Basic " + player.m_Token}}), 401);
    // A token in the query is a bad request, 400 and not 401, even next to a valid header as in
    // the second call.
    EXPECT_EQ(Status(path + "?auth=" + player.m_Token, {}), 400);
    EXPECT_EQ(Status(path + "?access_token=" + player.m_Token, Bearer(player.m_Token)), 400);

    // One second past the 3600 s lifetime set in Config.
    m_Now += 3601 * kMicrosPerSecond;
    EXPECT_EQ(Status(path, Bearer(player.m_Token)), 401) << "expired";

    // Signed in after the clock moved, so this token is not expired and the last 401 comes from
    // the logout.
    const SignedIn again = SignInDevice(m_Client, "device2");
    const auto out = m_Client.Post("/auth/logout", Bearer(again.m_Token), "", "application/json");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->status, 200);
    EXPECT_EQ(Status("/Leaderboard.json", Bearer(again.m_Token)), 401) << "logged out";
}

}  // namespace

}  // namespace hexpop::server::test
