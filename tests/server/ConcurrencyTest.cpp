// 64 writers submit levels for 10 s; the stored top 50 must then be the
// top 50 of every acknowledged submission. On SQLite, on PostgreSQL, and
// with two server processes on one PostgreSQL.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "ServerFixtures.h"

namespace hexpop::server::test {

namespace {

// Lets many threads submit random levels over HTTP while a shared tally records the best level
// acknowledged for each player, then compares the top 50 with that tally. The comparison is made
// twice: with the rows read straight from the database, and with the board each server process
// serves. Players sign in and get their profile levels before the writers start, and the tally is
// read only after all writers have joined.
constexpr int kWriters = 64;
constexpr int kPlayers = 96;
constexpr auto kRunTime = std::chrono::seconds(10);

struct Scenario {
    StoreKind m_Store;
    int m_Processes;
};

class ConcurrencyTest : public ::testing::TestWithParam<Scenario> {};

// Runs from 100 for player 0 to 955 for player 95, so the players' limits are all different.
int Cap(int player) { return 100 + 9 * player; }  // each player's stored profile level

// Shared by all writers: m_Best needs the mutex, while the counters are atomic and are changed
// without it.
struct Tally {
    std::mutex m_Mutex;
    std::map<std::string, int> m_Best;  // acknowledged
    std::atomic<int> m_Accepted{0};
    std::atomic<int> m_Refused{0};
    std::atomic<int> m_Errors{0};
};

void Write(int writer, std::vector<std::unique_ptr<ServerProcess>>& servers, const std::vector<SignedIn>& players,
           Tally& tally) {
    // Writers are dealt out in turn, so with two processes the even ones use the first and the odd
    // ones the second.
    auto client = servers[writer % servers.size()]->Client();
    client.set_keep_alive(true);
    // A fixed seed per writer repeats the same levels in every run, though how many are sent
    // depends on speed.
    std::mt19937 random(static_cast<unsigned>(writer) * 7919u + 1u);
    const auto until = std::chrono::steady_clock::now() + kRunTime;
    for (int k = 0; std::chrono::steady_clock::now() < until; ++k) {
        // Steps of 64 around 96 players bring each writer back after three: writer 0 submits for
        // players 0, 64, 32 and then 0 again. Each player is thereby shared by two writers, so
        // submissions for one player can overlap.
        const int player = (writer + k * kWriters) % kPlayers;
        // Goes up to 20 above the limit to provoke refusals: for player 0 the range is 1 to 120,
        // and 101 to 120 must give 403.
        const int level = std::uniform_int_distribution<int>(1, Cap(player) + 20)(random);
        const SignedIn& who = players[player];
        const auto reply =
            client.Put("/Leaderboard.json", Bearer(who.m_Token), BoardBody(who.m_Uid, level), "application/json");
        if (reply && reply->status == 200) {
            ++tally.m_Accepted;
            std::lock_guard lock(tally.m_Mutex);
            int& best = tally.m_Best[who.m_Uid];
            // Two writers may record the same player in any order, so the larger level is kept,
            // not the latest.
            best = std::max(best, level);
        } else if (reply && reply->status == 403 && level > Cap(player)) {
            ++tally.m_Refused;
        } else {
            // Counts every error but prints only the first four, so a broken server does not flood
            // the output. A 403 for a level within the limit counts as an error too.
            if (++tally.m_Errors < 5) {
                ADD_FAILURE() << (reply ? std::to_string(reply->status) + " " + reply->body
                                        : httplib::to_string(reply.error()));
            }
        }
    }
}

std::vector<std::pair<int, std::string>> ExpectedTop(const Tally& tally) {
    std::vector<std::pair<int, std::string>> all;
    for (const auto& [uid, level] : tally.m_Best) all.emplace_back(level, uid);
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    all.resize(std::min<size_t>(all.size(), 50));
    return all;
}

// Equal levels may rank in any order (by server time), so the levels must
// match place by place and every listed player must hold its own best.
void ExpectSameTop(const std::vector<LeaderboardRow>& stored, const Tally& tally) {
    const auto expected = ExpectedTop(tally);
    // Stops on a different size, since the loop uses one index for both lists.
    ASSERT_EQ(stored.size(), expected.size());
    std::set<std::string> seen;
    for (size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i].m_Level, expected[i].first) << "place " << i + 1;
        EXPECT_EQ(stored[i].m_Level, tally.m_Best.at(stored[i].m_Uid)) << stored[i].m_Uid;
        // Inserting a uid a second time returns false, so a player listed twice fails here.
        EXPECT_TRUE(seen.insert(stored[i].m_Uid).second);
    }
}

std::vector<LeaderboardRow> ServedTop(ServerProcess& server, const SignedIn& reader) {
    auto client = server.Client();
    const Json board = Json::parse(client.Get("/Leaderboard.json", Bearer(reader.m_Token))->body);
    std::vector<LeaderboardRow> rows;
    for (const Json& entry : board["infos"])
        rows.push_back({entry["facebookId"], entry["userName"], entry["level"], 0});
    return rows;
}

TEST_P(ConcurrencyTest, TheTopFiftyHoldsEveryAcknowledgedSubmission) {
    TestDatabase database(GetParam().m_Store);
    std::vector<std::unique_ptr<ServerProcess>> servers;
    for (int i = 0; i < GetParam().m_Processes; ++i) {
        // More threads than the 64 writers, whose connections are kept alive.
        servers.push_back(std::make_unique<ServerProcess>(database, std::vector<std::string>{"--threads", "80"}));
    }
    std::vector<SignedIn> players;
    // All players sign in through the first server, so with two processes their tokens must work
    // on the other one as well.
    auto setup = servers[0]->Client();
    for (int p = 0; p < kPlayers; ++p) {
        players.push_back(SignInDevice(setup, "device-" + std::to_string(p)));
        PutLevel(setup, players.back(), Cap(p));
    }
    Tally tally;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back(Write, w, std::ref(servers), std::cref(players), std::ref(tally));
    for (auto& writer : writers) writer.join();

    std::printf("%d submissions accepted, %d refused as above the profile, %d errors\n", tally.m_Accepted.load(),
                tally.m_Refused.load(), tally.m_Errors.load());
    EXPECT_EQ(tally.m_Errors, 0);
    EXPECT_GT(tally.m_Accepted, kWriters);
    // Without a refusal the run would not have tested the profile limit at all.
    EXPECT_GT(tally.m_Refused, 0);
    ExpectSameTop(database.Open()->TopLevels(50), tally);
    for (auto& server : servers) {
        std::vector<LeaderboardRow> served;
        // A server's board may lag behind the store, so it is read up to 50 times, 100 ms apart.
        // The early exit looks only at the size and the last level, and the full comparison
        // follows.
        for (int i = 0; i < 50; ++i) {
            served = ServedTop(*server, players[0]);
            if (served.size() == 50 && served.back().m_Level == ExpectedTop(tally).back().first) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ExpectSameTop(served, tally);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, ConcurrencyTest,
                         ::testing::Values(Scenario{StoreKind::Sqlite, 1}, Scenario{StoreKind::Postgres, 1},
                                           Scenario{StoreKind::Postgres, 2}),
                         [](const auto& info) {
                             // Test names must be unique, and two scenarios share PostgreSQL, so
                             // the process count is part of the name.
                             return std::string(StoreName(info.param.m_Store)) +
                                    (info.param.m_Processes == 1 ? "OneProcess" : "TwoProcesses");
                         });

}  // namespace

}  // namespace hexpop::server::test
