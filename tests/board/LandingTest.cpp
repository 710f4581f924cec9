/*
 * Follows a shot from its arrival to the end of the turn: IsThisPosSnap picks the cell for a
 * point, Collised swaps the flying bubble for a board object, Snap enters that object and may add
 * a row or spin the field, and DecideOutcome ends the level or lets it go on. The fixtures build
 * on one another: LandingTest asks about cells, SpillTest fills the board for the impact shake,
 * SnapTest supplies loose objects, and CollisedTest adds pools of flying bubbles. Results are read
 * from cells, pool counts and the calls recorded by probe objects and hooks.
 */
#include <algorithm>
#include <cmath>

#include "BoardPlayFixture.h"
#include "shooting/Gun.h"
#include "shooting/PlayerBubble.h"

namespace hexpop::test {
namespace {

using enum OBJECT_ID;

class LandingTest : public BoardPlayTest {
protected:
    // Moves two cells onto exact points around a far-away spot, so that
    // distances compare without rounding.
    void MoveCell(int32_t x, int32_t y, Vec2 to) { Cell(x, y).Position = to; }

    // False covers both no cell and a different cell, so tests that expect no landing at all
    // compare with nullptr themselves.
    bool LandsOn(Vec2 v, int32_t x, int32_t y) {
        const Tile* t = board.IsThisPosSnap(v);
        return t && t->X == x && t->Y == y;
    }
};

TEST_F(LandingTest, TieGoesToTheSmallerColumn) {
    // Halfway between the free row-1 cells (4, 1) and (5, 1).
    const Vec2 v{(P(4, 1).x + P(5, 1).x) * 0.5f, P(5, 1).y};
    // The tie must be exact: with one rounding step of difference, distance and not column would
    // decide.
    ASSERT_EQ(std::fabs(P(4, 1).x - v.x), std::fabs(P(5, 1).x - v.x));
    EXPECT_TRUE(LandsOn(v, 4, 1));
}

TEST_F(LandingTest, TieWithinAColumnGoesToTheLowerCell) {
    Place(STONE, 4, 2);  // holds both (5, 2) and (5, 3)
    // Only positions are moved; support goes by grid coordinates, so the stone at (4, 2) still
    // holds both cells at this spot. Each lies 0.5 from the point, one above and one below, then
    // swapped. Row 3 wins both times, so the row number decides and not the height.
    const Vec2 v{20.0f, 20.0f};
    MoveCell(5, 2, {20.0f, 20.5f});
    MoveCell(5, 3, {20.0f, 19.5f});
    EXPECT_TRUE(LandsOn(v, 5, 3));
    MoveCell(5, 2, {20.0f, 19.5f});
    MoveCell(5, 3, {20.0f, 20.5f});
    EXPECT_TRUE(LandsOn(v, 5, 3));
    MoveCell(5, 2, {20.0f, 20.25f});
    EXPECT_TRUE(LandsOn(v, 5, 2)) << "a strictly nearer cell wins whatever the scan order";
}

TEST_F(LandingTest, ReachIsASquareOfSideTwoPointFourExclusive) {
    const Vec2 cell{20.0f, 20.0f};
    MoveCell(5, 1, cell);
    struct Case {
        float dx, dy;
        bool lands;
    };
    // The axes are tested apart, |dx| < 1.2 and |dy| < 1.2, with 1.2 itself already out. A circle
    // of radius 1.2 would refuse the corner case.
    const Case cases[] = {
        {1.2f, 0.0f, false}, {0.0f, 1.2f, false},  {-1.2f, 0.0f, false}, {0.0f, -1.25f, false},
        {1.19f, 0.0f, true}, {0.0f, -1.19f, true}, {1.19f, 1.19f, true},  // a corner 1.68 away still counts
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LandsOn({cell.x + c.dx, cell.y + c.dy}, 5, 1), c.lands) << c.dx << ", " << c.dy;
        // A false LandsOn would also fit another cell having answered; this rules that out.
        if (!c.lands) {
            EXPECT_EQ(board.IsThisPosSnap({cell.x + c.dx, cell.y + c.dy}), nullptr);
        }
    }
}

TEST_F(LandingTest, RowOneNeedsNoNeighbourOtherRowsDo) {
    EXPECT_TRUE(LandsOn(P(5, 1), 5, 1));
    EXPECT_EQ(board.IsThisPosSnap(P(5, 3)), nullptr) << "free cell without an occupied neighbour";
    // From even row 4 the diagonal above is one column to the right, so this stone touches (5, 3).
    Place(STONE, 4, 4);
    EXPECT_TRUE(LandsOn(P(5, 3), 5, 3));
}

// Dinos and colourless bubbles count as free, so the shot may land in the cell they hold. For a
// stone or an ordinary bubble the answer moves to a free row-1 cell beside it, 0.98 away and so
// within the reach of 1.2; that is why null is wrong for all four kinds.
TEST_F(LandingTest, ShotsPassThroughDinosAndColourlessBubblesOnly) {
    struct Case {
        OBJECT_ID kind;
        bool landsInIt;
    };
    for (const Case c : {Case{DINO, true}, Case{BUBBLE_NO_COLOR, true}, Case{STONE, false}, Case{BUBBLE, false}}) {
        board.ClearBoard();
        Place(c.kind, 5, 1);
        const Tile* t = board.IsThisPosSnap(P(5, 1));
        ASSERT_NE(t, nullptr) << EnumName(c.kind);
        EXPECT_EQ(t->X == 5 && t->Y == 1, c.landsInIt) << EnumName(c.kind);
    }
}

// The cell still holds the pointer; m_Destroyed alone makes it free.
TEST_F(LandingTest, CellOfALeavingObjectIsFree) {
    Place(STONE, 5, 1)->m_Destroyed = true;
    EXPECT_TRUE(LandsOn(P(5, 1), 5, 1));
}

TEST_F(LandingTest, LastColumnOfEvenRowsIsNeverChosen) {
    // Both stones touch (10, 2), so lack of support is not what rules it out. Even rows sit half a
    // column to the right, which puts their last column beyond that of the odd rows.
    Place(STONE, 10, 1);
    Place(STONE, 10, 3);
    const Tile* t = board.IsThisPosSnap(P(10, 2));
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->X == 10 && t->Y == 2);
    board.ClearBoard();
    EXPECT_TRUE(LandsOn(P(10, 1), 10, 1)) << "odd rows keep their last column";
}

