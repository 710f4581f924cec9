/*
 * Pins the JSON form of UserData from both sides: the exact text ToJsonString writes and what
 * FromJsonString takes back. The reader's result tests false on failure and the reason goes into
 * an optional error string, so the tests check the result before they compare whole records with
 * ==. Plain numbers start at 0 and plain lists start empty, while the two quest lists are
 * optional, so an absent list and an empty one are different states.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/UserData.h"

namespace hexpop {
namespace {

using Ints = std::vector<int32_t>;

TEST(UserData, NewRecordHasEmptyListsAndNoQuestLists) {
    const UserData data;
    EXPECT_TRUE(data.m_LevelStars.empty());
    EXPECT_TRUE(data.m_LevelCrown.empty());
    EXPECT_TRUE(data.m_BoostAmount.empty());
    EXPECT_TRUE(data.m_ChallengeProgress.empty());
    EXPECT_TRUE(data.m_ChallengeCompleted.empty());
    EXPECT_FALSE(data.m_QuestId.has_value());
    EXPECT_FALSE(data.m_QuestProgress.has_value());
}

TEST(UserData, AbsentQuestListsAreLeftOutOfTheJson) {
    const std::string json = UserData{}.ToJsonString();
    // The comparison is on the whole string, so key order and the lack of spaces are pinned too,
    // and a new field changes this text.
    EXPECT_EQ(json,
              "{\"m_CurrentLevel\":0,\"m_PlayingLevel\":0,\"m_Gold\":0,\"m_RewardProgress\":0,"
              "\"m_DailyGiftDay\":0,\"m_DailyGiftCount\":0,\"m_UserRate\":0,\"m_LevelStars\":[],"
              "\"m_LevelCrown\":[],\"m_BoostAmount\":[],\"m_StarChestProgress\":0,"
              "\"m_LevelChestProgress\":0,\"m_ChallengeProgress\":[],\"m_ChallengeCompleted\":[],"
              "\"m_ChestCollected\":0,\"m_UnlimitedLife\":0}");
    const auto read = UserData::FromJsonString(json);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, UserData{});
}

TEST(UserData, ReadingFillsPresentKeysAndKeepsTheRest) {
    std::string error;
    const auto read = UserData::FromJsonString(
        "{ \"m_Gold\" : 250, \"unknown\": {\"deep\": [1, \"x\", null]}, \"m_LevelStars\": [3, 1],\n"
        "  \"m_QuestProgress\": [], \"m_Other\": \"text\", \"m_CurrentLevel\": 3 }",
        &error);
    ASSERT_TRUE(read) << error;
    UserData expected;
    expected.m_Gold = 250;
    expected.m_LevelStars = {3, 1};
    // An empty array in the text gives a list that is present but has no items, which is not equal
    // to an absent one.
    expected.m_QuestProgress = Ints{};
    expected.m_CurrentLevel = 3;
    EXPECT_EQ(*read, expected);
    EXPECT_FALSE(read->m_QuestId.has_value()) << "a copy without m_QuestId leaves it absent";
}

TEST(UserData, AcceptsTheWholeInt32Range) {
    const auto read = UserData::FromJsonString(
        "{\"m_Gold\":-2147483648,\"m_CurrentLevel\":2147483647,\"m_QuestId\":[-1,2147483647]}");
    ASSERT_TRUE(read);
    // Written as a subtraction because 2147483648 alone does not fit a 32-bit int, and the minus
    // sign is applied only afterwards.
    EXPECT_EQ(read->m_Gold, -2'147'483'647 - 1);
    EXPECT_EQ(read->m_CurrentLevel, 2'147'483'647);
    EXPECT_EQ(read->m_QuestId, (Ints{-1, 2'147'483'647}));
}

TEST(UserData, MalformedOrMistypedCopiesGiveAnError) {
    // The numbers sit just past the limits: 2147483648 is one above the int32 maximum, -2147483649
    // one below the minimum. 4294967296 is 2^32, which would turn into 0 if it were cut to 32
    // bits.
    const char* cases[] = {
        "",
        "{",
        "{\"m_Gold\":1,}",
        "{} trailing",
        "[1,2]",
        "null",
        "42",
        "{\"m_Gold\":\"5\"}",
        "{\"m_Gold\":1.5}",
        "{\"m_Gold\":true}",
        "{\"m_Gold\":null}",
        "{\"m_Gold\":2147483648}",
        "{\"m_Gold\":-2147483649}",
        "{\"m_Gold\":18446744073709551616}",
        "{\"m_LevelStars\":5}",
        "{\"m_LevelStars\":[1,\"x\"]}",
        "{\"m_LevelStars\":[1,[2]]}",
        "{\"m_BoostAmount\":{\"a\":1}}",
        "{\"m_QuestId\":null}",
        "{\"m_QuestProgress\":[0,0,4294967296]}",
        "\xff\xfe{}",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(UserData::FromJsonString(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // The error argument may be left out, and the failure still shows in the result.
    EXPECT_FALSE(UserData::FromJsonString("{\"m_Gold\":\"5\"}"));
}

TEST(UserData, DeeplyNestedUnknownValuesDoNotCrash) {
    // An unknown value is skipped at any depth tried here. A reader that recursed once per bracket
    // would need 10000 nested calls for this text.
    const std::string deep = "{\"x\":" + std::string(10000, '[') + std::string(10000, ']') + "}";
    EXPECT_TRUE(UserData::FromJsonString(deep));
    const std::string unbalanced = "{\"x\":" + std::string(10000, '[') + "}";
    EXPECT_FALSE(UserData::FromJsonString(unbalanced));
}

}  // namespace
}  // namespace hexpop
