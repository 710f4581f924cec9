/*
 * Checks which marks a booster button shows for its access, stock and charge, and how the power
 * booster's charge and combo label change. The mark functions are compared as a table of inputs
 * and results, while the booster object is stepped by hand with shots and updates.
 */
#include "flow/BoosterAccess.h"

#include <gtest/gtest.h>

#include "flow/PowerBooster.h"

namespace hexpop {
namespace {

// Access depends on the playing level against the introduction level: for 10, level 9 is locked,
// level 10 is free and level 11 draws on stock. Fields a row leaves out keep their defaults, so
// the locked row also expects the stock of 4 to stay hidden. Free power shows a full charge even
// though 0 is passed.
TEST(BoosterAccess, EachButtonDrawsItsMarksByLevelAndStock) {
    using A = BoosterAccess;
    struct Case {
        const char* name;
        BoosterMarks marks;
        BoosterMarks expected;
    };
    const Case cases[] = {
        {"locked", StockMarks(AccessAt(10, 9), 4), {.locked = true}},
        {"free", StockMarks(AccessAt(10, 10), 4), {.unlimited = true}},
        {"stocked", StockMarks(AccessAt(10, 11), 4), {.add = true, .countShown = true, .count = 4}},
        {"empty", StockMarks(A::Stock, 0), {.add = true}},
        {"pre-game equipped", PreboostMarks(A::Stock, 2, true), {.count = 2, .tick = true}},
        {"pre-game free equipped", PreboostMarks(A::Free, 0, true), {.tick = true}},
        {"power locked", PowerMarks(A::Locked, 1, false, 0), {.locked = true}},
        {"power free", PowerMarks(A::Free, 0, false, 0), {.unlimited = true, .backing = true, .fill = 1}},
        {"power charging", PowerMarks(A::Stock, 0, false, 0.5f), {.add = true, .backing = true, .fill = 0.5f}},
        {"power full", PowerMarks(A::Stock, 3, true, 1), {.count = 3, .fullPower = true, .backing = true, .fill = 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.marks, c.expected) << c.name;
}

TEST(BoosterAccess, TheChargeMovesOnlyAboveTheIntroductionLevel) {
    for (const int32_t level : {15, 16}) {
        PowerBooster bomb;
        bomb.m_LevelToUnlock = 16;
        bomb.SetPlayingLevel(level);
        // Six sixths would fill the charge if shots counted, but at 15 and at the introduction
        // level 16 itself they do not.
        for (int shot = 0; shot < 6; ++shot) bomb.AddProgress(1.0f / 6);
        EXPECT_FALSE(bomb.m_IsPowered) << level;
        EXPECT_EQ(bomb.comboCount, 0) << level;
    }
}

TEST(BoosterAccess, TheComboLabelHidesASecondAfterItShowedAndTheDrawnChargeFollows) {
    PowerBooster bomb;
    bomb.AddProgress(0.5f);
    bomb.AddProgress(0.1f);
    EXPECT_TRUE(bomb.ComboShown());
    bomb.Update(0.9f);
    EXPECT_TRUE(bomb.ComboShown());
    // The label has now been up for 1.1 s. The drawn charge moves a fixed step per update whatever
    // the time passed, so two updates give 2 x 0.016 = 0.032.
    bomb.Update(0.2f);
    EXPECT_FALSE(bomb.ComboShown());
    EXPECT_FLOAT_EQ(bomb.m_FollowingProgress, 0.032f) << "0.016 a frame towards the charge";
}

}  // namespace
}  // namespace hexpop