TEST_F(LandingTest, OnlyTheRowJustBelowTheRowsInUseIsScanned) {
    // Rows 0 to 2 are in use; row 3 is the extra one where a shot may land, and Snap adds it to
    // the count when that happens.
    board.boardHeightAvailable = 3;
    Place(STONE, 5, 2);
    EXPECT_TRUE(LandsOn(P(5, 3), 5, 3));
}

TEST_F(LandingTest, FullGridNeverReadsBelowItsLastRow) {
    const int32_t last = board.GridHeight() - 1;
    // With the whole grid in use there is no extra row to scan. The point aimed at belongs to the
    // row after the last, yet the answer has to come from a real one.
    board.boardHeightAvailable = board.GridHeight();
    Place(STONE, 5, last);
    const Tile* t = board.IsThisPosSnap(P(5, last + 1));
    ASSERT_NE(t, nullptr);
    EXPECT_LE(t->Y, last);
}

TEST_F(LandingTest, ForceTurnsTowardsTheSideHitAndIsClamped) {
    // Offsets are taken from the bubble group, the point the force turns about.
    const Vec2 c = board.bubbleGroup->Position().xy();
    struct Case {
        Vec2 offset, velocity;
        float force;
    };
    // The figures fit 10 * distance * cross product of offset and velocity, cut to 150 either way:
    // offset (2, 0) with velocity (0, 1) gives 10 * 2 * 2 = 40, and (4, 0) with (0, 10) gives 10 *
    // 4 * 40 = 1600. The sign is the turning sense.
    const Case cases[] = {
        {{1, 0}, {0, 1}, 10.0f},  // right side, moving up: counter-clockwise
        {{1, 0}, {0, -1}, -10.0f},   {{-1, 0}, {0, 1}, -10.0f},
        {{0, 1}, {1, 0}, -10.0f},   // top, moving right: clockwise
        {{2, 0}, {0, 1}, 40.0f},    // distance and lever both scale
        {{4, 0}, {0, 10}, 150.0f},  // 1600 cut to 150
        {{4, 0}, {0, -10}, -150.0f}, {{1, 0}, {0, 0}, 0.0f},
    };
    for (const Case& k : cases)
        EXPECT_FLOAT_EQ(board.GetForce(c + k.offset, k.velocity), k.force) << k.offset.x << ", " << k.offset.y;
}

