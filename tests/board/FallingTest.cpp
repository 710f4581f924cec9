/*
 * Checks which objects the board drops after a shot once nothing holds them, in what order, and
 * when the camera scroll follows. Tests place recording probes on the grid, call CheckLinked, and
 * then read each probe's counters, the shared request log and the cells. The link search appends
 * the cells it reaches to the board's per-shot match list, which the first tests seed by hand and
 * read back in order. Since a probe only records a request, an emptied cell is the board's own
 * work. The scheduling tests advance the headless clock and count the sequences still running.
 */
#include <algorithm>

#include "BoardPlayFixture.h"
#include "core/Random.h"

namespace hexpop::test {
namespace {

using enum OBJECT_ID;

class FallingTest : public BoardPlayTest {
protected:
    // Keeps the list's order, so a comparison checks the path of the search as well as the cells
    // it found.
    std::vector<std::pair<int32_t, int32_t>> Matches() const {
        std::vector<std::pair<int32_t, int32_t>> cells;
        for (const Tile* t : board.perShot.tileMatches) cells.emplace_back(t->X, t->Y);
        return cells;
    }
    // Counts fall requests from all probes since the log was last cleared; explode requests are
    // left out.
    int Falls() const {
        return static_cast<int>(std::count_if(ProbeObject::log.begin(), ProbeObject::log.end(),
                                              [](const ProbeObject::Request& r) { return r.what == 'F'; }));
    }
};

TEST_F(FallingTest, LinkSearchIsDepthFirstInNeighbourOrder) {
    for (int32_t x : {4, 5, 6, 7}) Place(STONE, x, 5);
    // Touches (6, 5) and (7, 5) but not the start. A breadth-first search would list (4, 5) third,
    // so its last place proves the depth-first order.
    Place(STONE, 6, 6);
    // The caller lists the start cell itself; the search appends only what it finds beyond it.
    board.perShot.tileMatches = {&Cell(5, 5)};
    board.CheckLink(Cell(5, 5));
    // The search follows (6, 5) and (7, 5) down to (6, 6) before it comes
    // back for (4, 5), the second neighbour of the start.
    using C = std::pair<int32_t, int32_t>;
    EXPECT_EQ(Matches(), (std::vector<C>{{5, 5}, {6, 5}, {7, 5}, {6, 6}, {4, 5}}));
}

TEST_F(FallingTest, LinkedMeansOccupiedAndNotYetListed) {
    ProbeObject* stone = Place(STONE, 3, 3);
    board.perShot.tileMatches.clear();
    EXPECT_TRUE(board.IsLinked(Cell(3, 3)));
    board.perShot.tileMatches = {&Cell(3, 3)};
    EXPECT_FALSE(board.IsLinked(Cell(3, 3)));
    // Unlisting the cell again leaves the destroyed mark as the only reason for the next result:
    // an object on its way out no longer links, though its cell still holds it.
    board.perShot.tileMatches.clear();
    stone->m_Destroyed = true;
    EXPECT_FALSE(board.IsLinked(Cell(3, 3)));
    EXPECT_FALSE(board.IsLinked(Cell(4, 4)));
}

TEST_F(FallingTest, LinkSearchSkipsCellsAlreadyListed) {
    for (int32_t x : {4, 5, 6}) Place(STONE, x, 5);
    // With (6, 5) listed beforehand, the search must neither add it twice nor stop there, but go
    // on to (4, 5).
    board.perShot.tileMatches = {&Cell(5, 5), &Cell(6, 5)};
    board.CheckLink(Cell(5, 5));
    using C = std::pair<int32_t, int32_t>;
    EXPECT_EQ(Matches(), (std::vector<C>{{5, 5}, {6, 5}, {4, 5}}));
}

// The held set against a plain search from every anchor, on random fields
// with gaps, row-0 cells and balloons.
TEST_F(FallingTest, HeldSetMatchesASearchFromEveryAnchorOnRandomFields) {
    // A fixed seed of its own makes the same 30 fields on each run, whatever the fixture's shared
    // generator has drawn.
    Random rng(11);
    for (int round = 0; round < 30; ++round) {
        board.ClearBoard();
        // Set again each round, because CheckLinked trims the available rows to what is left.
        board.boardHeightAvailable = 14;
        std::vector<std::vector<ProbeObject*>> grid(11, std::vector<ProbeObject*>(14, nullptr));
        for (int32_t x = 0; x < 11; ++x)
            for (int32_t y = 0; y < 14; ++y) {
                // Even rows are one cell shorter, so column 10 does not exist there. Elsewhere a
                // draw below 55 fills the cell.
                if ((y % 2 == 0 && x == 10) || rng.Range(0, 100) >= 55) continue;
                grid[x][y] = Place(rng.Range(0, 20) == 0 ? BALLOON : BUBBLE, x, y, OBJECT_COLOR::RED);
            }
        // Doubles as the visited set: a cell is marked when pushed, so it enters the stack once
        // and rings of neighbours cannot loop forever.
        std::vector<std::vector<bool>> held(11, std::vector<bool>(14, false));
        std::vector<std::pair<int32_t, int32_t>> stack;
        for (int32_t x = 0; x < 11; ++x)
            for (int32_t y = 0; y < 14; ++y)
                if (grid[x][y] && (y == 1 || grid[x][y]->m_Id == BALLOON)) {
                    held[x][y] = true;
                    stack.emplace_back(x, y);
                }
        while (!stack.empty()) {
            // Copies the pair before the pop; a reference into the stack would dangle after it.
            const auto [x, y] = stack.back();
            stack.pop_back();
            for (const CellXY n : board.Neighbours(x, y)) {
                if (!grid[n.X][n.Y] || held[n.X][n.Y]) continue;
                held[n.X][n.Y] = true;
                stack.emplace_back(n.X, n.Y);
            }
        }
        board.CheckLinked(0.1f);
        for (int32_t x = 0; x < 11; ++x)
            for (int32_t y = 0; y < 14; ++y)
                if (grid[x][y]) {
                    // Expecting exactly one fall also catches an object dropped twice. Init zeroes
                    // the counters on placing, so earlier rounds do not count.
                    EXPECT_EQ(grid[x][y]->falls, held[x][y] ? 0 : 1) << round << ": " << x << ", " << y;
                }
    }
}

TEST_F(FallingTest, RowOneHoldsAndRowZeroDoesNot) {
    Place(BUBBLE, 5, 1, OBJECT_COLOR::RED);
    ProbeObject* b = Place(BUBBLE, 5, 2, OBJECT_COLOR::BLUE);
    ProbeObject* c = Place(BUBBLE, 5, 3, OBJECT_COLOR::RED);
    // These two touch each other but nothing in row 1, so being neighbours in the top row does not
    // save them.
    ProbeObject* top1 = Place(BUBBLE, 8, 0, OBJECT_COLOR::RED);
    ProbeObject* top2 = Place(BUBBLE, 9, 0, OBJECT_COLOR::RED);
    board.CheckLinked(0.6f);
    EXPECT_EQ(b->falls + c->falls, 0);
    EXPECT_EQ(top1->falls, 1);
    EXPECT_EQ(top2->falls, 1);
    EXPECT_FLOAT_EQ(top1->lastDelay, 0.6f);
    EXPECT_TRUE(Empty(8, 0) && Empty(9, 0));
    EXPECT_FALSE(Empty(5, 3));
}

TEST_F(FallingTest, FallsScanFromTheRightmostColumn) {
    Place(BUBBLE, 0, 1, OBJECT_COLOR::RED);
    ProbeObject* left = Place(STONE, 2, 5);
    ProbeObject* right = Place(STONE, 8, 5);
    ProbeObject* rightUpper = Place(STONE, 8, 3);
    board.CheckLinked(0);
    ASSERT_EQ(ProbeObject::log.size(), 3u);
    // Column 8 comes before column 2, and within a column the lower row number goes first: (8, 3),
    // (8, 5), (2, 5).
    EXPECT_EQ(ProbeObject::log[0].object, rightUpper);
    EXPECT_EQ(ProbeObject::log[1].object, right);
    EXPECT_EQ(ProbeObject::log[2].object, left);
}

TEST_F(FallingTest, BalloonsHoldWhatHangsOnThem) {
    struct Case {
        OBJECT_ID anchor;
        bool holds;
    };
    // Neither (5, 4) nor (5, 5) has a path to row 1, so the anchor's kind alone decides. STONE is
    // the counterexample in which both fall.
    for (const Case k : {Case{BALLOON, true}, Case{BALLOON_2HP, true}, Case{STONE, false}}) {
        board.ClearBoard();
        ProbeObject::log.clear();
        Place(BUBBLE, 0, 1, OBJECT_COLOR::RED);
        ProbeObject* anchor = Place(k.anchor, 5, 4);
        ProbeObject* hanging = Place(BUBBLE, 5, 5, OBJECT_COLOR::BLUE);
        board.CheckLinked(0.2f);
        EXPECT_EQ(anchor->falls, k.holds ? 0 : 1) << EnumName(k.anchor);
        EXPECT_EQ(hanging->falls, k.holds ? 0 : 1) << EnumName(k.anchor);
    }
}

TEST_F(FallingTest, HexaHeldThroughAnOuterCellFallsWhole) {
    Place(BUBBLE, 5, 1, OBJECT_COLOR::RED);
    Place(BUBBLE, 5, 2, OBJECT_COLOR::RED);  // touches (5, 3) and (6, 3) of the hexa
    ProbeObject* hexa = Place(BUBBLE_HEXA, 5, 4);
    ProbeObject* below = Place(BUBBLE, 5, 6, OBJECT_COLOR::BLUE);  // hangs on the hexa's (5, 5)
    board.CheckLinked(0);
    EXPECT_EQ(hexa->falls, 0);
    EXPECT_EQ(below->falls, 0);

    // Done while the cell still leads to the object; RemoveFromBoard then cuts the hexa's only
    // path to row 1. The bubble at (5, 1) stays, so the clear-out of a field without clearing
    // kinds plays no part.
    board.At(5, 2).BoardObject->SetActive(false);
    board.RemoveFromBoard(5, 2);
    board.CheckLinked(0);
    EXPECT_EQ(hexa->falls, 1) << "one fall for all seven cells";
    EXPECT_EQ(below->falls, 1);
    EXPECT_TRUE(Empty(5, 4));
    for (const CellXY c : Footprint(BUBBLE_HEXA, 5, 4)) EXPECT_TRUE(Empty(c.X, c.Y)) << c.X << ", " << c.Y;
}

TEST_F(FallingTest, ReversedTrianglePopsInsteadOfFalling) {
    Place(BUBBLE, 0, 1, OBJECT_COLOR::RED);
    ProbeObject* rev = Place(DINO_BUBBLE_TRIANGLE_REVERSER, 5, 5);
    board.CheckLinked(0.3f);
    EXPECT_EQ(rev->falls, 0);
    // The unheld piece gets an explode request with the same delay a fall would have had, and its
    // whole footprint is freed.
    EXPECT_EQ(rev->explodes, 1);
    EXPECT_FLOAT_EQ(rev->lastDelay, 0.3f);
    EXPECT_TRUE(Empty(5, 5));
    for (const CellXY c : Footprint(DINO_BUBBLE_TRIANGLE_REVERSER, 5, 5)) EXPECT_TRUE(Empty(c.X, c.Y));
}

TEST_F(FallingTest, FullGridStaysHeld) {
    board.boardHeightAvailable = board.GridHeight();
    // Row 0 is filled too. It is no anchor, but each of its cells touches row 1, for example (3,
    // 0) touches (3, 1) and (4, 1), so it stays held.
    for (int32_t i = 0; i < board.boardWidth; ++i)
        for (int32_t j = 0; j < board.GridHeight(); ++j)
            if (!(j % 2 == 0 && i == board.boardWidth - 1)) Place(BUBBLE, i, j, OBJECT_COLOR::RED);
    board.CheckLinked(0);
    EXPECT_EQ(Falls(), 0);
    board.CheckLinked(0);  // the held marks of the first check do not leak into the second
    EXPECT_EQ(Falls(), 0);
}

TEST_F(FallingTest, RotatingCentreHoldsItsCluster) {
    // Must come before any placing, since it rebuilds the grid and switches the mode that makes
    // the centre the anchor.
    MakeRotating();
    Place(DINO_ROTATE, 15, 17);
    ProbeObject* near = Place(BUBBLE, 16, 17, OBJECT_COLOR::RED);
    ProbeObject* far = Place(BUBBLE, 20, 17, OBJECT_COLOR::RED);
    ProbeObject* rowOne = Place(BUBBLE, 15, 1, OBJECT_COLOR::RED);  // row 1 is no anchor here
    board.CheckLinked(0);
    EXPECT_EQ(near->falls, 0);
    EXPECT_EQ(far->falls, 1);
    EXPECT_EQ(rowOne->falls, 1);
}

TEST_F(FallingTest, RotatingCentreAloneDropsEverything) {
    MakeRotating();
    ProbeObject* dino = Place(DINO_ROTATE, 15, 17);
    ProbeObject* a = Place(BUBBLE, 20, 17, OBJECT_COLOR::RED);
    ProbeObject* b = Place(BUBBLE, 21, 17, OBJECT_COLOR::RED);
    // Nothing touches the centre, so it holds nothing and falls as well; the two bubbles hold each
    // other but have no anchor.
    board.CheckLinked(0);
    EXPECT_EQ(dino->falls, 1);
    EXPECT_EQ(a->falls, 1);
    EXPECT_EQ(b->falls, 1);
    // Column 15 precedes 20 and 21 here, the reverse of the fixed field's scan from the right.
    EXPECT_EQ(ProbeObject::log.front().object, dino) << "scanned from column 0";
    EXPECT_TRUE(Empty(15, 17));
}

TEST_F(FallingTest, ClearOutDropsWhatIsLeftWhenNoClearingKindRemains) {
    // Row 1 holds the stone and the stone holds the cage, so only the lack of a clearing kind can
    // make them fall.
    ProbeObject* stone = Place(STONE, 3, 1);
    ProbeObject* caged = Place(DINO_IN_CAGE, 3, 2);
    board.CheckLinked(0.4f);
    EXPECT_EQ(stone->falls, 1);
    EXPECT_EQ(caged->falls, 1);
    EXPECT_FLOAT_EQ(caged->lastDelay, 0.4f);

    // Either kind, once held, is enough to stop the clear-out, so the stone beside it stays.
    for (OBJECT_ID keeper : {BUBBLE, DINO_COLOR}) {
        board.ClearBoard();
        ProbeObject* s = Place(STONE, 3, 1);
        Place(keeper, 4, 1, OBJECT_COLOR::RED);
        board.CheckLinked(0);
        EXPECT_EQ(s->falls, 0) << EnumName(keeper) << " keeps the field";
    }
}

TEST_F(FallingTest, ClearOutSchedulesTheScrollAgain) {
    camera.SetPosition({0, 0, 0});
    Place(STONE, 3, 1);         // held, falls in the clear-out
    Place(DINO_IN_CAGE, 8, 5);  // not held, falls at once
    board.boardHeightAvailable = 8;
    // Both scrolls count from this delay: 0.5 + 1.0 = 1.5 s for the clear-out and 0.5 + 1.2 = 1.7
    // s for the first drop. The one scheduled second therefore ends first.
    board.perShot.maxDelay = 0.5f;
    board.CheckLinked(board.perShot.maxDelay);
    EXPECT_EQ(board.RunningSequenceCount(), 2u) << "one trim and scroll per drop";
    EXPECT_EQ(board.boardHeightAvailable, 0) << "the rows are trimmed at once";
    EXPECT_FALSE(camera.scrolling);
    // Stops just short of 1.5 s, when both sequences must still be waiting.
    backend.RunFor(1.45);
    EXPECT_EQ(board.RunningSequenceCount(), 2u);
    backend.RunFor(0.1);  // 1.55 s: the clear-out's scroll (+1.0) has run
    EXPECT_EQ(board.RunningSequenceCount(), 1u);
    EXPECT_TRUE(camera.scrolling);
    backend.RunFor(0.2);  // 1.75 s: the first drop's scroll (+1.2) too
    EXPECT_EQ(board.RunningSequenceCount(), 0u);
}

TEST_F(FallingTest, NothingFallingSchedulesOneScrollAfterThePops) {
    Place(BUBBLE, 3, 1, OBJECT_COLOR::RED);
    board.perShot.maxDelay = 0.3f;
    board.CheckLinked(board.perShot.maxDelay);
    EXPECT_EQ(board.RunningSequenceCount(), 1u);
    // Without a drop nothing is added to the 0.3 s delay: the scroll still waits at 0.25 s and has
    // run by 0.35 s.
    backend.RunFor(0.25);
    EXPECT_EQ(board.RunningSequenceCount(), 1u);
    backend.RunFor(0.1);
    EXPECT_EQ(board.RunningSequenceCount(), 0u);
}

TEST_F(FallingTest, FallTileOfAnEmptyCellDoesNothing) {
    // A cell without an object must be accepted and lead to no request at all.
    board.FallTile(Cell(4, 4), 0);
    EXPECT_TRUE(ProbeObject::log.empty());
}

}  // namespace
}  // namespace hexpop::test
