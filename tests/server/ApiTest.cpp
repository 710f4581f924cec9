// The API as the game's clients use it: the leaderboard merge, accounts,
// the graph and avatars, remote configuration and analytics.
#include <gtest/gtest.h>

#include "Crypto.h"
#include "OperatorCommands.h"
#include "Picture.h"
#include "ServerFixtures.h"

namespace hexpop::server::test {

namespace {

// Drives an in-process server through an HTTP client and compares its JSON replies, and in places
// the store behind it, with what the game expects. Tests sign in devices or accounts, store a
// level in the player's profile where a submission needs one, then submit and read back. Submit
// and Post check the status and hand back the parsed reply. Each test gets its own fixture, with a
// new database object and server.
class ApiTest : public ::testing::Test {
protected:
    ApiTest() : m_Database(StoreKind::Sqlite), m_Server(Config()), m_Client(m_Server.Client()) {}

    static ServerConfig Config(const std::string& database) {
        ServerConfig config = TestConfig(database);
        // With a refresh of 0, a value written straight to the store shows in the next request,
        // which the remote configuration test relies on.
        config.m_ConfigRefresh = 0;
        return config;
    }
    // Runs while the fixture is being built and reads m_Database, so that member has to stay
    // declared before m_Server.
    ServerConfig Config() const { return Config(m_Database.Value()); }

    // A wrong status is recorded but does not stop the test. The body is parsed for refusals too,
    // so an error reply must also be JSON, or parse throws. No reply gives a null value.
    Json Submit(const SignedIn& player, const std::string& body, int expected = 200) {
        const auto reply = m_Client.Put("/Leaderboard.json", Bearer(player.m_Token), body, "application/json");
        EXPECT_TRUE(reply && reply->status == expected) << (reply ? reply->body : "no reply");
        return reply ? Json::parse(reply->body) : Json();
    }

    Json Post(const std::string& path, const Json& body, int expected, const httplib::Headers& headers = {}) {
        const auto reply = m_Client.Post(path, headers, body.dump(), "application/json");
        EXPECT_TRUE(reply && reply->status == expected) << path << ": " << (reply ? reply->body : "no reply");
        return reply ? Json::parse(reply->body) : Json();
    }