// The result is the neighbour's tile, and it depends on the visiting order of Neighbours: a bat
// added at (6, 5) takes over from the one at (4, 5). Cell (8, 5) finds nothing, as (6, 5) is two
// columns away.
TEST_F(LandingTest, NearbyObjectIsTheFirstInNeighbourOrder) {
    Place(BAT, 4, 5);
    EXPECT_EQ(board.IsNearbyObject(Cell(5, 5), BAT), &Cell(4, 5));
    Place(BAT, 6, 5);
    EXPECT_EQ(board.IsNearbyObject(Cell(5, 5), BAT), &Cell(6, 5)) << "right comes before left";
    EXPECT_EQ(board.IsNearbyObject(Cell(5, 5), STONE), nullptr);
    EXPECT_EQ(board.IsNearbyObject(Cell(8, 5), BAT), nullptr);
}

// Only the pointer and m_Destroyed count. An object parked in its pool but still entered in a cell
// keeps blocking it, so cells must be cleared when objects are returned.
TEST_F(LandingTest, OccupiedMeansSetAndNotLeaving) {
    EXPECT_FALSE(board.IsOccupied(Cell(3, 3)));
    ProbeObject* stone = Place(STONE, 3, 3);
    EXPECT_TRUE(board.IsOccupied(Cell(3, 3)));
    stone->m_Destroyed = true;
    EXPECT_FALSE(board.IsOccupied(Cell(3, 3)));
    stone->SetActive(false);  // parked in its pool, not leaving: still counts
    stone->m_Destroyed = false;
    EXPECT_TRUE(board.IsOccupied(Cell(3, 3)));
}

class SpillTest : public LandingTest {
protected:
    // Leaves out the last column of even rows, where no shot can land.
    void Fill(int32_t rows) {
        board.boardHeightAvailable = rows;
        for (int32_t i = 0; i < board.boardWidth; ++i)
            for (int32_t j = 0; j < rows; ++j)
                if (!(j % 2 == 0 && i == board.boardWidth - 1)) Place(STONE, i, j);
    }
    // The root is also the first current cell. Each call collects into a new list, so no cells
    // carry over from an earlier spill.
    std::vector<Tile*> Spill(int32_t x, int32_t y, int32_t distance) {
        std::vector<Tile*> tiles;
        return board.SpillTile(Cell(x, y), Cell(x, y), tiles, distance);
    }
};

TEST_F(SpillTest, FullBoardSpillsRingByRing) {
    Fill(11);
    struct Case {
        int32_t distance;
        std::size_t cells;
    };
    // The rings hold 6, 12 and 18 cells, which add up to 6, 18 and 36. Cell (5, 5) is far enough
    // from the edges for three whole rings.
    for (const Case c : {Case{1, 6}, Case{2, 18}, Case{3, 36}}) {
        const std::vector<Tile*> tiles = Spill(5, 5, c.distance);
        EXPECT_EQ(tiles.size(), c.cells) << "distance " << c.distance;
        for (const Tile* t : tiles) {
            EXPECT_FALSE(t->X == 5 && t->Y == 5) << "the root is never in the spill";
            // Ring n reaches at most n * 0.98, that is 0.98, 1.96 and 2.94, so the strict
            // comparison with the whole number holds.
            EXPECT_LT(Distance(t->Position, P(5, 5)), static_cast<float>(c.distance));
        }
        // adjacent_find sees equal elements only side by side, so a copy is sorted first to bring
        // doubles together.
        std::vector<Tile*> sorted = tiles;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "no cell twice";
    }
}

