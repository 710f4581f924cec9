/*
 * Checks how the end of a level becomes stored progress and the numbers and texts shown to the
 * player. The fixture loads a profile from an in-memory store with level 5 as the current one;
 * LevelResult records stars, crowns and unlocks in that profile, and the warning and level info
 * helpers read them back. Calls build on each other: a loss, a retry from the result and a later
 * win act on the same profile, so their order decides the crown. The score counter and the star
 * clips are tested without a profile.
 */
#include "flow/LevelInfoText.h"
#include "flow/LevelResult.h"
#include "flow/YouWillLose.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/MemorySettingsStore.h"
#include "progress/KeyString.h"
#include "progress/PlayerInfo.h"

namespace hexpop {
namespace {

// Stands in for the quests: a test sets `collected`, which Win reads, and each report of gains is
// appended to `added`, so both the values and the number of reports can be checked.
class RecordingQuests final : public ResultQuests {
public:
    std::array<int32_t, 3> CollectedThisLevel() const override { return collected; }
    void AddQuestProgress(const std::array<int32_t, 3>& gains) override { added.push_back(gains); }
    std::array<int32_t, 3> collected{};
    std::vector<std::array<int32_t, 3>> added;
};

class LevelResultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The level has to be in the store before Load, which reads it into the profile.
        store.SetInt(KeyString::KEY_CURRENT_LEVEL, 5);
        profile.Load();
    }
    // The declaration order matters: the profile is built on the store and the result on the
    // profile.
    MemorySettingsStore store;
    PlayerInfo profile{store};
    LevelResult result{profile};
};

TEST_F(LevelResultTest, AWinShowsAndStoresAtLeastOneStar) {
    // Zero stars go in and one comes out; the profile and the store must both hold the raised
    // value.
    const ResultNumbers& n = result.Win(5, 0, 40);
    EXPECT_EQ(n.stars, 1);
    EXPECT_EQ(n.levelText, "Level 5");
    EXPECT_EQ(profile.GetStarLevel(5), 1);
    EXPECT_EQ(store.GetInt(KeyString::StarLevelKey(5), 0), 1);
}

TEST_F(LevelResultTest, TheBestStarsStayAndOnlyNewStarsAreAQuestGain) {
    RecordingQuests quests;
    quests.collected = {0, 12, 0};
    // Level 2 already has three stars, so a replay with one star gains 0 and leaves only the 12
    // collected: one non-zero gain, questShow 1. Level 3 has no stars yet, so two stars gain 2
    // beside the 12, and questShow becomes 2.
    profile.SetStarLevel(2, 3);
    const ResultNumbers& replay = result.Win(2, 1, 500, &quests);
    EXPECT_EQ(profile.GetStarLevel(2), 3);
    EXPECT_EQ(replay.questGains, (std::array<int32_t, 3>{0, 12, 0}));
    EXPECT_EQ(replay.questShow, 1);
    const ResultNumbers& better = result.Win(3, 2, 700, &quests);
    EXPECT_EQ(better.questGains[0], 2);
    EXPECT_EQ(better.questShow, 2);
    // Each win reports its gains once, even the replay that brought no new star.
    EXPECT_EQ(quests.added.size(), 2u);
}

TEST_F(LevelResultTest, CrownsGoToWinsBeforeAnyRetryFromTheResult) {
    struct Case {
        const char* name;
        bool retryFromResult;
        int32_t crown;
    };
    const Case cases[] = {
        {"won at the first try", false, 1},
        {"a loss left another way, then a win", false, 1},
        {"a loss retried from the result, then a win", true, -1},
    };
    int32_t level = 1;
    // Each case takes a fresh level, 2 to 4, with its crown set to 0, which means undecided. Every
    // case loses and then wins: the loss alone still leaves the crown at 1, and only
    // RetryFromResult turns it into -1, which the later win does not undo.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++level;
        profile.SetCrownLevel(level, 0);
        result.Lose(level, 0, false);
        if (c.retryFromResult) result.RetryFromResult(level);
        EXPECT_EQ(result.Win(level, 2, 300).firstAttempts, c.crown == 1);
        EXPECT_EQ(profile.GetCrownLevel(level), c.crown);
    }
}

