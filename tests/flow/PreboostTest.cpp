/*
 * Checks the path of a pre-game booster: it is tapped or bought before a level, taken from stock
 * when play starts, and then takes effect on the board. The first tests call the selection and the
 * purchase popup directly and read stock and gold from the manager they share. The last two start
 * a level with a booster already chosen and run the headless backend until its effect has played
 * out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flow/BoosterPurchase.h"
#include "flow/PlayFixture.h"
#include "flow/PreboostSelection.h"
#include "objects/BoardObject.h"
#include "objects/KindSets.h"

namespace hexpop {
namespace {

using test::B;

class PreboostTest : public test::PlayFixture {
protected:
    PreboostSelection levelInfo{manager};
    // Holds the selection's address, because buying a pre-game booster also equips it there.
    BoosterPurchase buy{manager, &levelInfo};

    int CellsOf(OBJECT_ID kind) const {
        int n = 0;
        // The occupied check stands first so that BoardObject is read only for tiles that hold
        // something.
        for (const Tile& t : game->board->board) n += game->board->IsOccupied(t) && t.BoardObject->m_Id == kind;
        return n;
    }
};

TEST_F(PreboostTest, ButtonTapsByAccessAndStock) {
    struct Case {
        const char* name;
        int32_t level;
        int32_t stock;
        PreboostSelection::Tap tap;
        bool equipped;
    };
    // Access turns on level 12: at 11 a stock of 5 does not help, at 12 an empty stock does not
    // matter, and from 13 on an empty stock leads to the purchase popup.
    const Case cases[] = {
        {"locked", 11, 5, PreboostSelection::Tap::Nothing, false},
        {"free at its level, no stock", 12, 0, PreboostSelection::Tap::Toggled, true},
        {"stocked", 13, 1, PreboostSelection::Tap::Toggled, true},
        {"empty stock", 13, 0, PreboostSelection::Tap::BuyPopup, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStock(B::PREBOOST2, c.stock);
        // A new showing drops what the previous case equipped, so the cases do not affect one
        // another.
        levelInfo.Setup(c.level);
        EXPECT_EQ(levelInfo.OnClick(B::PREBOOST2), c.tap);
        EXPECT_EQ(levelInfo.IsEquipped(B::PREBOOST2), c.equipped);
        EXPECT_EQ(levelInfo.Marks(B::PREBOOST2).tick, c.equipped);
    }
}

TEST_F(PreboostTest, PlayTakesTheStockUnlessFreeAndTheIntroductionHidesPlay) {
    SetStock(B::PREBOOST1, 2);
    levelInfo.Setup(12);
    EXPECT_EQ(levelInfo.IntroducedBooster(), B::PREBOOST2);
    EXPECT_TRUE(levelInfo.PlayHidden());
    levelInfo.OnClick(B::PREBOOST2);
    EXPECT_FALSE(levelInfo.PlayHidden());
    levelInfo.OnClick(B::PREBOOST1);
    // The taps came in the opposite order; the result follows the order of the boosters, not of
    // the taps.
    EXPECT_EQ(levelInfo.TakeEquipped(), (std::vector<B>{B::PREBOOST1, B::PREBOOST2}));
    EXPECT_EQ(Stock(B::PREBOOST1), 1);
    // The booster that is free at this level is handed out without touching its stock, which would
    // otherwise go to -1.
    EXPECT_EQ(Stock(B::PREBOOST2), 0);
    levelInfo.Setup(13);
    EXPECT_FALSE(levelInfo.IsEquipped(B::PREBOOST1)) << "every showing starts unequipped";
}

TEST_F(PreboostTest, BuyingSpendsOncePerShowing) {
    manager.m_PlayerInfo.SetGold(200);
    levelInfo.Setup(30);
    buy.Setup(B::PREBOOST3);
    EXPECT_EQ(buy.m_Price, 80);
    EXPECT_EQ(buy.OnBuy(), BoosterPurchase::Result::Bought);
    // The first purchase ended the showing, so a second tap cannot spend another 80 coins: 200 -
    // 80 leaves 120.
    EXPECT_EQ(buy.OnBuy(), BoosterPurchase::Result::NotShown);
    EXPECT_EQ(manager.m_PlayerInfo.GetGold(), 120);
    EXPECT_EQ(Stock(B::PREBOOST3), 1);
    EXPECT_TRUE(levelInfo.IsEquipped(B::PREBOOST3)) << "a pre-game booster bought is equipped";

    buy.Setup(B::BOOST2);
    // A refused purchase keeps the popup open and changes neither coins nor stock.
    EXPECT_EQ(buy.OnBuy(), BoosterPurchase::Result::TooFewCoins);
    EXPECT_TRUE(buy.IsShown());
    EXPECT_EQ(manager.m_PlayerInfo.GetGold(), 120);
    EXPECT_EQ(Stock(B::BOOST2), 0);
}

TEST_F(PreboostTest, FiveBubblesAddFiveMoves) {
    Start(30, {B::PREBOOST3});
    // Read before any frame runs, so the five extra moves are not yet part of it.
    const int32_t moves = game->uiOrder->m_Moves;
    backend.RunFor(4.0);
    EXPECT_EQ(game->uiOrder->m_Moves, moves + 5);
}

TEST_F(PreboostTest, PaperPlaneTurnsABubbleInViewIntoAPlane) {
    Start(30, {B::PREBOOST2});
    backend.RunFor(2.0);
    EXPECT_EQ(CellsOf(OBJECT_ID::BUBBLE_PLANE), 1);
    // One plane and nine bubbles: the plane takes the place of a bubble and is not added beside
    // them.
    EXPECT_EQ(CellsOf(OBJECT_ID::BUBBLE), 9);

    // Plain bubbles only above the rows on screen, stones below them.
    map.bubbles.clear();
    // Rows 1 to 4 get map ids 0, 1 and 2 by column, and rows 5 to 30 are filled with 102.
    for (int32_t row = 1; row <= 30; ++row)
        for (int32_t column = 0; column < 10; ++column)
            map.bubbles.push_back({row <= 4 ? column % 3 : 102, column, row});
    // Row 1 is odd and so has a column 10, which the loop leaves free for the dino.
    map.bubbles.push_back({136, 10, 1});
    Start(30, {B::PREBOOST2});
    // Precondition of the case: rows 5 to 30 are 26 rows, so a view of the lowest rows that is
    // shorter than that cannot reach the plain bubbles in row 4.
    ASSERT_LT(game->board->boardHeightViewSize, 26);
    backend.RunFor(2.0);
    EXPECT_EQ(CellsOf(OBJECT_ID::BUBBLE_PLANE), 0) << "with no ordinary bubble in view nothing changes";
}

}  // namespace
}  // namespace hexpop
