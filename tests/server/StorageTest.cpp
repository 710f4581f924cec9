// One suite, run against both stores.
#include <gtest/gtest.h>

#include <thread>

#include "Crypto.h"
#include "ServerFixtures.h"

namespace hexpop::server::test {

namespace {

// Gives a test its own empty database and an open store on it. The database is declared first, so
// the store is opened after it and closed before the temporary folder is removed.
class StorageTest : public ::testing::TestWithParam<StoreKind> {
protected:
    StorageTest() : m_Database(GetParam()), m_Store(m_Database.Open()) {}

    // The tag is derived from the text, so a test can work out the tag of a stored value without
    // reading it back.
    StoredValue Value(const std::string& text) { return StoredValue{text, ContentTag(text)}; }
    std::vector<std::pair<std::string, int>> Board() {
        std::vector<std::pair<std::string, int>> board;
        for (const LeaderboardRow& row : m_Store->TopLevels(50)) board.emplace_back(row.m_Uid, row.m_Level);
        return board;
    }

    TestDatabase m_Database;
    std::unique_ptr<Storage> m_Store;
};

TEST_P(StorageTest, ProfileWritesHonourTheirConditions) {
    using Kind = WriteCondition::Kind;
    const StoredValue first = Value(R"({"m_CurrentLevel":3})");
    const StoredValue second = Value(R"({"m_CurrentLevel":4})");
    EXPECT_FALSE(m_Store->GetProfile("u1"));
    // A tag condition fails when nothing is stored, even with the tag the new text would get.
    EXPECT_FALSE(m_Store->PutProfile("u1", first, 3, {Kind::IfTag, first.m_Tag}));
    EXPECT_TRUE(m_Store->PutProfile("u1", first, 3, {Kind::IfAbsent, {}}));
    EXPECT_FALSE(m_Store->PutProfile("u1", second, 4, {Kind::IfAbsent, {}}));
    // The condition is held against the stored value, not the new one: the store has the first
    // text, so the second one's tag is refused.
    EXPECT_FALSE(m_Store->PutProfile("u1", second, 4, {Kind::IfTag, second.m_Tag}));
    EXPECT_EQ(m_Store->GetProfile("u1")->m_Text, first.m_Text);
    EXPECT_TRUE(m_Store->PutProfile("u1", second, 4, {Kind::IfTag, first.m_Tag}));
    // An empty condition overwrites whatever is there, here the second text.
    EXPECT_TRUE(m_Store->PutProfile("u1", first, 3, {}));
    const auto stored = m_Store->GetProfile("u1");
    EXPECT_EQ(stored->m_Text, first.m_Text);
    EXPECT_EQ(stored->m_Tag, first.m_Tag);
    std::vector<std::string> seen;
    m_Store->ForEachProfile([&](const std::string& uid, const std::string&) { seen.push_back(uid); });
    // Three successful writes for one uid still make one profile.
    EXPECT_EQ(seen, std::vector<std::string>{"u1"});
}

TEST_P(StorageTest, SubmitKeepsTheBestLevelAndChecksTheProfile) {
    EXPECT_TRUE(m_Store->SubmitLevel("fresh", "F", 1, 1));   // no profile: level 1 is allowed
    EXPECT_FALSE(m_Store->SubmitLevel("fresh", "F", 2, 2));  // but nothing above
    // The ceiling comes from the level passed beside the text, here 40, as the text itself is
    // empty JSON. So 41 is refused and 30 accepted.
    m_Store->PutProfile("a", Value("{}"), 40, {});
    EXPECT_FALSE(m_Store->SubmitLevel("a", "A", 41, 3));
    EXPECT_TRUE(m_Store->SubmitLevel("a", "A", 30, 4));
    EXPECT_TRUE(m_Store->SubmitLevel("a", "Alice", 20, 5));  // lower: level kept, name updated
    const auto row = m_Store->FindLeaderboardRow("a");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->m_Level, 30);
    EXPECT_EQ(row->m_Name, "Alice");
    EXPECT_EQ(Board(), (std::vector<std::pair<std::string, int>>{{"a", 30}, {"fresh", 1}}));
}

TEST_P(StorageTest, EqualLevelsRankByWhoReachedThemFirst) {
    // A profile level of 100 keeps the ceiling out of the way, so the order depends on level and
    // time alone.
    for (const char* uid : {"p", "q", "r"}) m_Store->PutProfile(uid, Value("{}"), 100, {});
    m_Store->SubmitLevel("p", "P", 10, 1);
    m_Store->SubmitLevel("q", "Q", 12, 2);
    m_Store->SubmitLevel("r", "R", 12, 3);
    m_Store->SubmitLevel("q", "Q", 12, 4);  // again at the same level: still first there
    m_Store->SubmitLevel("p", "P", 12, 5);  // reaches 12 last
    // The times that count are 2 for q, 3 for r and 5 for p. Had q's repeat at time 4 replaced its
    // time, r would come first.
    EXPECT_EQ(Board(), (std::vector<std::pair<std::string, int>>{{"q", 12}, {"r", 12}, {"p", 12}}));
}

// Sixteen threads make 640 submissions for eight players, so players are shared between threads.
// The result must equal the maximum worked out afterwards on one thread, whatever the
// interleaving.
TEST_P(StorageTest, ConcurrentSubmissionsKeepEveryPlayersBest) {
    constexpr int kPlayers = 8;
    constexpr int kRounds = 40;
    for (int p = 0; p < kPlayers; ++p) m_Store->PutProfile("p" + std::to_string(p), Value("{}"), 1000, {});
    std::vector<std::thread> writers;
    for (int w = 0; w < 16; ++w) {
        writers.emplace_back([&, w] {
            for (int round = 0; round < kRounds; ++round) {
                // Writers eight apart meet on the same player in the same round: in round 0,
                // writers 0 and 8 both submit for p0.
                const int player = (w + round) % kPlayers;
                // Levels run from 1 to 97, under the profile level of 1000, and wrap around, so
                // lower ones also arrive after higher ones. Writer 3 in round 14 submits (98 + 3)
                // % 97 + 1 = 5.
                m_Store->SubmitLevel("p" + std::to_string(player), "P", (round * 7 + w) % 97 + 1, round);
            }
        });
    }
    for (auto& writer : writers) writer.join();
    std::vector<int> best(kPlayers, 0);
    for (int w = 0; w < 16; ++w) {
        for (int round = 0; round < kRounds; ++round) {
            // Both formulas must stay the same as in the writer threads, or the expected values no
            // longer describe what was submitted.
            int& level = best[(w + round) % kPlayers];
            level = std::max(level, (round * 7 + w) % 97 + 1);
        }
    }
    for (int p = 0; p < kPlayers; ++p)
        EXPECT_EQ(m_Store->FindLeaderboardRow("p" + std::to_string(p))->m_Level, best[p]);
}

TEST_P(StorageTest, AccountsDevicesAndTokens) {
    EXPECT_TRUE(m_Store->CreateAccount({"u1", "alice", "hash1"}));
    // Account names are unique: the second "alice" is refused although its uid is new, and u2
    // leaves no account behind.
    EXPECT_FALSE(m_Store->CreateAccount({"u2", "alice", "hash2"}));
    EXPECT_EQ(m_Store->FindAccountByName("alice")->m_Uid, "u1");
    EXPECT_EQ(m_Store->FindAccount("u1")->m_PasswordHash, "hash1");
    EXPECT_FALSE(m_Store->FindAccount("u2"));
    EXPECT_TRUE(m_Store->CreateDevice({"device", "u3", "digest"}));
    // The first binding of a device wins; a later one with another uid changes nothing.
    EXPECT_FALSE(m_Store->CreateDevice({"device", "u4", "other"}));
    EXPECT_EQ(m_Store->FindDevice("device")->m_Uid, "u3");
    m_Store->AddToken("t-old", {"u1", 100});
    m_Store->AddToken("t-new", {"u1", 300});
    EXPECT_EQ(m_Store->FindToken("t-new")->m_ExpiresAt, 300);
    // The time 200 lies between the two expiries, 100 and 300, so one token goes and the other
    // stays.
    EXPECT_EQ(m_Store->RemoveExpiredTokens(200), 1);
    EXPECT_FALSE(m_Store->FindToken("t-old"));
    m_Store->RemoveToken("t-new");
    EXPECT_FALSE(m_Store->FindToken("t-new"));
}

TEST_P(StorageTest, PicturesKeepEveryByte) {
    // The explicit length keeps the zero bytes; built from a plain C string, the text would end
    // after 8 bytes. 19 counts the literal's 18 bytes and its closing zero.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\xff binary", 19);
    m_Store->PutPicture("u1", {png, "\"t1\""});
    const auto stored = m_Store->GetPicture("u1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->m_Text, png);
    EXPECT_EQ(stored->m_Tag, "\"t1\"");
    EXPECT_FALSE(m_Store->GetPicture("u2"));
}

TEST_P(StorageTest, ConfigAndEvents) {
    m_Store->SetConfig("ads_min_time_config", "120");
    // Setting a key again replaces its value, so one entry is left.
    m_Store->SetConfig("ads_min_time_config", "5");
    EXPECT_EQ(m_Store->ConfigValues(),
              (std::vector<std::pair<std::string, std::string>>{{"ads_min_time_config", "5"}}));
    const std::vector<Event> batch = {{"e1", "play_level_7", 10, "{}"},
                                      {"e2", "reward_video", 11, R"({"reward_type":"continue"})"},
                                      {"e1", "play_level_7", 10, "{}"}};
    // The batch holds e1 twice, so two of its three events are new. Sending it again adds none,
    // which lets a client repeat a batch after a lost reply.
    EXPECT_EQ(m_Store->AddEvents("u1", batch, 1000), 2);
    EXPECT_EQ(m_Store->AddEvents("u1", batch, 1001), 0);
    EXPECT_EQ(m_Store->AddEvents("u2", {batch[0]}, 1002), 1);  // ids are per player
    // Two events from u1, none from the repeat and one from u2.
    EXPECT_EQ(m_Store->CountEvents(), 3);
    // The two newest come back oldest first: u1's e2, then u2's e1. The first event stored falls
    // outside the limit.
    const auto latest = m_Store->LatestEvents(2);
    ASSERT_EQ(latest.size(), 2u);
    EXPECT_EQ(latest[0].m_Event.m_Name, "reward_video");
    EXPECT_EQ(latest[0].m_Event.m_Params, R"({"reward_type":"continue"})");
    EXPECT_EQ(latest[1].m_Uid, "u2");
    EXPECT_EQ(latest[1].m_ReceivedAt, 1002);
}

TEST_P(StorageTest, WritesOutliveTheStore) {
    m_Store->PutProfile("u1", Value(R"({"m_Gold":5})"), 1, {});
    m_Store->SubmitLevel("u1", "U", 1, 1);
    // The old store is closed before a new one opens on the same database, so the values read
    // below cannot come from the first object's memory.
    m_Store.reset();
    m_Store = m_Database.Open();
    EXPECT_EQ(m_Store->GetProfile("u1")->m_Text, R"({"m_Gold":5})");
    EXPECT_EQ(m_Store->FindLeaderboardRow("u1")->m_Level, 1);
}

// The name function ends the test names in the store's name, as in
// Stores/StorageTest.PicturesKeepEveryByte/Sqlite.
INSTANTIATE_TEST_SUITE_P(Stores, StorageTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return StoreName(info.param); });

}  // namespace

}  // namespace hexpop::server::test