TEST_F(SpillTest, SpillNeverTurnsBack) {
    // (4, 3) is reachable only by stepping left and then right again.
    Place(STONE, 5, 5);
    Place(STONE, 4, 5);
    Place(STONE, 3, 4);
    Place(STONE, 4, 3);
    // Seen from the root the path runs 0.98 to the left, then 1.47, then back to 0.98 at (4, 3).
    // That cell is about 1.95 away, well within 3; the change of direction excludes it, not the
    // distance.
    const std::vector<Tile*> tiles = Spill(5, 5, 3);
    EXPECT_EQ(tiles, (std::vector<Tile*>{&Cell(4, 5), &Cell(3, 4)}));
}

// Cell (7, 5) is 1.96 from the root and within range, but the spill moves on only through occupied
// cells and finds no first step.
TEST_F(SpillTest, EmptyCellsStopTheSpill) {
    Place(STONE, 7, 5);  // beyond an empty (6, 5)
    EXPECT_TRUE(Spill(5, 5, 3).empty());
}

TEST_F(SpillTest, VibrationShakesTheSpillButNotTheLandedObjectOrFarCells) {
    Fill(11);
    backend.RunFrames(1);
    const Vec3 root = Cell(5, 5).BoardObject->Position();
    const Vec3 near = Cell(6, 5).BoardObject->Position();
    const Vec3 far = Cell(9, 5).BoardObject->Position();  // 3.92 away
    board.CollisedVibrate(Cell(5, 5));
    // The neighbour has to be caught out of place, so positions are read two frames in, while the
    // shake is running.
    backend.RunFrames(2);
    EXPECT_EQ(Cell(5, 5).BoardObject->Position(), root);
    EXPECT_NE(Cell(6, 5).BoardObject->Position(), near);
    EXPECT_EQ(Cell(9, 5).BoardObject->Position(), far);
}

class SnapTest : public LandingTest {
protected:
    // Hands over an object with its parent set but without Setup; kind, colour and coordinates are
    // left for Snap to fill in.
    ProbeObject* Shot(OBJECT_ID pool = BUBBLE) {
        auto* go = dynamic_cast<ProbeObject*>(SimplePool::Spawn(EnumName(pool), {0, 0, 0}));
        EXPECT_NE(go, nullptr);
        go->SetParent(board.bubbleGroup.get(), true);
        return go;
    }
};

TEST_F(SnapTest, LandingFillsTheCellAndSetsTheObjectUp) {
    ProbeObject* go = Shot();
    board.Snap(go, 5, 1, BUBBLE, OBJECT_COLOR::RED, P(5, 1), {0, 1});
    EXPECT_EQ(Cell(5, 1).BoardObject, go);
    EXPECT_EQ(go->m_Id, BUBBLE);
    EXPECT_EQ(go->m_Color, OBJECT_COLOR::RED);
    EXPECT_EQ(go->m_X, 5);
    EXPECT_EQ(go->m_Y, 1);
    EXPECT_EQ(events.Count(EFFECT_ID::BUBBLE_IMPACT), 1);
    // Calling back() on an empty list is undefined, hence an ASSERT, which ends the test.
    ASSERT_FALSE(backend.Sounds().empty());
    EXPECT_EQ(backend.Sounds().back().name, SoundName::BubbleImpact);
}

TEST_F(SnapTest, LandingJustBelowTheRowsInUseAddsOneRow) {
    board.boardHeightAvailable = 4;
    Place(STONE, 5, 1);
    Place(STONE, 5, 2);
    Place(STONE, 5, 3);
    // Rows 0 to 3 are in use, so row 4 is the next one and the count goes to 5. The second shot
    // lands in row 3, already in use, and leaves it there.
    board.Snap(Shot(), 5, 4, BUBBLE, OBJECT_COLOR::RED, P(5, 4), {0, 1});
    EXPECT_EQ(board.boardHeightAvailable, 5);
    board.Snap(Shot(), 6, 3, BUBBLE, OBJECT_COLOR::BLUE, P(6, 3), {0, 1});
    EXPECT_EQ(board.boardHeightAvailable, 5);
}

