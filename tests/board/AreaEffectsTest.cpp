// The area effects of the specials: shapes, order, delays, chains, the
// rainbow's recolouring, fire-flies, thunder-cloud strikes, the aiming
// previews and the magnet collection.
#include <algorithm>
#include <set>
#include <utility>

#include "ShotFixture.h"
#include "level/Footprint.h"
#include "objects/KindSets.h"

namespace hexpop::test::resolve {
namespace {

using enum OBJECT_ID;
using C = OBJECT_COLOR;
using Cell = std::pair<int32_t, int32_t>;

// Tolerance for delays, which are sums of floats.
constexpr float kEps = 1e-4f;

// Runs area effects directly on a hand-built board and reads the outcome from the recorded pops,
// the cells left behind and the counted effects. Each case clears the field first, since the
// board, its per-shot values and the records are shared within a test.
class AreaEffectsTest : public BoardShotTest {
protected:
    void PreloadOwnPools() override {
        // The probes of the multi-cell kinds get the value 2: one hit leaves 1 hit point and a
        // second destroys, which the hit point test depends on.
        for (const char* kind : {"BUBBLE_HEXA", "BUBBLE_TRIANGLE"})
            SimplePool::Preload(Prefab::Of<HitPointProbe>(scene, kind, 2), kPoolSize, kind);
        for (const char* kind : {"STONE", "BUBBLE"}) SimplePool::Preload(Prefab::Of<PopProbe>(scene, kind), 200, kind);
        for (EFFECT_ID id : {EFFECT_ID::METEOR_LINE, EFFECT_ID::FIRE_FLY_BUBBLE_FLY, EFFECT_ID::RAINBOW_EXPLODE,
                             EFFECT_ID::MAGNET_COLLECT})
            SimplePool::Preload(Prefab::Of<Effect>(scene, EnumName(id), id, 1.0f), 100, EnumName(id));
    }

