/*
 * Feeds a PowerBooster in steps of a sixth and checks the label, the charge flag and the progress
 * after matches and misses. The last test also installs a QuestProgress subclass as the current
 * one, since a completed charge is reported there and not through the booster itself. Progress and
 * combo count belong to the booster object, so each test starts with a new one.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/PowerBooster.h"
#include "progress/QuestProgress.h"

namespace hexpop {
namespace {

TEST(PowerBooster, SixMatchingShotsChargeTheBombWithComboLabels) {
    PowerBooster bomb;
    bomb.AddProgress(1.0f / 6);
    EXPECT_EQ(bomb.m_ComboText, "");
    for (int shot = 2; shot <= 5; ++shot) {
        bomb.AddProgress(1.0f / 6);
        EXPECT_EQ(bomb.m_ComboText, "ComboX" + std::to_string(shot));
        EXPECT_FALSE(bomb.m_IsPowered);
    }
    bomb.AddProgress(1.0f / 6);
    EXPECT_TRUE(bomb.m_IsPowered);
    // The comparison is exact on purpose: rounding in six float additions must not leave the
    // progress just beside 1.
    EXPECT_EQ(bomb.m_Progress, 1);
    EXPECT_EQ(bomb.m_ComboText, "BOMB POWER!!!");
    // Further matches keep the full charge and do not announce it again.
    bomb.m_ComboText.clear();
    bomb.AddProgress(1.0f / 6);
    EXPECT_EQ(bomb.m_Progress, 1);
    EXPECT_EQ(bomb.m_ComboText, "");
}

TEST(PowerBooster, AMissEmptiesAChargeShortOfFull) {
    PowerBooster bomb;
    for (int i = 0; i < 5; ++i) bomb.AddProgress(1.0f / 6);
    bomb.DestroyProgress();
    EXPECT_EQ(bomb.m_Progress, 0);
    EXPECT_EQ(bomb.comboCount, 0);
    // The count starts again: the next second match is "ComboX2".
    bomb.AddProgress(1.0f / 6);
    bomb.AddProgress(1.0f / 6);
    EXPECT_EQ(bomb.m_ComboText, "ComboX2");
}

TEST(PowerBooster, AMissKeepsAFullCharge) {
    PowerBooster bomb;
    bomb.AddProgress(1);
    bomb.DestroyProgress();
    EXPECT_TRUE(bomb.m_IsPowered);
    EXPECT_EQ(bomb.m_Progress, 1);
}

struct LegendCounter final : QuestProgress {
    void OnCollectedQuestItem(int32_t slot, QUEST_TYPE type, OBJECT_COLOR color) override {
        // The conditions join into a bool, which adds 0 or 1, so reports for another slot, type or
        // colour leave the count alone.
        charges += slot == 2 && type == QUEST_TYPE::BOMB && color == OBJECT_COLOR::NONE;
    }
    int charges = 0;
};

TEST(PowerBooster, EachFullChargeCountsOnceForTheLegendQuest) {
    LegendCounter counter;
    QuestProgress::SetCurrent(&counter);
    PowerBooster bomb;
    // The sixth step fills the charge; the seventh and eighth arrive while it is full and must not
    // be reported again.
    for (int i = 0; i < 8; ++i) bomb.AddProgress(1.0f / 6);
    EXPECT_EQ(counter.charges, 1);
    bomb.SetPowered(false);
    bomb.ResetProgress();
    for (int i = 0; i < 6; ++i) bomb.AddProgress(1.0f / 6);
    EXPECT_EQ(counter.charges, 2) << "charged again after the bomb was used";
    // The counter lives on this test's stack, so the global pointer has to be cleared before the
    // counter goes out of scope.
    QuestProgress::SetCurrent(nullptr);
}

}  // namespace
}  // namespace hexpop
