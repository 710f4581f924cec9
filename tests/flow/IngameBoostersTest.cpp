#include "flow/IngameBoosters.h"

#include <gtest/gtest.h>

#include "flow/PlayFixture.h"

namespace hexpop {
namespace {

using test::B;
using IngameBoostersTest = test::PlayFixture;

TEST_F(IngameBoostersTest, FreeAtItsIntroductionLevelAsOftenAsWanted) {
    SetStock(B::BOOST1, 3);
    Start(5);
    EXPECT_EQ(game->boosters->Marks(B::BOOST1), (BoosterMarks{.unlimited = true}));
    for (int round = 0; round < 3; ++round) {
        Tap(B::BOOST1);
        EXPECT_EQ(LoadedKind(), OBJECT_ID::METEOR);
        Tap(B::BOOST1);
        EXPECT_EQ(LoadedKind(), OBJECT_ID::BUBBLE);
        EXPECT_EQ(Loaded()->m_Color, loadedColor);
    }
    EXPECT_EQ(Stock(B::BOOST1), 3);
}

TEST_F(IngameBoostersTest, ASwitchGivesTheFirstBoosterBack) {
    SetStock(B::BOOST1, 2);
    SetStock(B::BOOST2, 2);
    Start(20);
    Tap(B::BOOST1);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::METEOR);
    EXPECT_EQ(Stock(B::BOOST1), 1);
    Tap(B::BOOST2);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::LIGHTING);
    EXPECT_EQ(Stock(B::BOOST1), 2);
    EXPECT_EQ(Stock(B::BOOST2), 1);
    Tap(B::BOOST2);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::BUBBLE);
    EXPECT_EQ(Loaded()->m_Color, loadedColor) << "the ordinary bubble comes back in its colour";
    EXPECT_EQ(Stock(B::BOOST2), 2) << "loading and unloading leaves the stock as it was";
}

TEST_F(IngameBoostersTest, AChargedBombCostsNothingAndGoesBackIntoItsCharge) {
    Start(20);
    PowerBooster& bomb = game->powerBooster2;
    for (int shot = 0; shot < 6; ++shot) bomb.AddProgress(1.0f / 6);
    ASSERT_TRUE(bomb.m_IsPowered);
    EXPECT_TRUE(game->boosters->Marks(B::BOOST4).fullPower);
    Tap(B::BOOST4);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::BOMB_FIVE);
    Tap(B::BOOST4);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::BUBBLE);
    EXPECT_EQ(Stock(B::BOOST4), 0);
    EXPECT_TRUE(bomb.m_IsPowered);
    EXPECT_EQ(bomb.m_Progress, 1);
}

TEST_F(IngameBoostersTest, TapsThatLoadNothing) {
    struct Case {
        const char* name;
        int32_t level;
        B type;
        IngameBoosters::Tap tap;
        std::vector<B> buy;
    };
    const Case cases[] = {
        {"locked below its level", 4, B::BOOST1, IngameBoosters::Tap::Nothing, {}},
        {"empty stock opens the buy popup", 20, B::BOOST2, IngameBoosters::Tap::BuyPopup, {B::BOOST2}},
        {"an uncharged empty bomb too", 20, B::BOOST4, IngameBoosters::Tap::BuyPopup, {B::BOOST4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buyRequests.clear();
        Start(c.level);
        EXPECT_EQ(Tap(c.type), c.tap);
        EXPECT_EQ(LoadedKind(), OBJECT_ID::BUBBLE);
        EXPECT_EQ(buyRequests, c.buy);
    }
}

TEST_F(IngameBoostersTest, ATapDuringALoadIsIgnored) {
    SetStock(B::BOOST1, 2);
    Start(20);
    EXPECT_EQ(game->boosters->OnClick(B::BOOST1), IngameBoosters::Tap::Equip);
    EXPECT_EQ(game->boosters->OnClick(B::BOOST1), IngameBoosters::Tap::Busy);
    backend.RunFor(1.0);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::METEOR);
    EXPECT_EQ(Stock(B::BOOST1), 1);
}

TEST_F(IngameBoostersTest, TheIntroductionPanelNamesTheBoosterAndHidesOnALoad) {
    Start(10);
    EXPECT_TRUE(game->boosters->m_TutorialIngame);
    EXPECT_EQ(game->boosters->m_TutorialIngameMask, B::BOOST2);
    EXPECT_EQ(game->boosters->m_TutorialIngameText,
              "You just unlocked the Lightning Bubble\nIt's FREE at this level, enjoy!");
    Tap(B::BOOST2);
    EXPECT_FALSE(game->boosters->m_TutorialIngame);
    Start(11);
    EXPECT_FALSE(game->boosters->m_TutorialIngame);
}

TEST_F(IngameBoostersTest, GivenShotsReplaceTheLoadedBubbleAfterAWhile) {
    Start(16);
    game->boosters->RandomIngameBooster();
    backend.RunFor(0.7);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::BUBBLE);
    backend.RunFor(0.2);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::BOMB_FIVE) << "level 16 always gives the Bomb";
    Tap(B::BOOST4);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::BUBBLE);
    EXPECT_EQ(Loaded()->m_Color, loadedColor);
    EXPECT_EQ(Stock(B::BOOST4), 0) << "a given shot puts nothing into the stock";
}

}  // namespace
}  // namespace hexpop