TEST_F(SnapTest, LandingBelowTheLastGridRowIsRefused) {
    const int32_t rows = board.GridHeight();
    board.boardHeightAvailable = rows;
    Place(STONE, 5, rows - 1);
    ProbeObject* go = Shot();
    // All grid rows are in use, so none can be added: Snap must neither raise the count past the
    // grid nor write a cell. It explodes the object once instead of leaving it without a place.
    board.Snap(go, 5, rows, BUBBLE, OBJECT_COLOR::RED, P(5, rows), {0, 1});
    EXPECT_EQ(board.boardHeightAvailable, rows);
    EXPECT_EQ(go->explodes, 1) << "the refused shot pops where it is";
    for (const Tile& t : board.board) EXPECT_NE(t.BoardObject, go);
    // Columns -1 and GridWidth() are the first ones outside on either side.
    board.Snap(Shot(), -1, 3, BUBBLE, OBJECT_COLOR::RED, {}, {});
    board.Snap(Shot(), board.GridWidth(), 3, BUBBLE, OBJECT_COLOR::RED, {}, {});
    EXPECT_EQ(board.boardHeightAvailable, rows);
}

TEST_F(SnapTest, RubyLandingInRowOneGivesATargetBack) {
    board.gameMode = GAME_MODE::RUBY;
    uiOrder.m_OrderId = RUBY;
    uiOrder.m_OrderProgress = 2;
    uiOrder.m_OrderProgressText = 2;
    // Gives the second shot a neighbour: (8, 4) touches (8, 3).
    Place(STONE, 8, 4);
    board.Snap(Shot(), 5, 1, BUBBLE, OBJECT_COLOR::RED, P(5, 1), {0, 1});
    EXPECT_EQ(uiOrder.m_OrderProgress, 1) << "even though nothing popped";
    board.Snap(Shot(), 8, 3, BUBBLE, OBJECT_COLOR::RED, P(8, 3), {0, 1});
    EXPECT_EQ(uiOrder.m_OrderProgress, 1) << "other rows take nothing back";
}

// The same shot into the same cell as in the ruby test; without that mode the progress stays at 2.
TEST_F(SnapTest, NoRubyTakenBackInOtherModes) {
    uiOrder.m_OrderProgress = 2;
    board.Snap(Shot(), 5, 1, BUBBLE, OBJECT_COLOR::RED, P(5, 1), {0, 1});
    EXPECT_EQ(uiOrder.m_OrderProgress, 2);
}

TEST_F(SnapTest, RotatingFieldSpinsOnlyForShotsOnTheCentreCluster) {
    MakeRotating();
    Place(DINO_ROTATE, 15, 17);
    Place(STONE, 16, 17);
    Place(BUBBLE, 14, 18, OBJECT_COLOR::YELLOW);  // keeps the field from its clear-out
    Place(STONE, 25, 17);                         // a cluster of its own
    // Cell (26, 17) touches the stone at (25, 17), which has no link to the centre piece at (15,
    // 17). The next shot, at (17, 17), is linked to it through (16, 17), so its force is applied.
    board.Snap(Shot(), 26, 17, BUBBLE, OBJECT_COLOR::RED, P(26, 17), {0, 1});
    EXPECT_FALSE(board.bubbleGroup->IsRotating);

    board.Snap(Shot(), 17, 17, BUBBLE, OBJECT_COLOR::BLUE, P(17, 17), {0, 1});
    EXPECT_TRUE(board.bubbleGroup->IsRotating);
    // The spin takes the value of GetForce unchanged. The impact is to the right of the centre and
    // moves up, so it is positive, counter-clockwise.
    EXPECT_FLOAT_EQ(board.bubbleGroup->m_CurrentRotateSpeed, board.GetForce(P(17, 17), {0, 1}));
    EXPECT_GT(board.bubbleGroup->m_CurrentRotateSpeed, 0.0f);
}

