#include <gtest/gtest.h>

#include <string>

#include "flow/PowerBooster.h"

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

}  // namespace
}  // namespace hexpop