    // Rows 1 to `rows` − 1 full of stones: every cell of an area holds
    // something.
    void FillWithStones(int32_t rows) {
        board.boardHeightAvailable = rows;
        for (int32_t y = 1; y < rows; ++y)
            for (int32_t x = 0; x < board.boardWidth; ++x) Place(STONE, x, y);
    }
    // A set drops order and repeats; tests that care about either read `pops` itself.
    std::set<Cell> Popped() const {
        std::set<Cell> out;
        for (const PopRecord& p : pops) out.insert({p.x, p.y});
        return out;
    }
    // Cells within `steps` steps of (x, y) on the grid, by repeated
    // neighbour expansion, among rows 1 and below.
    std::set<Cell> WithinSteps(int32_t x, int32_t y, int steps) const {
        std::set<Cell> out{{x, y}};
        for (int i = 0; i < steps; ++i) {
            // Expands from a copy, so that one pass adds exactly one ring. Inserting into the set
            // being walked would let new cells spread within the same step.
            std::set<Cell> next = out;
            for (const Cell& c : out)
                for (CellXY n : board.Neighbours(c.first, c.second)) next.insert({n.X, n.Y});
            out = std::move(next);
        }
        // Row 0 is dropped only after the last step, so a path may still pass through it.
        std::erase_if(out, [](const Cell& c) { return c.second < 1; });
        return out;
    }
    // The delay added for the distance from the effect's centre (rx, ry) to a cell, from the
    // board's own formula.
    float DelayFrom(int32_t x, int32_t y, int32_t rx, int32_t ry) {
        return Board::CalculateTimeDelay(board.At(x, y).Position, board.At(rx, ry).Position);
    }
};

TEST_F(AreaEffectsTest, BombsReachExactlyTheCellsWithinTheirRadius) {
    struct Case {
        OBJECT_ID bomb;
        Cell at;
        int radius;
        std::vector<Cell> reached, missed;
    };
    // The hand-written cells check the shape independently, because WithinSteps uses the board's
    // own Neighbours. Rows are staggered, so the shape depends on the row's parity: two steps from
    // (5, 3) reach columns 3 to 6 one row up, while from (5, 4) they reach 4 to 7. The last two
    // cases cut the area off at the left and right edges.
    const std::vector<Case> cases = {
        {BOMB_FIVE, {5, 3}, 2, {{3, 2}, {4, 1}, {6, 1}, {7, 3}, {6, 5}}, {{7, 2}, {3, 1}, {7, 5}, {2, 4}}},
        {BOMB_FIVE, {5, 4}, 2, {{7, 3}, {7, 5}, {3, 4}, {6, 2}}, {{3, 3}, {3, 5}, {7, 2}}},
        {BOMB_THREE, {0, 4}, 1, {{0, 3}, {1, 3}, {1, 4}, {0, 5}, {1, 5}}, {{2, 4}, {1, 2}}},
        {BOMB_THREE, {10, 3}, 1, {{9, 2}, {10, 2}, {9, 3}, {9, 4}, {10, 4}}, {{8, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.bomb) + " at (" + std::to_string(c.at.first) + ", " + std::to_string(c.at.second) +
                     ")");
        ClearField();
        FillWithStones(10);
        // The fill put a stone here, which has to go before the bomb takes the cell.
        board.RemoveFromBoard(c.at.first, c.at.second);
        Place(c.bomb, c.at.first, c.at.second);
        // Zeroed so that the maximum compared at the end comes from this bomb alone.
        board.perShot.maxDelay = 0;
        board.DestroyAOE(c.bomb, board.At(c.at.first, c.at.second), 0.1f);
        const std::set<Cell> popped = Popped();
        EXPECT_EQ(popped, WithinSteps(c.at.first, c.at.second, c.radius));
        for (const Cell& r : c.reached) EXPECT_TRUE(popped.count(r)) << r.first << "," << r.second;
        for (const Cell& m : c.missed) EXPECT_FALSE(popped.count(m)) << m.first << "," << m.second;
        for (const Cell& p : popped) EXPECT_TRUE(Empty(p.first, p.second));
        // The bomb goes first, then rows top to bottom, left to right, each
        // at the delay of its distance.
        ASSERT_FALSE(pops.empty());
        EXPECT_EQ(pops[0].id, c.bomb);
        EXPECT_NEAR(pops[0].delay, 0.1f, kEps);
        float latest = 0;
        for (std::size_t i = 1; i < pops.size(); ++i) {
            const PopRecord& p = pops[i];
            EXPECT_NEAR(p.delay, 0.1f + DelayFrom(p.x, p.y, c.at.first, c.at.second), kEps);
            latest = std::max(latest, p.delay);
            const PopRecord& before = pops[i - 1];
            // The bomb at index 0 pops out of row order, so the order is checked from the second
            // reached cell on.
            if (i > 1) {
                EXPECT_TRUE(before.y < p.y || (before.y == p.y && before.x < p.x));
            }
        }
        EXPECT_NEAR(board.perShot.maxDelay, latest, kEps);
    }
}

TEST_F(AreaEffectsTest, LightingSweepsItsRowAndBoomerangItsColumnUpwards) {
    FillWithStones(11);
    board.RemoveFromBoard(4, 5);
    Place(LIGHTING, 4, 5);
    board.DestroyAOE(LIGHTING, board.At(4, 5), 0.1f);
    std::set<Cell> row;
    for (int32_t x = 0; x < board.boardWidth; ++x) row.insert({x, 5});
    EXPECT_EQ(Popped(), row);
    // Index 0 is the lightning itself; the sweep starts after it at the row's left end.
    EXPECT_EQ(pops[1].x, 0) << "left to right";

    struct Case {
        int32_t row;
        int32_t top;  // highest row reached
    };
    for (const Case c : {Case{4, 1}, Case{9, 3}, Case{1, 2}}) {
        SCOPED_TRACE(c.row);
        ClearField();
        FillWithStones(11);
        board.RemoveFromBoard(6, c.row);
        Place(BOOMERANG, 6, c.row);
        board.AOEBoomerang(board.At(6, c.row), 0.1f);
        std::set<Cell> expected{{6, c.row}};
        // From row 9 the boomerang takes six cells, rows 8 to 3. From row 4 it runs out of rows
        // after three. From row 1 there is nothing above, and the top of 2 keeps this loop empty.
        for (int32_t y = c.row - 1; y >= c.top; --y) expected.insert({6, y});
        EXPECT_EQ(Popped(), expected);
        for (std::size_t i = 2; i < pops.size(); ++i) EXPECT_LT(pops[i].y, pops[i - 1].y) << "upwards";
    }
}

TEST_F(AreaEffectsTest, ChainsRunDepthFirstAndPassOverTheRotatingDino) {
    FillWithStones(10);
    // A bomb next to a lightning: the lightning fires when the bomb's visit
    // reaches it and clears its row before the bomb goes on.
    board.RemoveFromBoard(4, 4);
    board.RemoveFromBoard(5, 4);
    board.RemoveFromBoard(8, 4);
    Place(BOMB_THREE, 4, 4);
    Place(LIGHTING, 5, 4);
    BoardObject& dino = Place(DINO_ROTATE, 8, 4);
    board.DestroyAOE(BOMB_THREE, board.At(4, 4), 0.1f);
    ASSERT_GE(pops.size(), 5u);
    EXPECT_EQ(pops[0].id, BOMB_THREE);
    // The bomb's top row (an even row reaches x and x + 1 above), then
    // (3, 4), then the lightning at (5, 4)…
    EXPECT_EQ(std::make_pair(pops[1].x, pops[1].y), std::make_pair(4, 3));
    EXPECT_EQ(std::make_pair(pops[2].x, pops[2].y), std::make_pair(5, 3));
    EXPECT_EQ(std::make_pair(pops[3].x, pops[3].y), std::make_pair(3, 4));
    EXPECT_EQ(pops[4].id, LIGHTING);
    const float lightningDelay = 0.1f + DelayFrom(5, 4, 4, 4);
    EXPECT_NEAR(pops[4].delay, lightningDelay, kEps);
    // …which clears its whole row, timed from its own cell and delay, before
    // the bomb visits its bottom row. The rotating dino is passed over.
    std::size_t i = 5;
    for (int32_t x = 0; x < board.boardWidth; ++x) {
        // Columns 3, 4 and 5 have popped by the time the lightning sweeps, and column 8 holds the
        // dino, so the sweep adds only the other cells.
        if (x == 3 || x == 4 || x == 5 || x == 8) continue;
        ASSERT_LT(i, pops.size());
        EXPECT_EQ(std::make_pair(pops[i].x, pops[i].y), std::make_pair(x, 4));
        EXPECT_NEAR(pops[i].delay, lightningDelay + DelayFrom(x, 4, 5, 4), kEps);
        ++i;
    }
    EXPECT_EQ(At(8, 4), &dino);
    EXPECT_FALSE(dino.m_Destroyed);
    // The bomb's bottom cells, (4, 5) and (5, 5), come after the sweep. An effect that queued its
    // chains until the end would finish on row 4 instead.
    EXPECT_EQ(pops.back().y, 5) << "the bomb's last row after the lightning's";
}

// Compares the damage to a hexa with the number of its cells inside the blast, so one object
// spanning several reached cells is hit several times by the same bomb.
TEST_F(AreaEffectsTest, MultiCellObjectsLoseOneHitPointPerCoveredCell) {
    struct Case {
        Cell bomb;
        int expectedHp;  // -1: destroyed
    };
    // Hexa anchored at (5, 6): its six neighbours with (5, 5) and (6, 5)
    // above. A bomb at (7, 3) reaches (6, 5) only, one at (5, 3) both.
    for (const Case& c : {Case{{7, 3}, 1}, Case{{5, 3}, -1}}) {
        SCOPED_TRACE(c.bomb.second);
        ClearField();
        Ceiling();
        auto& hexa = static_cast<HitPointProbe&>(Place(BUBBLE_HEXA, 5, 6));
        Place(BOMB_FIVE, c.bomb.first, c.bomb.second);
        int covered = 0;
        const std::set<Cell> area = WithinSteps(c.bomb.first, c.bomb.second, 2);
        // Counted from the geometry, so that the case table cannot drift from it: 1 cell for the
        // bomb at (7, 3), 2 for the one at (5, 3).
        for (CellXY f : Footprint(BUBBLE_HEXA, 5, 6)) covered += area.count({f.X, f.Y}) ? 1 : 0;
        covered += area.count({5, 6}) ? 1 : 0;
        board.DestroyAOE(BOMB_FIVE, board.At(c.bomb.first, c.bomb.second), 0.1f);
        if (c.expectedHp < 0) {
            EXPECT_GE(covered, 2);
            EXPECT_TRUE(hexa.m_Destroyed);
            EXPECT_TRUE(Empty(5, 6));
            EXPECT_TRUE(Empty(4, 7));
        } else {
            EXPECT_EQ(covered, 1);
            EXPECT_EQ(hexa.HitPoints(), c.expectedHp);
            EXPECT_EQ(At(5, 6), &hexa);
            // The covered cell still refers to the same object as the anchor, so the surviving
            // hexa keeps its whole footprint.
            EXPECT_EQ(At(6, 5), &hexa);
        }
    }
}

TEST_F(AreaEffectsTest, MeteorRainsOnTheShotsColourInView) {
    Ceiling(C::BLUE);
    board.boardHeightAvailable = 20;
    board.boardHeightViewSize = 12;  // rows 8 to 19 in view
    for (int32_t y = 2; y < 20; ++y) Bubble(2, y, y % 2 ? C::RED : C::GREEN);
    Place(METEOR, 6, 10);

    board.perShot.rootColor = C::NONE;
    board.AOEMeteor(board.At(6, 10), 0.1f);
    ASSERT_EQ(pops.size(), 1u) << "no colour: the meteor only pops itself";

    // The first call used up the meteor, so the field is built again for the coloured shot.
    ClearField();
    Ceiling(C::BLUE);
    board.boardHeightAvailable = 20;
    for (int32_t y = 2; y < 20; ++y) Bubble(2, y, y % 2 ? C::RED : C::GREEN);
    Place(METEOR, 6, 10);
    board.perShot.rootColor = C::RED;
    board.perShot.maxDelay = 0;
    board.AOEMeteor(board.At(6, 10), 0.1f);
    std::set<Cell> expected{{6, 10}};
    // Rows 9, 11, 13, 15, 17 and 19: six cells, matching the six meteor lines counted below. The
    // red bubbles in rows 3, 5 and 7 have the right colour but lie above the view.
    for (int32_t y = 9; y < 20; y += 2) expected.insert({2, y});
    EXPECT_EQ(Popped(), expected) << "red cells in view only";
    for (std::size_t i = 1; i < pops.size(); ++i) {
        // Hits land between 1.1 and 2.0 after the start delay, so between 1.2 and 2.1 here, and
        // none may come later than the recorded maximum.
        EXPECT_GE(pops[i].delay, 0.1f + 1.1f - kEps);
        EXPECT_LE(pops[i].delay, 0.1f + 2.0f + kEps);
        EXPECT_LE(pops[i].delay, board.perShot.maxDelay + kEps);
    }
    EXPECT_EQ(gameEvents.Count(EFFECT_ID::METEOR_LINE), 6);

    // The player's meteor takes the colour of its first coloured neighbour.
    ClearField();
    Ceiling(C::BLUE);
    Bubble(3, 2, C::GREEN);
    Bubble(8, 2, C::GREEN);
    Place(METEOR, 4, 2);
    board.AOEMeteorBP(board.At(4, 2), 0.1f);
    // Only (3, 2) touches the meteor; it supplies the colour, and (8, 2) then goes because it is
    // green too.
    EXPECT_EQ(Popped(), (std::set<Cell>{{4, 2}, {3, 2}, {8, 2}}));
}

TEST_F(AreaEffectsTest, RainbowRecoloursItsNeighbourhoodToTheShotsColour) {
    Ceiling(C::GREEN);
    // Rainbow at (5, 4) (even row): neighbours (5,3) (6,3) (4,4) (6,4) (5,5) (6,5).
    Place(RAINBOW_THREE, 5, 4);
    Bubble(5, 3, C::RED);
    Place(STONE, 6, 3);
    Place(BAT, 4, 4);
    BoardObject& blue = Bubble(6, 4, C::BLUE);
    BoardObject& bomb = Place(BOMB_THREE, 5, 5);
    Place(RAINBOW_THREE, 6, 5);
    Place(MOSS, 7, 5);  // next to the second rainbow only
    board.perShot.rootColor = C::BLUE;
    board.perShot.maxDelay = 0;
    board.AOERainbowThree(board.At(5, 4), 0.1f);
    EXPECT_TRUE(pops.empty()) << "a rainbow destroys nothing";
    for (const Cell& c : {Cell{5, 4}, Cell{5, 3}, Cell{6, 3}, Cell{4, 4}, Cell{6, 5}, Cell{7, 5}}) {
        ASSERT_NE(At(c.first, c.second), nullptr);
        EXPECT_EQ(At(c.first, c.second)->m_Id, BUBBLE) << c.first << "," << c.second;
        EXPECT_EQ(At(c.first, c.second)->m_Color, C::BLUE) << c.first << "," << c.second;
    }
    EXPECT_EQ(At(6, 4), &blue) << "already the shot's colour";
    EXPECT_EQ(At(5, 5), &bomb) << "not recoloured";
    EXPECT_GT(board.perShot.maxDelay, 0.1f);
    // The sounds come with a delay, so game time has to pass before they are counted.
    RunFor(1.0);
    // The four are (5, 3), (6, 3), (4, 4) and, through the second rainbow, (7, 5). The rainbow at
    // (6, 5) makes the fifth.
    EXPECT_EQ(SoundCount(SoundName::Transform), 5) << "four recoloured and one rainbow set off";
}

TEST_F(AreaEffectsTest, FireFliesPickUpToThreeCellsInView) {
    struct Case {
        int candidates;
        std::size_t pops;  // the fire-fly itself and its picks
    };
    // Two candidates give two picks, five are capped at three, and none leaves the fire-fly alone;
    // its own pop adds one to each count.
    for (const Case c : {Case{2, 3}, Case{5, 4}, Case{0, 1}}) {
        SCOPED_TRACE(c.candidates);
        ClearField();
        board.boardHeightAvailable = 3;
        board.boardHeightViewSize = 12;
        for (int32_t x = 0; x < c.candidates; ++x) Place(STONE, x, 1);
        Place(FIRE_FLY_BUBBLE, 9, 1);
        board.perShot.maxDelay = 0;
        board.AOEFireFlyBubble(board.At(9, 1), 0.1f);
        EXPECT_EQ(pops.size(), c.pops);
        // The start delay of 0.1 plus 1.2 of flight, the same for each pick whatever its distance.
        for (std::size_t i = 1; i < pops.size(); ++i) EXPECT_NEAR(pops[i].delay, 1.3f, kEps);
        if (c.candidates > 0) {
            EXPECT_NEAR(board.perShot.maxDelay, 1.3f, kEps);
        }
        EXPECT_EQ(gameEvents.Count(EFFECT_ID::FIRE_FLY_BUBBLE_FLY), static_cast<int>(c.pops) - 1);
        // Emptied by hand so that the next case counts its own flights only.
        gameEvents.effects.clear();
    }
}

TEST_F(AreaEffectsTest, FireFliesChainIntoFireFliesAndMeteors) {
    // Every pick is a special: each fires its own effect inside the outer
    // one, which must keep its own list of cells while the inner ones run.
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        ClearField();
        Random::Current().Seed(static_cast<uint64_t>(seed));
        board.boardHeightAvailable = 3;
        for (int32_t x = 0; x < 8; ++x) Place(FIRE_FLY_BUBBLE, x, 1);
        Place(BOMB_THREE, 8, 1);
        Place(FIRE_FLY_BUBBLE, 9, 1);
        board.AOEFireFlyBubble(board.At(9, 1), 0.1f);
        // A lower bound only, because picks that are fire-flies or the bomb pop further cells, and
        // how many depends on the seed.
        EXPECT_GE(pops.size(), 4u) << "the fire-fly and its three picks at least";
        for (const PopRecord& p : pops) EXPECT_TRUE(Empty(p.x, p.y));
    }
}

TEST_F(AreaEffectsTest, ThunderCloudStrikesOneOfTheTwoCellsBelow) {
    // Odd row 5 at column 1: (1, 6) or (0, 6); column 0: only (0, 6).
    std::set<Cell> struck;
    // The struck cell is chosen at random, so many seeds are run to have both candidates come up.
    // The result must be the same whichever is chosen: a new cloud at (1, 6), or nothing when the
    // stone was picked.
    for (int seed = 1; seed <= 40; ++seed) {
        ClearField();
        Random::Current().Seed(static_cast<uint64_t>(seed));
        Ceiling();
        Place(THUNDER_CLOUD, 1, 5);
        Place(STONE, 0, 6);  // a stone is never struck
        Bubble(1, 6, C::RED);
        Bubble(2, 6, C::RED);
        board.AOEThunderCloud(board.At(1, 5), 0.2f);
        // A strike shows as a cloud standing where the bubble was.
        if (At(1, 6)->m_Id == THUNDER_CLOUD) struck.insert({1, 6});
        if (At(0, 6)->m_Id == THUNDER_CLOUD) struck.insert({0, 6});
        EXPECT_EQ(At(0, 6)->m_Id, STONE);
        EXPECT_EQ(At(2, 6)->m_Id, BUBBLE);
    }
    EXPECT_EQ(struck, (std::set<Cell>{{1, 6}})) << "the stone's candidate does nothing";

    for (int seed = 1; seed <= 10; ++seed) {
        ClearField();
        Random::Current().Seed(static_cast<uint64_t>(seed));
        Ceiling();
        // In an odd row the cells below are x - 1 and x; at column 0 the first lies off the board,
        // so each seed must strike (0, 6).
        Place(THUNDER_CLOUD, 0, 5);
        Bubble(0, 6, C::RED);
        board.AOEThunderCloud(board.At(0, 5), 0.2f);
        EXPECT_EQ(At(0, 6)->m_Id, THUNDER_CLOUD) << "at the edge only one candidate";
        EXPECT_EQ(At(0, 6)->m_Color, C::NONE);
    }
}

TEST_F(AreaEffectsTest, ThunderCloudStrikingADinoLosesAndClearsMultiCellFootprints) {
    struct Case {
        OBJECT_ID kind;
        bool loses;
        bool replaced;
    };
    // Three outcomes appear: a dino that is struck loses the level and is replaced, a hexa is
    // replaced without loss, and the rotating dino and the torpedo withstand the strike.
    for (const Case c :
         {Case{DINO_COLOR, true, true}, Case{DINO_ROTATE, false, false}, Case{TORPEDO, false, false},
          Case{BUBBLE_HEXA, false, true}, Case{DINO_BUBBLE_HEXA, true, true}, Case{DINO_BUBBLE_TRIANGLE, true, true}}) {
        SCOPED_TRACE(EnumName(c.kind));
        ClearField();
        // Reset for each case, or a loss in one would still be set in the next.
        board.perLevel.forceLose = false;
        Ceiling();
        // Even row 4 at column 10: only (10, 5) lies on the board. A hexa
        // anchored at (9, 6) covers (10, 5) with a cell other than its anchor;
        // a triangle anchored at (10, 5) covers (10, 6) and (9, 6)/(10,6).
        Place(THUNDER_CLOUD, 10, 4);
        const bool hexa = c.kind == BUBBLE_HEXA || c.kind == DINO_BUBBLE_HEXA;
        const Cell anchor = hexa ? Cell{9, 6} : Cell{10, 5};
        BoardObject& victim = Place(c.kind, anchor.first, anchor.second, c.kind == DINO_COLOR ? C::RED : C::NONE);
        board.AOEThunderCloud(board.At(10, 4), 0.2f);
        EXPECT_EQ(board.perLevel.forceLose, c.loses);
        ASSERT_NE(At(10, 5), nullptr);
        EXPECT_EQ(At(10, 5)->m_Id, c.replaced ? THUNDER_CLOUD : c.kind);
        if (c.replaced) {
            // The cell (10, 5) is left out, as the new cloud stands there. The remaining cells
            // must let go of the victim, or they would still point to an object that has left the
            // board.
            for (CellXY f : Footprint(c.kind, anchor.first, anchor.second))
                if (!(f.X == 10 && f.Y == 5)) {
                    EXPECT_NE(At(f.X, f.Y), &victim) << f.X << "," << f.Y;
                }
            // Checked separately because a hexa is struck on a covered cell, (10, 5), while its
            // anchor is at (9, 6).
            EXPECT_NE(At(anchor.first, anchor.second), &victim);
        }
    }
}

TEST_F(AreaEffectsTest, WarningsListTheDinosACloudCanStrike) {
    Ceiling();
    Place(THUNDER_CLOUD, 4, 3);  // odd row: (4, 4) and (3, 4)
    Place(DINO, 4, 4);
    Place(DINO_ROTATE, 3, 4);
    Place(DINO, 5, 4);  // not below
    board.boardHeightAvailable = 6;
    board.perLevel.m_WarningOrders.clear();
    board.IsNearbyOrder(board.At(4, 3));
    // The second call must not add the same tiles again.
    board.IsNearbyOrder(board.At(4, 3));
    // The rotating dino is listed too, although a strike leaves it in place. The order puts the
    // cell in the cloud's own column first.
    EXPECT_EQ(board.perLevel.m_WarningOrders, (std::vector<Tile*>{&board.At(4, 4), &board.At(3, 4)})) << "each once";
    board.perLevel.m_WarningOrders.clear();
    // With 4 rows in use the last is row 3, the cloud's own, so the dinos in row 4 no longer
    // count.
    board.boardHeightAvailable = 4;  // the row below is not in use
    board.IsNearbyOrder(board.At(4, 3));
    EXPECT_TRUE(board.perLevel.m_WarningOrders.empty());
}

TEST_F(AreaEffectsTest, PreviewsListTheOccupiedCellsOfTheArea) {
    Ceiling(C::BLUE);
    Bubble(4, 2, C::GREEN);
    Bubble(6, 3, C::GREEN);
    Bubble(8, 2, C::GREEN);
    Bubble(5, 5, C::RED);
    Tile& landing = board.At(5, 3);
    std::vector<Tile*> cells;

    // The landing cell is empty and does not appear itself. Of the cells within two steps only
    // those holding something are listed, top to bottom; the bubble at (8, 2) lies outside the
    // radius.
    board.GetFutureAOE(BOMB_FIVE, landing, cells);
    EXPECT_EQ(cells, (std::vector<Tile*>{&board.At(4, 1), &board.At(5, 1), &board.At(6, 1), &board.At(4, 2),
                                         &board.At(6, 3), &board.At(5, 5)}));
    board.GetFutureAOE(LIGHTING, landing, cells);
    EXPECT_EQ(cells, (std::vector<Tile*>{&board.At(6, 3)}));
    // Straight up from (4, 4): the empty (4, 3) is passed over without stopping the search, then
    // rows 2 and 1 follow, nearest first.
    board.GetFutureAOE(BOOMERANG, board.At(4, 4), cells);
    EXPECT_EQ(cells, (std::vector<Tile*>{&board.At(4, 2), &board.At(4, 1)}));
    // The meteor: the first coloured neighbour of the landing cell is
    // (4, 2), GREEN.
    board.GetFutureAOE(METEOR, landing, cells);
    EXPECT_EQ(cells, (std::vector<Tile*>{&board.At(4, 2), &board.At(6, 3), &board.At(8, 2)}));
    // The vector still holds the three cells of the call before, so an empty result shows that a
    // preview replaces its contents.
    board.GetFutureAOE(METEOR, board.At(2, 8), cells);
    EXPECT_TRUE(cells.empty()) << "no coloured neighbour";
    board.GetFutureAOE(BUBBLE, landing, cells);
    EXPECT_TRUE(cells.empty());
}

TEST_F(AreaEffectsTest, PoppedMagnetsAttachTwoBubblesEach) {
    Ceiling(C::BLUE);
    for (int32_t x = 1; x <= 9; ++x)
        if (x != 5) Bubble(x, 2, C::GREEN);
    board.RemoveFromBoard(5, 1);  // column 5 is empty
    board.boardHeightAvailable = 3;
    auto occupied = [&] {
        int n = 0;
        for (const Tile& t : board.board) n += t.BoardObject != nullptr;
        return n;
    };
    const int before = occupied();
    // Repeats the collection with different seeds on the same board, so that columns are chosen
    // again after they have grown.
    for (int seed = 1; seed <= 20; ++seed) {
        Random::Current().Seed(static_cast<uint64_t>(seed));
        board.coSpawnMagnetCollect(0.4f, 2);
    }
    // 20 rounds with 2 magnets of 2 bubbles each make 80, so no bubble is lost or placed over
    // another.
    EXPECT_EQ(occupied(), before + 80);
    // Each bubble went under the lowest one of a column from 1 to 9, so the
    // columns grow downwards without gaps, the empty column from row 1.
    int32_t lowest = 0;
    for (int32_t x = 0; x < board.boardWidth; ++x) {
        bool gap = false;
        for (int32_t y = 1; y < board.GridHeight(); ++y) {
            const bool filled = At(x, y) != nullptr;
            // Once an empty cell has been seen in a column, nothing may follow further down.
            EXPECT_FALSE(filled && gap) << "gap in column " << x << " at row " << y;
            gap = gap || !filled;
            if (filled) lowest = std::max(lowest, y);
        }
    }
    EXPECT_EQ(At(0, 2), nullptr) << "column 0 is never chosen";
    EXPECT_EQ(At(10, 2), nullptr) << "column 10 is never chosen";
    ASSERT_NE(At(5, 1), nullptr);
    EXPECT_EQ(At(5, 1)->m_Id, BUBBLE);
    // Rows count from 0, so a lowest bubble in row 7 means 8 rows in use.
    EXPECT_EQ(board.boardHeightAvailable, lowest + 1) << "rows in use follow the new bubbles";
    EXPECT_EQ(gameEvents.Count(EFFECT_ID::MAGNET_COLLECT), 80);
}

}  // namespace
}  // namespace hexpop::test::resolve