class CollisedTest : public SnapTest {
protected:
    void SetUp() override {
        SnapTest::SetUp();
        // Flying bubbles have pools of their own, named with the prefix PlayerBubble, apart from
        // those of the board objects that replace them on arrival.
        for (OBJECT_ID kind : {BUBBLE, BOMB_FIVE, METEOR, LIGHTING}) {
            const std::string name = "PlayerBubble" + EnumName(kind);
            SimplePool::Preload(Prefab::Of<PlayerBubble>(scene, name), 2, name);
        }
    }
    // Builds a shot at the moment of arrival. The previous position half a unit lower makes it
    // move straight up, and a null snapTile stands for a shot without a landing cell. Only the
    // plain bubble gets a colour.
    PlayerBubble* Flying(OBJECT_ID kind, Vec2 at, Tile* snapTile) {
        auto* pb = dynamic_cast<PlayerBubble*>(SimplePool::Spawn("PlayerBubble" + EnumName(kind), {at, 0}));
        EXPECT_NE(pb, nullptr);
        pb->m_Id = kind;
        pb->m_Color = kind == BUBBLE ? OBJECT_COLOR::GREEN : OBJECT_COLOR::NONE;
        pb->previousPosition = at - Vec2{0, 0.5f};
        pb->snapTile = snapTile;
        return pb;
    }
};

TEST_F(CollisedTest, ArrivalCountsFeedsThePetAndLands) {
    PlayerBubble* pb = Flying(BUBBLE, P(5, 1), &Cell(5, 1));
    // Read after the shot was spawned, so its return to the pool shows as one more.
    const int parked = SimplePool::GetInactiveCount("PlayerBubbleBUBBLE");
    board.Collised(pb);
    EXPECT_EQ(board.perLevel.shootCount, 1);
    EXPECT_EQ(hooks.Count("pet"), 1);
    EXPECT_EQ(SimplePool::GetInactiveCount("PlayerBubbleBUBBLE"), parked + 1);
    ASSERT_NE(Cell(5, 1).BoardObject, nullptr);
    EXPECT_EQ(Cell(5, 1).BoardObject->m_Color, OBJECT_COLOR::GREEN);
    EXPECT_EQ(Cell(5, 1).BoardObject->Parent(), board.bubbleGroup.get());
}

// Pool and kind are not the same: a BOMB_FIVE shot takes its object from the BOMB_FIVE_BP pool,
// yet the object's m_Id must be BOMB_FIVE. For a plain bubble the two names agree.
TEST_F(CollisedTest, SpecialShotsComeFromTheirShotPoolsWithTheirOwnKind) {
    struct Case {
        OBJECT_ID shot, pool;
    };
    for (const Case c :
         {Case{BOMB_FIVE, BOMB_FIVE_BP}, Case{METEOR, METEOR_BP}, Case{LIGHTING, LIGHTING_BP}, Case{BUBBLE, BUBBLE}}) {
        const int parked = SimplePool::GetInactiveCount(EnumName(c.pool));
        board.Collised(Flying(c.shot, {0, 110}, nullptr));
        // Still one short after the arrival: the popping object has been told to explode but has
        // not gone back yet.
        EXPECT_EQ(SimplePool::GetInactiveCount(EnumName(c.pool)), parked - 1) << EnumName(c.shot);
        ASSERT_FALSE(ProbeObject::log.empty());
        const ProbeObject* go = ProbeObject::log.back().object;
        EXPECT_EQ(go->m_Id, c.shot);
        EXPECT_EQ(go->GetPoolMember()->myPool, EnumName(c.pool));
        EXPECT_EQ(ProbeObject::log.back().what, 'E') << "no landing cell: the object pops at once";
        EXPECT_EQ(ProbeObject::log.back().delay, 0.0f);
    }
    // One per case, as nothing resets the counter inside the loop; shots without a landing cell
    // count too.
    EXPECT_EQ(board.perLevel.shootCount, 4);
}

