/*
 * Exercises the in-game boosters through a running game scene: one tap swaps the loaded bubble for
 * a booster, a second tap swaps it back, and the stock has to come out right each time. A test
 * sets the stock, starts a level, taps, and then reads the kind and colour of the loaded bubble
 * and the stock. The level number matters, since it decides whether a booster is locked, free or
 * paid. The power booster's charge is driven both directly and by firing matching shots.
 */
#include "flow/IngameBoosters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/PlayFixture.h"

namespace hexpop {
namespace {

using test::B;
using IngameBoostersTest = test::PlayFixture;

TEST_F(IngameBoostersTest, FreeAtItsIntroductionLevelAsOftenAsWanted) {
    SetStock(B::BOOST1, 3);
    Start(5);
    EXPECT_EQ(game->boosters->Marks(B::BOOST1), (BoosterMarks{.unlimited = true}));
    // The stock of 3 makes a charge visible: three rounds that were paid and not given back would
    // bring it down to 0.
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
    // One tap does two bookings: BOOST1 goes from 1 back to 2, and BOOST2 from 2 down to 1.
    Tap(B::BOOST2);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::LIGHTING);
    EXPECT_EQ(Stock(B::BOOST1), 2);
    EXPECT_EQ(Stock(B::BOOST2), 1);
    Tap(B::BOOST2);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::BUBBLE);
    EXPECT_EQ(Loaded()->m_Color, loadedColor) << "the ordinary bubble comes back in its colour";
    EXPECT_EQ(Stock(B::BOOST2), 2) << "loading and unloading leaves the stock as it was";
}

TEST_F(IngameBoostersTest, ASwitchToAFreeBoosterStillGivesThePaidOneBack) {
    SetStock(B::BOOST1, 1);
    // At level 10 BOOST2 is free and BOOST1 is paid, so a switch one way has to refund and a
    // switch the other way must not. BOOST2 loads even though its stock is 0.
    Start(10);
    Tap(B::BOOST1);
    EXPECT_EQ(Stock(B::BOOST1), 0);
    Tap(B::BOOST2);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::LIGHTING);
    EXPECT_EQ(Stock(B::BOOST1), 1);
    Tap(B::BOOST1);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::METEOR);
    EXPECT_EQ(Stock(B::BOOST1), 0) << "the free Lightning gives nothing back";
    EXPECT_EQ(Stock(B::BOOST2), 0);
}

TEST_F(IngameBoostersTest, AChargedBombCostsNothingAndGoesBackIntoItsCharge) {
    Start(20);
    PowerBooster& bomb = game->powerBooster2;
    // Six additions of 1/6 need not give exactly 1 in float, so the booster has to become powered
    // in spite of the rounding.
    for (int shot = 0; shot < 6; ++shot) bomb.AddProgress(1.0f / 6);
    ASSERT_TRUE(bomb.m_IsPowered);
    EXPECT_TRUE(game->boosters->Marks(B::BOOST4).fullPower);
    Tap(B::BOOST4);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::BOMB_FIVE);
    Tap(B::BOOST4);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::BUBBLE);
    // The bomb came out of the charge, so unloading restores the full charge and leaves the stock
    // at 0. Booking it into the stock would hand out a bomb nobody bought.
    EXPECT_EQ(Stock(B::BOOST4), 0);
    EXPECT_TRUE(bomb.m_IsPowered);
    EXPECT_EQ(bomb.m_Progress, 1);
}

// Row 1 and row 2 of bubble pairs, neighbouring pairs in other colours: a
// shot of a pair's colour beside it pops three.
MapInfo PairsLevel() {
    MapInfo map = test::SmallLevel();
    map.bubbles.clear();
    for (int32_t column = 0; column < 10; ++column) {
        // (column / 2) % 2 runs 0, 0, 1, 1, 0, 0 and so on, which makes the pairs. Row 1 adds 2
        // and so shares no colour with row 2, which keeps a shot at a pair in row 2 from taking
        // bubbles of row 1 with it.
        map.bubbles.push_back({2 + (column / 2) % 2, column, 1});
        map.bubbles.push_back({(column / 2) % 2, column, 2});
    }
    map.bubbles.push_back({136, 10, 1});
    return map;
}

