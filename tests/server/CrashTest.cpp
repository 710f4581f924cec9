// kill -9 of the server at random moments of a write burst, 20 times: every
// acknowledged write is still there afterwards and every stored profile
// parses.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "ProfileCopy.h"
#include "ServerFixtures.h"

namespace hexpop::server::test {

namespace {

constexpr int kWriters = 8;
constexpr int kKills = 20;

// What one writer had acknowledged; each writer owns one player, so its
// writes are ordered and the store must hold at least the last of each.
struct Acknowledged {
    int m_Profile = 0;  // the m_Gold of the last profile write answered 200
    int m_Level = 0;
    int m_Events = 0;
};

void Burst(int port, const SignedIn& player, Acknowledged& acked, std::atomic<int>& sequence,
           std::atomic<int>& rounds) {
    auto client = LoopbackClient(port);
    client.set_read_timeout(5);
    const std::string path = "/UserData/UserProfile/" + player.m_Uid + ".json";
    for (;;) {
        const int n = ++sequence;
        const Json copy = {{"m_CurrentLevel", n}, {"m_Gold", n}, {"m_LevelStars", std::vector<int>(200, 3)}};
        const auto put = client.Put(path, Bearer(player.m_Token), copy.dump(), "application/json");
        if (!put || put->status != 200) return;
        acked.m_Profile = n;
        const auto submit =
            client.Put("/Leaderboard.json", Bearer(player.m_Token), BoardBody(player.m_Uid, n), "application/json");
        if (!submit || submit->status != 200) return;
        acked.m_Level = n;
        const Json batch = {{"events", Json::array({{{"id", player.m_Uid + "-" + std::to_string(n)},
                                                     {"name", "level_completed"},
                                                     {"time", n}}})}};
        const auto events = client.Post("/Events.json", Bearer(player.m_Token), batch.dump(), "application/json");
        if (!events || events->status != 200) return;
        ++acked.m_Events;
        ++rounds;
    }
}

void ExpectEveryAcknowledgedWrite(Storage& store, const std::vector<SignedIn>& players,
                                  const std::vector<Acknowledged>& acked) {
    int64_t events = 0;
    for (size_t i = 0; i < players.size(); ++i) {
        const auto profile = store.GetProfile(players[i].m_Uid);
        if (acked[i].m_Profile > 0) {
            ASSERT_TRUE(profile) << players[i].m_Uid;
            EXPECT_GE(Json::parse(profile->m_Text)["m_Gold"].get<int>(), acked[i].m_Profile);
        }
        if (acked[i].m_Level > 0) {
            EXPECT_GE(store.FindLeaderboardRow(players[i].m_Uid)->m_Level, acked[i].m_Level);
        }
        events += acked[i].m_Events;
    }
    EXPECT_GE(store.CountEvents(), events);
    store.ForEachProfile([](const std::string& uid, const std::string& text) {
        const Json parsed = Json::parse(text, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << uid << ": " << text;
        EXPECT_NO_THROW(CheckProfileCopy(Json::parse(text))) << uid;
    });
}

class CrashTest : public ::testing::TestWithParam<StoreKind> {};

TEST_P(CrashTest, KillNineLosesNoAcknowledgedWrite) {
    TestDatabase database(GetParam());
    std::vector<SignedIn> players;
    {
        ServerProcess server(database);
        auto client = server.Client();
        for (int w = 0; w < kWriters; ++w) players.push_back(SignInDevice(client, "device-" + std::to_string(w)));
    }
    std::vector<Acknowledged> acked(kWriters);
    std::atomic<int> sequence{0};
    std::mt19937 random(20240501u);
    std::atomic<int> rounds{0};
    for (int kill = 0; kill < kKills; ++kill) {
        ServerProcess server(database);
        std::vector<std::thread> writers;
        const int roundsBefore = rounds;
        for (int w = 0; w < kWriters; ++w) {
            writers.emplace_back(Burst, server.Port(), std::cref(players[w]), std::ref(acked[w]), std::ref(sequence),
                                 std::ref(rounds));
        }
        // Each burst gets at least one write round through before the kill
        // (a loaded machine may need seconds for it), then runs on for a
        // random while, so the kill lands in the middle of writes.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (rounds == roundsBefore && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 350)(random)));
        server.Kill9();
        for (auto& writer : writers) writer.join();
    }
    int total = 0;
    for (const Acknowledged& a : acked) total += a.m_Events;
    std::printf("%d kills, %d acknowledged write rounds\n", kKills, total);
    EXPECT_GE(total, kKills);
    ExpectEveryAcknowledgedWrite(*database.Open(), players, acked);
}

INSTANTIATE_TEST_SUITE_P(Stores, CrashTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return StoreName(info.param); });

}  // namespace

}  // namespace hexpop::server::test