TEST_F(CollisedTest, ReusedInstanceStillPopsWithoutALandingCell) {
    ProbeObject* old = Shot(BUBBLE);
    // Parks an instance with marks of earlier use. If a shot without a landing cell skipped the
    // set-up, the flag would make it look as if it were leaving already, and row 1 would pass for
    // a top-row landing in ruby mode.
    old->m_Destroyed = true;
    old->m_Y = 1;
    SimplePool::Despawn(old);
    board.gameMode = GAME_MODE::RUBY;
    board.Collised(Flying(BUBBLE, {0, 110}, nullptr));
    ASSERT_FALSE(ProbeObject::log.empty());
    EXPECT_FALSE(ProbeObject::log.back().alreadyLeaving) << "set up afresh before it pops";
    EXPECT_NE(ProbeObject::log.back().object->m_Y, 1) << "never counted as a top-row ruby";
}

TEST_F(CollisedTest, LostShotOfTheRotatingFieldPops) {
    MakeRotating();
    Gun& gun = scene.Create<Gun>(board);
    gun.SetPosition({0, 100, 0});
    board.gun = &gun;
    uiOrder.m_Moves = 0;  // the level ends: no next bubble is loaded
    const int parked = SimplePool::GetInactiveCount("BUBBLE");
    // Read before the shot is spawned, unlike in the arrival test, so an equal count afterwards
    // means the flying bubble went back.
    const int parkedShots = SimplePool::GetInactiveCount("PlayerBubbleBUBBLE");
    // This shot carries a landing cell and pops all the same: it is counted and its effect plays,
    // but (15, 30) stays empty.
    board.Collised(Flying(BUBBLE, {1, 101.9f}, &Cell(15, 30)));
    EXPECT_EQ(board.perLevel.shootCount, 1);
    EXPECT_EQ(events.Count(EFFECT_ID::EXPLOSIVE), 1);
    EXPECT_EQ(SimplePool::GetInactiveCount("BUBBLE"), parked) << "no board object is made";
    EXPECT_EQ(SimplePool::GetInactiveCount("PlayerBubbleBUBBLE"), parkedShots);
    EXPECT_EQ(Cell(15, 30).BoardObject, nullptr);
}

class OutcomeTest : public LandingTest {};

// Completed targets clear the board: both objects fall and their cells are emptied. The shot's
// maxDelay of 0.7 is handed on to the falls and to the result, so both wait equally long. The call
// list is compared whole, which makes its order part of the contract.
TEST_F(OutcomeTest, TargetsCompleteWins) {
    uiOrder.m_OrderProgress = uiOrder.m_OrderTarget;
    ProbeObject* a = Place(STONE, 2, 1);
    ProbeObject* b = Place(BUBBLE, 7, 6, OBJECT_COLOR::RED);
    board.perShot.maxDelay = 0.7f;
    board.DecideOutcome();
    EXPECT_EQ(a->falls, 1);
    EXPECT_EQ(b->falls, 1);
    EXPECT_FLOAT_EQ(b->lastDelay, 0.7f);
    EXPECT_TRUE(Empty(2, 1) && Empty(7, 6));
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"win sequence", "result win", "anim win loop"}));
    EXPECT_FLOAT_EQ(hooks.resultDelay, 0.7f);
}

TEST_F(OutcomeTest, NoMovesOrForcedLossLoses) {
    struct Case {
        int32_t moves;
        bool forceLose;
    };
    // Either condition is enough: no moves left, or a forced loss with three moves remaining. The
    // recorded calls are emptied for each case, since leftovers from the first would break the
    // second comparison.
    for (const Case c : {Case{0, false}, Case{3, true}}) {
        hooks.calls.clear();
        uiOrder.m_Moves = c.moves;
        board.perLevel.forceLose = c.forceLose;
        board.perShot.maxDelay = 0.4f;
        board.DecideOutcome();
        EXPECT_EQ(hooks.calls, (std::vector<std::string>{"result lose", "anim lose once", "lose sequence"}));
        EXPECT_FLOAT_EQ(hooks.resultDelay, 0.4f);
    }
}

// Relies on the fixture starting with moves left and targets open; then no result is reported and
// the stone stays up.
TEST_F(OutcomeTest, MovesLeftGoOnWithoutAResult) {
    ProbeObject* a = Place(STONE, 2, 1);
    board.DecideOutcome();
    EXPECT_EQ(hooks.Count("result win") + hooks.Count("result lose"), 0);
    EXPECT_EQ(a->falls, 0);
}

}  // namespace
}  // namespace hexpop::test