TEST_F(IngameBoostersTest, SixMatchingShotsInARowChargeTheBomb) {
    map = PairsLevel();
    Start(20);
    Board& board = *game->board;
    PowerBooster& bomb = game->powerBooster2;
    std::vector<std::string> labels;
    // The five pairs of row 2, then the first pair of row 1 above the first.
    const CellXY pairs[] = {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}, {0, 1}};
    // The order matters: the pair in row 1 needs a free cell below it, and the first shot makes
    // one by popping columns 0 and 1 of row 2.
    for (const CellXY pair : pairs) {
        const Tile& target = board.At(pair.X, pair.Y);
        ASSERT_TRUE(board.IsOccupied(target));
        Tile* landing = nullptr;
        // Looks for a free neighbour in a higher-numbered row as the place to land. RowsInUse() +
        // 1 lets the search reach the empty row after the last used one; with several free cells
        // the last one found is taken.
        for (const CellXY n : Neighbours(pair.X, pair.Y, board.ColumnsInUse(), board.RowsInUse() + 1))
            if (n.Y > pair.Y && !board.IsOccupied(board.At(n.X, n.Y))) landing = &board.At(n.X, n.Y);
        ASSERT_NE(landing, nullptr);
        Gun& gun = *game->gun;
        // The loaded bubble gets the pair's colour, so the match doesn't depend on which colour
        // the gun happened to load.
        gun.playerBubble->m_Color = target.BoardObject->m_Color;
        const Vec3 muzzle = gun.anchorDots->Position();
        // The path is written by hand instead of aimed: a straight line from the muzzle to the
        // landing cell, at the muzzle's z, with its length measured in x and y.
        gun.castList = {muzzle, Vec3{landing->Position, muzzle.z}};
        gun.castLength = Distance(muzzle.xy(), landing->Position);
        // The pointer is kept because the gun's own one need not refer to the fired bubble after
        // Fire, and the landing cell has to be set on that bubble. It is set after firing so that
        // it has the last word.
        PlayerBubble* shot = gun.playerBubble;
        gun.Fire();
        shot->snapTile = landing;
        // Both conditions are needed before the next turn: the shot has landed, and the gun holds
        // a new bubble to recolour.
        ASSERT_TRUE(backend.RunUntil([&] { return gun.playerBubble && PlayerBubble::FlyingCount() == 0; }, 10.0));
        labels.push_back(bomb.m_ComboText);
    }
    // The first match shows no label, the second counts as two, and the sixth shows the full
    // charge instead of a sixth combo number.
    EXPECT_EQ(labels, (std::vector<std::string>{"", "ComboX2", "ComboX3", "ComboX4", "ComboX5", "BOMB POWER!!!"}));
    EXPECT_TRUE(bomb.m_IsPowered);
    EXPECT_EQ(std::count_if(events.quests.begin(), events.quests.end(),
                            [](const auto& q) { return q.type == QUEST_TYPE::BOMB && q.slot == 2; }),
              1)
        << "one charged bomb for the legend quest";
    EXPECT_EQ(Tap(B::BOOST4), IngameBoosters::Tap::Equip);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::BOMB_FIVE) << "a charged Bomb loads with an empty stock";
}

TEST_F(IngameBoostersTest, TapsThatLoadNothing) {
    struct Case {
        const char* name;
        int32_t level;
        B type;
        IngameBoosters::Tap tap;
        // The boosters for which a purchase is requested, in order; empty if the tap must not ask
        // for one.
        std::vector<B> buy;
    };
    const Case cases[] = {
        {"locked below its level", 4, B::BOOST1, IngameBoosters::Tap::Nothing, {}},
        {"empty stock opens the buy popup", 20, B::BOOST2, IngameBoosters::Tap::BuyPopup, {B::BOOST2}},
        {"an uncharged empty bomb too", 20, B::BOOST4, IngameBoosters::Tap::BuyPopup, {B::BOOST4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests pile up in the fixture across the cases, so they are cleared to compare those
        // of this case alone.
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
    // No game time passes between the two clicks, so the second one meets the first one's load
    // still under way. Just one unit is paid: the stock goes from 2 to 1.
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
    // A new start at a level that introduces nothing must not bring the panel back; in level 10 it
    // was merely hidden by the load.
    Start(11);
    EXPECT_FALSE(game->boosters->m_TutorialIngame);
}

TEST_F(IngameBoostersTest, GivenShotsReplaceTheLoadedBubbleAfterAWhile) {
    Start(16);
    game->boosters->RandomIngameBooster();
    // The two waits bracket the swap: 0.7 s after the call the bubble is still loaded, and at 0.9
    // s the bomb has replaced it.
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
