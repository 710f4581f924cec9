// A store that fails answers 503, never a success, and the server heals
// once the store is back.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ServerFixtures.h"

namespace hexpop::server::test {

namespace {

// A request that got no reply at all becomes -1, which matches no HTTP status, so a dropped
// connection fails the comparison instead of dereferencing an empty result.
int StatusOf(const httplib::Result& reply) { return reply ? reply->status : -1; }

TEST(FaultTest, PostgresDownIsServiceUnavailableUntilItIsBack) {
    support::PrivatePostgres postgres;
    // libpq takes the password from this variable, so it has to be set before the server opens its
    // store.
    setenv("PGPASSWORD", postgres.Password().c_str(), 1);
    InProcessServer server(TestConfig(postgres.Uri()));
    auto client = server.Client();
    const SignedIn player = SignInDevice(client, "device");
    PutLevel(client, player, 3);
    const std::string profile = "/UserData/UserProfile/" + player.m_Uid + ".json";
    const auto auth = Bearer(player.m_Token);
    const std::string batch = R"({"events":[{"id":"x","name":"level_failed","time":1}]})";

    // The sign-in and the level 3 profile had to come first: the requests below need a valid
    // token, and the checks after the restart need a stored profile.
    postgres.Stop();
    EXPECT_EQ(StatusOf(client.Get("/health")), 503);
    EXPECT_EQ(StatusOf(client.Put(profile, auth, R"({"m_CurrentLevel":4})", "application/json")), 503);
    EXPECT_EQ(StatusOf(client.Get(profile, auth)), 503);
    EXPECT_EQ(StatusOf(client.Put("/Leaderboard.json", auth, BoardBody(player.m_Uid, 3), "application/json")), 503);
    EXPECT_EQ(StatusOf(client.Post("/Events.json", auth, batch, "application/json")), 503);
    EXPECT_EQ(StatusOf(client.Post("/auth/device", R"({"deviceId":"new"})", "application/json")), 503);
    const auto bodyOf503 = client.Get("/health");
    EXPECT_EQ(bodyOf503->body, R"({"error":"storage unavailable"})");

    postgres.Start();
    // Starting at 0 makes the loop ask at least once; 100 tries with 100 ms pauses give the server
    // about ten seconds to reconnect.
    int health = 0;
    for (int i = 0; i < 100 && health != 200; ++i) {
        health = StatusOf(client.Get("/health"));
        if (health != 200) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(health, 200);
    EXPECT_EQ(client.Get(profile, auth)->body, R"({"m_CurrentLevel":3})");  // the refused write left nothing
    EXPECT_EQ(StatusOf(client.Put("/Leaderboard.json", auth, BoardBody(player.m_Uid, 3), "application/json")), 200);
}

}  // namespace

}  // namespace hexpop::server::test