    TestDatabase m_Database;
    InProcessServer m_Server;
    httplib::Client m_Client;
};

TEST_F(ApiTest, ALeaderboardBodyChangesOnlyTheCallersEntry) {
    const SignedIn alice = SignInDevice(m_Client, "alice");
    const SignedIn bob = SignInDevice(m_Client, "bob");
    // The profiles come first, because a submission above the stored profile level is refused, as
    // Bob's 21 is further down.
    PutLevel(m_Client, alice, 30);
    PutLevel(m_Client, bob, 20);
    Submit(alice, BoardBody(alice.m_Uid, 30, "Alice"));
    // Bob's client sends the list it read with Alice erased from it, his own
    // entry, a forged one and Alice's entry altered.
    const Json edited = {
        {"infos", Json::array({{{"level", 20}, {"userName", "Bob"}, {"facebookId", bob.m_Uid}},
                               {{"level", 9999}, {"userName", "Forged"}, {"facebookId", "someone"}},
                               {{"level", 1}, {"userName", "Bob was here"}, {"facebookId", alice.m_Uid}}})}};
    const Json board = Submit(bob, edited.dump());
    // The reply is the whole merged board in rank order. The forged 9999 is absent and Alice keeps
    // 30, not the 1 that Bob sent for her.
    const Json expected = {{"infos", Json::array({{{"level", 30}, {"userName", "Alice"}, {"facebookId", alice.m_Uid}},
                                                  {{"level", 20}, {"userName", "Bob"}, {"facebookId", bob.m_Uid}}})}};
    EXPECT_EQ(board, expected);
    const auto read = m_Client.Get("/Leaderboard.json", Bearer(alice.m_Token));
    EXPECT_EQ(Json::parse(read->body), expected);

    Submit(bob, BoardBody(bob.m_Uid, 21), 403);   // above his stored profile
    Submit(bob, BoardBody(bob.m_Uid, 5, "Bob"));  // lower: his best stays
    // An empty list removes nobody. The unchanged board also shows that neither the refused 21 nor
    // the lower 5 replaced Bob's 20.
    EXPECT_EQ(Submit(bob, R"({"infos":[]})"), expected);
}

TEST_F(ApiTest, TheTopFiftyRanksTiesByWhoReachedThemFirst) {
    std::vector<SignedIn> players;
    // Two players more than the board holds, each with profile level 100 so that no submission
    // below is refused.
    for (int i = 0; i < 52; ++i) {
        players.push_back(SignInDevice(m_Client, "device-" + std::to_string(i)));
        PutLevel(m_Client, players.back(), 100);
    }
    // Counts down so that player 1 reaches 90 before player 0, the reverse of their sign-in order.
    // Players 2 to 51 get 10, 11 or 12: player 2 gets 10 + 2 = 12 and player 3 gets 10 + 0 = 10.
    for (int i = 51; i >= 0; --i) Submit(players[i], BoardBody(players[i].m_Uid, i < 2 ? 90 : 10 + i % 3));
    const Json board = Submit(players[3], BoardBody(players[3].m_Uid, 12));  // from 10: reaches 12 last
    const Json& infos = board["infos"];
    ASSERT_EQ(infos.size(), 50u);
    EXPECT_EQ(infos[0]["facebookId"], players[1].m_Uid);  // both 90: player 1 submitted first
    EXPECT_EQ(infos[1]["facebookId"], players[0].m_Uid);
    for (size_t i = 1; i < infos.size(); ++i) EXPECT_GE(infos[i - 1]["level"], infos[i]["level"]);
    // Finds the last place with level 12. Seventeen players had 12 from the loop and player 3
    // makes eighteen, so behind the two 90s they fill indexes 2 to 19, and player 3 must be at 19.
    int lastTwelve = -1;
    for (size_t i = 0; i < infos.size(); ++i) {
        if (infos[i]["level"] == 12) lastTwelve = static_cast<int>(i);
    }
    // Stops here if nobody has 12, since -1 must not be used as an index.
    ASSERT_GE(lastTwelve, 0);
    EXPECT_EQ(infos[lastTwelve]["facebookId"], players[3].m_Uid);
}

TEST_F(ApiTest, DevicesKeepTheirUidOnlyWithTheirSecret) {
    // The first sign-in of an unknown device creates its uid and hands out the secret. Later
    // replies leave it out, so the client has to keep it.
    const Json first = Post("/auth/device", {{"deviceId", "phone"}}, 200);
    ASSERT_TRUE(first.contains("secret"));
    Post("/auth/device", {{"deviceId", "phone"}}, 401);
    Post("/auth/device", {{"deviceId", "phone"}, {"secret", "guessed"}}, 401);
    const Json again = Post("/auth/device", {{"deviceId", "phone"}, {"secret", first["secret"]}}, 200);
    EXPECT_EQ(again["uid"], first["uid"]);
    // Each sign-in issues a new token, while the uid stays the same.
    EXPECT_NE(again["token"], first["token"]);
    EXPECT_FALSE(again.contains("secret"));
}

TEST_F(ApiTest, AccountsRegisterLogInAndShowOnTheGraph) {
    const Json made = Post("/auth/register", {{"name", "Alice"}, {"password", "correct horse"}}, 200);
    Post("/auth/register", {{"name", "Alice"}, {"password", "another one"}}, 409);
    // A wrong password and an unknown name get the same 401, so the status does not tell which
    // names exist.
    Post("/auth/login", {{"name", "Alice"}, {"password", "wrong horse"}}, 401);
    Post("/auth/login", {{"name", "Nobody"}, {"password", "correct horse"}}, 401);
    const Json in = Post("/auth/login", {{"name", "Alice"}, {"password", "correct horse"}}, 200);
    EXPECT_EQ(in["uid"], made["uid"]);
    const SignedIn alice{in["uid"], in["token"]};
    const auto me = m_Client.Get("/graph/me?fields=id,name", Bearer(alice.m_Token));
    EXPECT_EQ(Json::parse(me->body), (Json{{"id", alice.m_Uid}, {"name", "Alice"}}));
    // The entry shows the account's name, whatever the body says.
    EXPECT_EQ(Submit(alice, BoardBody(alice.m_Uid, 1, "Not Alice"))["infos"][0]["userName"], "Alice");
    const auto account = m_Server.App().Store().FindAccount(alice.m_Uid);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix:
    // what is stored is an Argon2id hash.
    EXPECT_EQ(account->m_PasswordHash.rfind("$argon2id$", 0), 0u);
}

TEST_F(ApiTest, PicturesAreUploadedOrDrawnFromTheId) {
    const SignedIn player = SignInDevice(m_Client, "device");
    const std::string path = "/graph/" + player.m_Uid + "/picture?type=normal";
    const auto drawn = m_Client.Get(path, Bearer(player.m_Token));
    ASSERT_EQ(drawn->status, 200);
    EXPECT_EQ(drawn->get_header_value("Content-Type"), "image/png");
    // The default picture depends only on the uid and the size, so the test can draw it again and
    // compare the bytes.
    EXPECT_EQ(drawn->body, DrawIdentityPicture(player.m_Uid, 100));
    EXPECT_NE(drawn->body, DrawIdentityPicture("someone else", 100));
    // Sending back the ETag of an unchanged picture gives 304.
    EXPECT_EQ(m_Client
                  .Get(path, {{"Authorization", "Bearer " + player.m_Token},
                              {"If-None-Match", drawn->get_header_value("ETag")}})
                  ->status,
              304);
    EXPECT_EQ(m_Client.Get("/graph/" + player.m_Uid + "/picture?type=huge", Bearer(player.m_Token))->status, 400);

    const std::string upload = DrawIdentityPicture("my face", 64);
    EXPECT_EQ(m_Client.Put("/graph/me/picture", Bearer(player.m_Token), upload, "image/png")->status, 200);
    EXPECT_EQ(m_Client.Get(path, Bearer(player.m_Token))->body, upload);
    // A PNG of 2000 pixels in one row, at 4 bytes a pixel. It is small in bytes, so its 400 is
    // about its dimensions.
    const std::string tooBig = EncodePng(std::string(2000 * 4, '\0'), 2000, 1);
    EXPECT_EQ(m_Client.Put("/graph/me/picture", Bearer(player.m_Token), tooBig, "image/png")->status, 400);
}

TEST_F(ApiTest, ProfilesHonourConditionalWrites) {
    const SignedIn player = SignInDevice(m_Client, "device");
    const std::string path = "/UserData/UserProfile/" + player.m_Uid + ".json";
    const auto withHeader = [&](const char* name, const std::string& value) {
        httplib::Headers headers = Bearer(player.m_Token);
        headers.emplace(name, value);
        return headers;
    };
    EXPECT_EQ(m_Client.Get(path, Bearer(player.m_Token))->body, "null");
    // Nothing is stored yet, so If-Match with a star fails with 412: it asks for an existing
    // profile. If-None-Match with a star is the opposite and lets only the first write through.
    EXPECT_EQ(m_Client.Put(path, withHeader("If-Match", "*"), "{}", "application/json")->status, 412);
    const auto created = m_Client.Put(path, withHeader("If-None-Match", "*"), R"({"m_Gold":1})", "application/json");
    ASSERT_EQ(created->status, 200);
    const std::string tag = created->get_header_value("ETag");
    // The tag is computed from the content, so a client can work it out for itself.
    EXPECT_EQ(tag, ContentTag(R"({"m_Gold":1})"));
    EXPECT_EQ(m_Client.Put(path, withHeader("If-None-Match", "*"), "{}", "application/json")->status, 412);
    EXPECT_EQ(m_Client.Put(path, withHeader("If-Match", "\"stale\""), "{}", "application/json")->status, 412);
    EXPECT_EQ(m_Client.Put(path, withHeader("If-Match", tag), R"({"m_Gold":2})", "application/json")->status, 200);
    // The tag belongs to the value before the last write, so the read returns the new body with
    // 200 and not 304.
    EXPECT_EQ(m_Client.Get(path, withHeader("If-None-Match", tag))->status, 200);
    EXPECT_EQ(m_Client.Get(path, Bearer(player.m_Token))->body, R"({"m_Gold":2})");
}

TEST_F(ApiTest, RemoteConfigHasDefaultsOperatorValuesAndETags) {
    const auto first = m_Client.Get("/RemoteConfig.json");
    EXPECT_EQ(Json::parse(first->body), (Json{{"ads_min_time_config", 90},
                                              {"ads_min_time_config_tier2", 60},
                                              {"ads_min_level_config", 3},
                                              {"ads_min_level_config_tier2", 30}}));
    const std::string tag = first->get_header_value("ETag");
    EXPECT_EQ(m_Client.Get("/RemoteConfig.json", {{"If-None-Match", tag}})->status, 304);
    std::ostringstream out, err;
    // The command writes to the store without passing through the server's HTTP side. The old ETag
    // must then stop matching, so the next read gives 200 with the new value.
    EXPECT_EQ(RunOperatorCommand(m_Server.App().Store(), {"config", "set", "ads_min_time_config", "120"}, out, err), 0);
    const auto changed = m_Client.Get("/RemoteConfig.json", {{"If-None-Match", tag}});
    EXPECT_EQ(changed->status, 200);
    EXPECT_EQ(Json::parse(changed->body)["ads_min_time_config"], 120);
}

TEST_F(ApiTest, AResentEventBatchIsStoredOnce) {
    const SignedIn player = SignInDevice(m_Client, "device");
    const Json batch = {
        {"events",
         Json::array(
             {{{"id", "a1"}, {"name", "play_level_7"}, {"time", 1000}},
              {{"id", "a2"}, {"name", "reward_video"}, {"time", 1001}, {"params", {{"reward_type", "continue"}}}}})}};
    EXPECT_EQ(Post("/Events.json", batch, 200, Bearer(player.m_Token)), (Json{{"stored", 2}, {"duplicates", 0}}));
    // A client that missed the first reply can send the same ids again: the batch still gets 200,
    // both events count as duplicates, and the total stays 2 instead of 4.
    EXPECT_EQ(Post("/Events.json", batch, 200, Bearer(player.m_Token)), (Json{{"stored", 0}, {"duplicates", 2}}));
    EXPECT_EQ(m_Server.App().Store().CountEvents(), 2);
}

}  // namespace

}  // namespace hexpop::server::test