TEST_F(LevelResultTest, OnlyWinningTheHighestUnlockedLevelUnlocksTheNext) {
    // Level 3 lies below the current level 5, so winning it moves nothing; winning 5 moves the
    // profile to 6 and writes that to the store.
    EXPECT_FALSE(result.Win(3, 1, 100).unlockedNext);
    EXPECT_EQ(profile.m_CurrentLevel, 5);
    EXPECT_TRUE(result.Win(5, 1, 100).unlockedNext);
    EXPECT_EQ(profile.m_CurrentLevel, 6);
    EXPECT_EQ(store.GetInt(KeyString::KEY_CURRENT_LEVEL, 0), 6);
}

TEST_F(LevelResultTest, TheLoseFaceAndItsTwoStepRetry) {
    EXPECT_TRUE(result.Lose(5, 90, false).continueInteractable);
    // The third argument is what takes away the continue button; level and score are the same as
    // in the call above. Retry stays shown until its first step is taken.
    const ResultNumbers& forced = result.Lose(5, 90, true);
    EXPECT_EQ(forced.levelText, "Out of Bubble");
    EXPECT_FALSE(forced.continueInteractable);
    EXPECT_TRUE(forced.retryShown);
    result.OnRetryFirstStep();
    EXPECT_FALSE(result.Numbers().retryShown);
}

TEST_F(LevelResultTest, TheLeaveLevelWarningShowsTheCrownOnlyWhileUndecided) {
    EXPECT_TRUE(MakeYouWillLose(profile, 5, {}).crown);
    result.Lose(5, 0, false);
    result.RetryFromResult(5);
    // The three quest numbers are matched by position: the second, 0, becomes hardQuest and the
    // third, 7, legendQuest.
    const YouWillLose warning = MakeYouWillLose(profile, 5, {3, 0, 7});
    EXPECT_FALSE(warning.crown);
    EXPECT_EQ(warning.hardQuest, 0);
    EXPECT_EQ(warning.legendQuest, 7);
}

TEST_F(LevelResultTest, TheLevelInfoNamesTheModeAndTheBestStars) {
    profile.SetStarLevel(3, 2);
    const LevelInfoText rotating = MakeLevelInfoText(profile, 3, GAME_MODE::DINO_ROTATE);
    EXPECT_EQ(rotating.level, "Level 3");
    // The texts are compared exactly: the rotating mode's ends in an exclamation mark, the one for
    // DINO_COLOR does not.
    EXPECT_EQ(rotating.mode, "Collect all gems!");
    EXPECT_EQ(rotating.stars, 2);
    EXPECT_EQ(MakeLevelInfoText(profile, 4, GAME_MODE::RUBY).mode, "Clear the top!");
    EXPECT_EQ(MakeLevelInfoText(profile, 4, GAME_MODE::DINO_COLOR).mode, "Collect all gems");
}

TEST(ScoreCountUp, CountsToTheTargetInOneAndAHalfSeconds) {
    ScoreCountUp up;
    up.Start(0, 1000);
    // Half of the 1.5 seconds gives half of 1000. The second step brings the total to 1.55
    // seconds, past the end, and the text must stop at the target instead of overshooting.
    up.Update(0.75f);
    EXPECT_EQ(up.Text(), "500");
    up.Update(0.8f);
    EXPECT_TRUE(up.Done());
    EXPECT_EQ(up.Text(), "1000");
}

TEST(LevelResultStars, ClipsAndSounds) {
    EXPECT_EQ(LevelResult::StarClip(2), "2star");
    EXPECT_EQ(LevelResult::StarLoopClip(2), "2star2");
    // Zero stars fall back to the one-star clip, in line with a win never storing less than one.
    EXPECT_EQ(LevelResult::StarClip(0), "1star");
    EXPECT_FLOAT_EQ(LevelResult::StarSoundAt(2, 1), 0.3f);
    EXPECT_FLOAT_EQ(LevelResult::StarSoundAt(2, 2), 0.65f);
    // With two stars the sounds come at 0.3 and 0.65 seconds; a negative time means that the third
    // star has no sound.
    EXPECT_LT(LevelResult::StarSoundAt(2, 3), 0);
}

}  // namespace
}  // namespace hexpop
