/*
 * Checks how the player's record moves between memory, the key-value store, its JSON text and a
 * copy from the cloud. Most tests load a PlayerInfo from the fixture's recording store, change it,
 * and then look at both the fields and the log of reads, writes and batches. Set-up writes land in
 * the same log, so a test that compares the log clears it first or counts them in. Loading a
 * second profile from the same store plays the part of a restart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingStore.h"
#include "core/GlobalConfig.h"
#include "progress/KeyString.h"
#include "progress/PlayerInfo.h"

namespace hexpop {
namespace {

using Ints = std::vector<int32_t>;

class PlayerInfoTest : public ::testing::Test {
protected:
    // Every profile made here works on the fixture's single store, so a later call sees what an
    // earlier profile wrote.
    PlayerInfo Loaded() {
        PlayerInfo info(m_Store);
        info.Load();
        return info;
    }
    // A missing entry reads as -999, which no test stores, so it cannot pass for a real 0 or -1.
    int32_t Stored(const std::string& key) { return m_Store.GetInt(key, -999); }

    test::RecordingStore m_Store;
};

TEST_F(PlayerInfoTest, FreshInstallLoadsDefaults) {
    const PlayerInfo info = Loaded();
    EXPECT_EQ(info.m_CurrentLevel, 1);
    EXPECT_EQ(info.m_PlayingLevel, 1);
    EXPECT_EQ(info.m_Gold, 0);
    EXPECT_EQ(info.m_RewardProgress, 0);
    EXPECT_EQ(info.m_DailyGiftDay, 0);
    EXPECT_EQ(info.m_DailyGiftCount, 0);
    EXPECT_EQ(info.m_UserRate, 0);
    EXPECT_TRUE(info.m_LevelStars.empty());
    EXPECT_TRUE(info.m_LevelCrown.empty());
    EXPECT_EQ(info.m_BoostAmount, Ints(7, 0));
    EXPECT_EQ(info.m_StarChestProgress, 0);
    // The level chest progress is the one scalar besides the two levels that does not start at 0.
    // Quest ids start at -1, meaning no quest, because 0 is a valid id.
    EXPECT_EQ(info.m_LevelChestProgress, 20);
    EXPECT_TRUE(info.m_ChallengeProgress.empty());
    EXPECT_TRUE(info.m_ChallengeCompleted.empty());
    EXPECT_EQ(info.m_ChestCollected, 0);
    EXPECT_EQ(info.m_UnlimitedLife, 0);
    EXPECT_EQ(info.m_QuestId, (Ints{-1, -1, -1}));
    EXPECT_EQ(info.m_QuestProgress, (Ints{0, 0, 0}));
    EXPECT_TRUE(m_Store.Writes().empty()) << "Load must not write";
}

TEST_F(PlayerInfoTest, LoadReadsEntriesInOrder) {
    // Level 3 is reached but not completed, so only levels 1 and 2 have star and crown keys in the
    // expected list.
    m_Store.SetInt(KeyString::KEY_CURRENT_LEVEL, 3);
    m_Store.ClearLog();
    Loaded();
    const std::vector<std::string> expected = {
        "key_current_level",    "key_playing_level",       "key_gold",
        "key_reward_progress",  "key_daily_gift",          "key_daily_count",
        "key_rate_us",          "key_star_chest_progress", "key_level_chest_progress",
        "key_chest_collected",  "key_unlimited_life",      "key_quest_id0",
        "key_quest_id1",        "key_quest_id2",           "key_quest_progress0",
        "key_quest_progress1",  "key_quest_progress2",     "key_star_level_1",
        "key_star_level_2",     "key_crown_level_1",       "key_crown_level_2",
        "key_boosterPREBOOST1", "key_boosterPREBOOST2",    "key_boosterBOOST1",
        "key_boosterBOOST2",    "key_boosterBOOST3",       "key_boosterBOOST4",
        "key_boosterPREBOOST3",
    };
    // Compares the whole sequence, so an added, missing, repeated or moved read fails. Scalars
    // come first, then quests, stars, crowns and boosters.
    EXPECT_EQ(m_Store.Reads(), expected);
}

TEST_F(PlayerInfoTest, LoadReadsStarsAndCrownsOfCompletedLevelsOnly) {
    m_Store.SetInt(KeyString::KEY_CURRENT_LEVEL, 5);
    for (int32_t level = 1; level <= 5; ++level) {
        // Levels 1 to 5 get 2, 3, 1, 2, 3 stars, and the crowns alternate between 1 and -1.
        m_Store.SetInt(KeyString::StarLevelKey(level), level % 3 + 1);
        m_Store.SetInt(KeyString::CrownLevelKey(level), level % 2 ? 1 : -1);
    }
    // A gap in the stored stars must load as 0 in its own place, giving 2, 0, 1, 2, and not shift
    // the later levels down.
    m_Store.DeleteKey(KeyString::StarLevelKey(2));
    const PlayerInfo info = Loaded();
    EXPECT_EQ(info.m_LevelStars, (Ints{2, 0, 1, 2}));
    EXPECT_EQ(info.m_LevelCrown, (Ints{1, -1, 1, -1}));
    EXPECT_EQ(info.GetStarLevel(5), 0) << "the unlocked level is not read";
    EXPECT_EQ(info.GetCrownLevel(5), 0);
}

TEST_F(PlayerInfoTest, LoadReadsStoredScalarsAndBoosters) {
    m_Store.SetInt(KeyString::KEY_PLAYING_LEVEL, 7);
    m_Store.SetInt(KeyString::KEY_GOLD, 1234);
    m_Store.SetInt(KeyString::KEY_LEVEL_CHEST_PROGRESS, 3);
    m_Store.SetInt(KeyString::KEY_CHEST_COLLECTED, 9);
    m_Store.SetInt(KeyString::BoosterKey(BOOSTER_TYPE::BOOST3), 6);
    m_Store.SetInt(KeyString::BoosterKey(BOOSTER_TYPE::PREBOOST3), 2);
    m_Store.SetInt(KeyString::QuestProgressKey(1), 40);
    const PlayerInfo info = Loaded();
    EXPECT_EQ(info.m_PlayingLevel, 7);
    EXPECT_EQ(info.GetGold(), 1234);
    EXPECT_EQ(info.m_LevelChestProgress, 3);
    EXPECT_EQ(info.m_ChestCollected, 9);
    // The list follows the booster order, with BOOST3 at index 4 and PREBOOST3 last at index 6,
    // after BOOST4.
    EXPECT_EQ(info.m_BoostAmount, (Ints{0, 0, 0, 0, 6, 0, 2}));
    EXPECT_EQ(info.m_QuestProgress, (Ints{0, 40, 0}));
}

TEST_F(PlayerInfoTest, LoadClampsTheLevelReached) {
    struct Case {
        int32_t stored;
        int32_t loaded;
    };
    // The upper limit is one past the last level, which stands for a player who has completed them
    // all.
    const Case cases[] = {
        {2'000'000'000, GlobalConfig::MAX_LEVEL + 1},
        {GlobalConfig::MAX_LEVEL + 1, GlobalConfig::MAX_LEVEL + 1},
        {0, 1},
        {-7, 1},
    };
    for (const Case& c : cases) {
        m_Store.SetInt(KeyString::KEY_CURRENT_LEVEL, c.stored);
        const PlayerInfo info = Loaded();
        EXPECT_EQ(info.m_CurrentLevel, c.loaded) << c.stored;
        // The lists hold one entry per completed level. Without the clamp, a damaged value such as
        // 2,000,000,000 would also set the length of both lists.
        EXPECT_EQ(info.m_LevelStars.size(), static_cast<std::size_t>(c.loaded - 1)) << c.stored;
        EXPECT_EQ(info.m_LevelCrown.size(), static_cast<std::size_t>(c.loaded - 1)) << c.stored;
    }
}

TEST_F(PlayerInfoTest, StoredQuestIdOutsideTheTableMeansNoQuest) {
    struct Case {
        int32_t stored;
        int32_t loaded;
    };
    // With the default table sizes, ids 0 to 3 are valid. 4 is the first one outside, and any
    // negative id becomes -1.
    const Case cases[] = {{0, 0}, {3, 3}, {4, -1}, {100, -1}, {-1, -1}, {-5, -1}};
    for (const Case& c : cases) {
        for (int32_t slot = 0; slot < 3; ++slot) m_Store.SetInt(KeyString::QuestIdKey(slot), c.stored);
        const PlayerInfo info = Loaded();
        EXPECT_EQ(info.m_QuestId, Ints(3, c.loaded)) << c.stored;
    }
}

TEST_F(PlayerInfoTest, QuestTableSizesApplyPerSlot) {
    for (int32_t slot = 0; slot < 3; ++slot) m_Store.SetInt(KeyString::QuestIdKey(slot), 5);
    // Id 5 needs a table of at least 6 entries, so it survives in slots 0 and 2 and is dropped in
    // slot 1, whose table has 5.
    PlayerInfo info(m_Store, {6, 5, 9});
    info.Load();
    EXPECT_EQ(info.m_QuestId, (Ints{5, -1, 5}));
    // New sizes are applied to the ids already in memory. Slot 2 loses its id, but slot 1 stays at
    // -1 although 5 would now fit, because the id was dropped at loading and is not read again.
    info.SetQuestTableSizes({6, 6, 2});
    EXPECT_EQ(info.m_QuestId, (Ints{5, -1, -1}));
}

TEST_F(PlayerInfoTest, SaveWritesScalarsInOrderAndNoLists) {
    PlayerInfo info = Loaded();
    info.m_CurrentLevel = 12;
    info.m_Gold = 300;
    // Changed on purpose, to show that Save leaves the lists to their own writers.
    info.m_LevelStars = {3, 3};
    m_Store.ClearLog();
    info.Save();
    const std::vector<std::string> expected = {
        "key_current_level",        "key_playing_level",   "key_gold",           "key_reward_progress",
        "key_daily_gift",           "key_daily_count",     "key_rate_us",        "key_star_chest_progress",
        "key_level_chest_progress", "key_chest_collected", "key_unlimited_life",
    };
    EXPECT_EQ(m_Store.Writes(), expected);
    EXPECT_EQ(m_Store.Batches(), std::vector<std::vector<std::string>>{expected}) << "one save, one write";
    EXPECT_EQ(Stored("key_current_level"), 12);
    EXPECT_EQ(Stored("key_gold"), 300);
    EXPECT_EQ(Stored("key_level_chest_progress"), 20);
}

TEST_F(PlayerInfoTest, ListWritersUseTheirKeyForms) {
    PlayerInfo info = Loaded();
    info.m_LevelStars = {3, 1};
    info.m_LevelCrown = {1, -1};
    info.m_QuestId = {2, 0, 1};
    info.m_QuestProgress = {5, 6, 7};
    // Seven different values, so two boosters swapped between keys would show up.
    info.m_BoostAmount = {1, 2, 3, 4, 5, 6, 7};
    info.m_ChallengeProgress = {8};
    info.m_ChallengeCompleted = {1};
    m_Store.ClearLog();
    info.SaveStarLevelsToPrep();
    info.SaveCrownLevelsToPrep();
    info.SaveQuestIdToPrep();
    info.SaveQuestProgressToPrep();
    info.SaveBoostAmountToPrep();
    // Challenge keys count from 0, unlike the star and crown keys, which count from level 1.
    info.SaveChallengeProgressToPrep();
    info.SaveChallengeCompletedToPrep();
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"key_star_level_1", 3},
        {"key_star_level_2", 1},
        {"key_crown_level_1", 1},
        {"key_crown_level_2", -1},
        {"key_quest_id0", 2},
        {"key_quest_id1", 0},
        {"key_quest_id2", 1},
        {"key_quest_progress0", 5},
        {"key_quest_progress1", 6},
        {"key_quest_progress2", 7},
        {"key_boosterPREBOOST1", 1},
        {"key_boosterPREBOOST2", 2},
        {"key_boosterBOOST1", 3},
        {"key_boosterBOOST2", 4},
        {"key_boosterBOOST3", 5},
        {"key_boosterBOOST4", 6},
        {"key_boosterPREBOOST3", 7},
        {"key_challenge_progress_0", 8},
        {"key_challenge_completed_0", 1},
    };
    // Checked with ASSERT because the loop below indexes Writes() by the length of the expected
    // list.
    ASSERT_EQ(m_Store.Writes().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(m_Store.Writes()[i], expected[i].first);
        EXPECT_EQ(Stored(expected[i].first), expected[i].second) << expected[i].first;
    }
    // One size for each writer called above, in the same order. They add up to the 19 expected
    // entries.
    const std::vector<std::size_t> sizes = {2, 2, 3, 3, 7, 1, 1};
    ASSERT_EQ(m_Store.Batches().size(), sizes.size()) << "each list is one write";
    for (std::size_t i = 0; i < sizes.size(); ++i) EXPECT_EQ(m_Store.Batches()[i].size(), sizes[i]) << i;

    m_Store.ClearLog();
    // Ids and progress share one batch of six keys, so neither is written without the other.
    info.SaveQuests();
    EXPECT_EQ(
        m_Store.Batches(),
        (std::vector<std::vector<std::string>>{{"key_quest_id0", "key_quest_id1", "key_quest_id2",
                                                "key_quest_progress0", "key_quest_progress1", "key_quest_progress2"}}))
        << "a quest update writes the ids with their progress";
}

TEST_F(PlayerInfoTest, GoldSettersWriteAtOnceWithoutFloor) {
    PlayerInfo info = Loaded();
    info.SetGold(50);
    EXPECT_EQ(Stored("key_gold"), 50);
    // 50 - 80 gives -30, and the debt is kept and stored rather than raised to 0. Adding 130 then
    // gives 100, not 130.
    info.AddGold(-80);
    EXPECT_EQ(info.GetGold(), -30);
    EXPECT_EQ(Stored("key_gold"), -30);
    info.AddGold(130);
    EXPECT_EQ(Stored("key_gold"), 100);
}

TEST_F(PlayerInfoTest, AddGoldSaturatesInsteadOfOverflowing) {
    PlayerInfo info = Loaded();
    info.SetGold(2'147'483'000);
    // The sum would be 2,148,483,000, which is above the int32_t maximum, so the gold stops at
    // that maximum. The negative case stops at the minimum in the same way.
    info.AddGold(1'000'000);
    EXPECT_EQ(info.GetGold(), 2'147'483'647);
    info.SetGold(-2'147'483'000);
    info.AddGold(-1'000'000);
    // Written as a subtraction because 2147483648 does not fit an int, so the minimum cannot be
    // written as a single int literal.
    EXPECT_EQ(info.GetGold(), -2'147'483'647 - 1);
}

TEST_F(PlayerInfoTest, BoostAmountAcceptsOnlyTheSevenBoosters) {
    PlayerInfo info = Loaded();
    info.SetBoostAmount(BOOSTER_TYPE::BOOST2, 4);
    EXPECT_EQ(info.GetBoostAmount(BOOSTER_TYPE::BOOST2), 4);
    EXPECT_EQ(info.m_BoostAmount[3], 4);
    EXPECT_EQ(Stored("key_boosterBOOST2"), 4);

    m_Store.ClearLog();
    // Values outside the seven boosters are ignored altogether: nothing is written, the list does
    // not grow, and reading them gives 0.
    info.SetBoostAmount(BOOSTER_TYPE::NONE, 9);
    info.SetBoostAmount(-1, 9);
    EXPECT_TRUE(m_Store.Writes().empty());
    EXPECT_EQ(info.GetBoostAmount(BOOSTER_TYPE::NONE), 0);
    EXPECT_EQ(info.GetBoostAmount(-1), 0);
    EXPECT_EQ(info.m_BoostAmount.size(), 7u);
}

TEST_F(PlayerInfoTest, BoostAmountOnAShortListReadsZeroAndGrowsOnSet) {
    // Load is not called, so the list has not been filled with its seven entries. Setting index 6
    // must first add zeros for the six before it.
    PlayerInfo info(m_Store);
    EXPECT_EQ(info.GetBoostAmount(BOOSTER_TYPE::PREBOOST3), 0);
    info.SetBoostAmount(BOOSTER_TYPE::PREBOOST3, 2);
    EXPECT_EQ(info.m_BoostAmount, (Ints{0, 0, 0, 0, 0, 0, 2}));
}

TEST_F(PlayerInfoTest, SetStarLevelAppendsPastTheEndAndReplacesWithin) {
    m_Store.SetInt(KeyString::KEY_CURRENT_LEVEL, 3);
    PlayerInfo info = Loaded();
    ASSERT_EQ(info.m_LevelStars, (Ints{0, 0}));
    EXPECT_EQ(info.GetStarLevel(3), 0) << "the unlocked level has no stars before its win";

    // Level 3 belongs at index 2, just past the two loaded entries, so it is appended. Setting it
    // again later replaces that entry instead of adding another.
    info.SetStarLevel(3, 2);
    EXPECT_EQ(info.m_LevelStars, (Ints{0, 0, 2}));
    info.SetStarLevel(1, 3);
    EXPECT_EQ(info.m_LevelStars, (Ints{3, 0, 2}));
    info.SetStarLevel(3, 3);
    EXPECT_EQ(info.m_LevelStars, (Ints{3, 0, 3}));
    EXPECT_EQ(Stored("key_star_level_1"), 3);
    EXPECT_EQ(Stored("key_star_level_3"), 3);

    info.SetCrownLevel(3, 1);
    EXPECT_EQ(info.m_LevelCrown, (Ints{0, 0, 1}));
    EXPECT_EQ(Stored("key_crown_level_3"), 1);

    // Levels 4 and 5 are filled with 0 so that level 6 lands at index 5. Appending directly would
    // record its star under level 4.
    info.SetStarLevel(6, 1);
    EXPECT_EQ(info.m_LevelStars, (Ints{3, 0, 3, 0, 0, 1})) << "a level further out keeps its own place";
    EXPECT_EQ(info.GetStarLevel(6), 1);
}

TEST_F(PlayerInfoTest, LevelAccessorsIgnoreLevelsBelowOne) {
    PlayerInfo info = Loaded();
    m_Store.ClearLog();
    // Level N is kept at index N - 1, so level 0 or below has no place in the list. Setters must
    // skip such levels without writing, and getters return 0.
    info.SetStarLevel(0, 3);
    info.SetCrownLevel(-2, 1);
    EXPECT_TRUE(m_Store.Writes().empty());
    EXPECT_TRUE(info.m_LevelStars.empty());
    EXPECT_EQ(info.GetStarLevel(0), 0);
    EXPECT_EQ(info.GetCrownLevel(-1), 0);
}

TEST_F(PlayerInfoTest, RetryCrownOfTheUnlockedLevelIsNotReadBackAfterRestart) {
    m_Store.SetInt(KeyString::KEY_CURRENT_LEVEL, 3);
    PlayerInfo first = Loaded();
    // The -1 does reach the store, but level 3 is only unlocked, and Load reads crowns just for
    // the levels below the one reached. After the restart the list has two entries and level 3
    // reads as 0.
    first.SetCrownLevel(3, -1);
    EXPECT_EQ(Stored("key_crown_level_3"), -1);

    PlayerInfo restarted = Loaded();
    EXPECT_EQ(restarted.m_LevelCrown.size(), 2u);
    EXPECT_EQ(restarted.GetCrownLevel(3), 0) << "a later first win still earns crown 1";
}

TEST_F(PlayerInfoTest, ChallengeAccessorsStayInsideTheirLists) {
    PlayerInfo info = Loaded();
    m_Store.ClearLog();
    // The challenge lists are empty after Load, and their setters do not grow them, unlike
    // SetStarLevel. An index outside the list is neither kept nor written.
    info.SetChallengeProgress(0, 5);
    info.SetChallengeCompleted(0, 1);
    EXPECT_TRUE(m_Store.Writes().empty());
    EXPECT_EQ(info.GetChallengeProgress(0), 0);
    EXPECT_EQ(info.GetChallengeCompleted(-1), 0);

    info.m_ChallengeProgress = {0, 0};
    info.SetChallengeProgress(1, 5);
    info.SetChallengeProgress(2, 6);
    info.SetChallengeProgress(-1, 6);
    EXPECT_EQ(info.m_ChallengeProgress, (Ints{0, 5}));
    EXPECT_EQ(info.GetChallengeProgress(1), 5);
    // Of the three calls only index 1 lies inside the two-entry list, so its key is the only one
    // written.
    EXPECT_EQ(m_Store.Writes(), std::vector<std::string>{"key_challenge_progress_1"});
}

TEST_F(PlayerInfoTest, UniqueIdPrefersTheSocialId) {
    struct Case {
        const char* facebookId;
        const char* expected;
    };
    // Both "none" and an empty id count as no social login and fall back to the device id.
    const Case cases[] = {{"none", "device-42"}, {"", "device-42"}, {"10203", "10203"}};
    PlayerInfo info(m_Store);
    for (const Case& c : cases) {
        info.SetIdentity(c.facebookId, "device-42");
        EXPECT_EQ(info.GetUniqueID(), c.expected) << c.facebookId;
    }
}

// Counts logins and keeps each uploaded text, so a test can tell which calls on the profile reach
// the online side.
class RecordingHooks final : public ProfileOnlineHooks {
public:
    void StartSocialLogin() override { ++m_LoginStarts; }
    void SaveUserDataToCloud(const std::string& json) override { m_Uploads.push_back(json); }

    int m_LoginStarts = 0;
    std::vector<std::string> m_Uploads;
};

TEST_F(PlayerInfoTest, OnlineHooksAreCalledOnlyWhenInstalled) {
    // Without hooks, loading and uploading must still work as plain local calls, since an install
    // need not have an online side.
    PlayerInfo info(m_Store);
    info.Load();
    info.SaveUserDataToCloud();

    RecordingHooks hooks;
    info.SetOnlineHooks(&hooks);
    info.Load();
    EXPECT_EQ(hooks.m_LoginStarts, 1);
    // Changing the gold does not upload anything by itself. The single upload expected below comes
    // from the explicit SaveUserDataToCloud call.
    info.AddGold(5);
    info.SaveUserDataToCloud();
    ASSERT_EQ(hooks.m_Uploads.size(), 1u);
    EXPECT_EQ(hooks.m_Uploads[0], info.ToJsonString());

    // The profile was given the address of a local object. Passing null detaches it, and later
    // uploads are skipped.
    info.SetOnlineHooks(nullptr);
    info.SaveUserDataToCloud();
    EXPECT_EQ(hooks.m_Uploads.size(), 1u);
}

TEST_F(PlayerInfoTest, JsonCopyIsCompactInFieldOrder) {
    const PlayerInfo info = Loaded();
    // Compared as raw text, so a space, a renamed field or a changed order fails even if the JSON
    // would still mean the same.
    EXPECT_EQ(info.ToJsonString(),
              "{\"m_CurrentLevel\":1,\"m_PlayingLevel\":1,\"m_Gold\":0,\"m_RewardProgress\":0,"
              "\"m_DailyGiftDay\":0,\"m_DailyGiftCount\":0,\"m_UserRate\":0,\"m_LevelStars\":[],"
              "\"m_LevelCrown\":[],\"m_BoostAmount\":[0,0,0,0,0,0,0],\"m_StarChestProgress\":0,"
              "\"m_LevelChestProgress\":20,\"m_ChallengeProgress\":[],\"m_ChallengeCompleted\":[],"
              "\"m_ChestCollected\":0,\"m_UnlimitedLife\":0,\"m_QuestId\":[-1,-1,-1],"
              "\"m_QuestProgress\":[0,0,0]}");
}

TEST_F(PlayerInfoTest, JsonCopyReadsBackIntoTheSameRecord) {
    PlayerInfo info = Loaded();
    info.m_CurrentLevel = 4;
    info.m_PlayingLevel = 2;
    info.m_Gold = -15;
    info.m_RewardProgress = 6;
    info.m_DailyGiftDay = 31;
    info.m_DailyGiftCount = 7;
    info.m_UserRate = 1;
    info.m_LevelStars = {3, 2, 1};
    info.m_LevelCrown = {1, -1, 0};
    // The largest int32_t here and the smallest in the quest progress check that neither end of
    // the range is lost on the way through text.
    info.m_BoostAmount = {1, 2, 3, 4, 5, 6, 2'147'483'647};
    info.m_StarChestProgress = 8;
    info.m_LevelChestProgress = 9;
    info.m_ChestCollected = 10;
    info.m_UnlimitedLife = 11;
    info.m_QuestId = {0, 3, 2};
    info.m_QuestProgress = {5, 60, -2'147'483'647 - 1};

    std::string error;
    const auto read = UserData::FromJsonString(info.ToJsonString(), &error);
    // Stops the test before the result is dereferenced if parsing failed, and shows the parser's
    // message.
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, info.ToUserData());
    EXPECT_EQ(read->ToJsonString(), info.ToJsonString());
}

// Builds a record that survives adoption unchanged: level 4 goes with exactly three stars and
// crowns, and the quest ids fit the default tables. Keep these in step when editing, or the
// comparisons after adopting and reloading will fail.
UserData CloudCopy() {
    UserData data;
    data.m_CurrentLevel = 4;
    data.m_PlayingLevel = 3;
    data.m_Gold = 777;
    data.m_RewardProgress = 1;
    data.m_DailyGiftDay = 12;
    data.m_DailyGiftCount = 3;
    data.m_UserRate = 1;
    data.m_LevelStars = {3, 2, 1};
    data.m_LevelCrown = {1, -1, 1};
    data.m_BoostAmount = {7, 6, 5, 4, 3, 2, 1};
    data.m_StarChestProgress = 2;
    data.m_LevelChestProgress = 5;
    data.m_ChestCollected = 6;
    data.m_UnlimitedLife = 1;
    data.m_QuestId = Ints{1, 2, 3};
    data.m_QuestProgress = Ints{4, 5, 6};
    return data;
}

TEST_F(PlayerInfoTest, AdoptRewritesEveryEntry) {
    m_Store.SetInt(KeyString::KEY_CURRENT_LEVEL, 2);
    m_Store.SetInt(KeyString::StarLevelKey(1), 1);
    // Local values that differ from the cloud copy, so an entry left unwritten by the adoption is
    // noticed below.
    m_Store.SetInt(KeyString::BoosterKey(BOOSTER_TYPE::PREBOOST1), 99);
    PlayerInfo info = Loaded();
    const UserData cloud = CloudCopy();
    info.AdoptUserData(cloud);

    EXPECT_EQ(info.ToUserData(), cloud);
    EXPECT_EQ(Stored("key_first_time"), 1);
    const std::pair<std::string, int32_t> entries[] = {
        {"key_current_level", 4},    {"key_playing_level", 3},       {"key_gold", 777},
        {"key_reward_progress", 1},  {"key_daily_gift", 12},         {"key_daily_count", 3},
        {"key_rate_us", 1},          {"key_star_chest_progress", 2}, {"key_level_chest_progress", 5},
        {"key_chest_collected", 6},  {"key_unlimited_life", 1},      {"key_star_level_1", 3},
        {"key_star_level_2", 2},     {"key_star_level_3", 1},        {"key_crown_level_1", 1},
        {"key_crown_level_2", -1},   {"key_crown_level_3", 1},       {"key_boosterPREBOOST1", 7},
        {"key_boosterPREBOOST3", 1}, {"key_quest_id0", 1},           {"key_quest_id2", 3},
        {"key_quest_progress0", 4},  {"key_quest_progress2", 6},
    };
    for (const auto& [key, value] : entries) EXPECT_EQ(Stored(key), value) << key;
    // The log is not cleared in this test, so the three SetInt calls above count as one batch
    // each.
    ASSERT_EQ(m_Store.Batches().size(), 4u) << "three set-up writes, then one for the whole adoption";
    // key_first_time closes the batch, after all the adopted values.
    EXPECT_EQ(m_Store.Batches().back().back(), "key_first_time");

    // A fresh load checks the stored entries as a whole, including those not listed above.
    const PlayerInfo restarted = Loaded();
    EXPECT_EQ(restarted.ToUserData(), cloud);
}

TEST_F(PlayerInfoTest, AdoptTakesQuestListsOnlyWhenComplete) {
    struct Case {
        std::optional<Ints> questId;
        Ints expected;
    };
    // A missing list or one with fewer than three ids leaves the local quests as they are. Extra
    // ids are cut off, and ids outside the tables become -1, so 9, -4, 1 turns into -1, -1, 1.
    const Case cases[] = {
        {std::nullopt, {0, 1, 2}},     {Ints{3, 3}, {0, 1, 2}},       {Ints{3, 3, 3}, {3, 3, 3}},
        {Ints{3, 2, 1, 0}, {3, 2, 1}}, {Ints{9, -4, 1}, {-1, -1, 1}},
    };
    for (const Case& c : cases) {
        PlayerInfo info(m_Store);
        info.Load();
        // Set in memory only. When the local list is kept, the stored check below still expects
        // its first id, so adoption must write the quests in that case as well.
        info.m_QuestId = {0, 1, 2};
        UserData cloud = CloudCopy();
        cloud.m_QuestId = c.questId;
        info.AdoptUserData(cloud);
        EXPECT_EQ(info.m_QuestId, c.expected);
        EXPECT_EQ(Stored("key_quest_id0"), c.expected[0]);
    }
}

TEST_F(PlayerInfoTest, AdoptClampsTheLevelReached) {
    PlayerInfo info = Loaded();
    UserData cloud = CloudCopy();
    // A cloud copy gets the same limit as a stored level, and the limited value, not the one
    // received, is what goes into the store.
    cloud.m_CurrentLevel = 2'000'000'000;
    info.AdoptUserData(cloud);
    EXPECT_EQ(info.m_CurrentLevel, GlobalConfig::MAX_LEVEL + 1);
    EXPECT_EQ(Stored("key_current_level"), GlobalConfig::MAX_LEVEL + 1);
}

}  // namespace
}  // namespace hexpop
