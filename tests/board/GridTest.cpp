/*
 * Checks the hexagonal grid a Board keeps: where cells lie, which ones touch, which ones an object
 * covers, and how cells and pooled objects are linked and released. The fixture sets width, rows
 * in use and mode, then calls InitBoard to lay the cells out anew. Objects are spawned from
 * SimplePool and entered into cells by PlaceObject, a separate step. Two row counts matter: the
 * 110 rows allocated and the number in use. Neighbour and footprint checks compare order as well
 * as content, for odd and even rows apart, because even rows sit half a column to the right.
 */
#include "board/Board.h"
#include "flow/GameServices.h"
#include "level/Footprint.h"
#include "level/MapIds.h"
#include "objects/BoardObject.h"
#include "platform/Prefab.h"
#include "platform/Scene.h"
#include "platform/SimplePool.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace hexpop {
namespace {

// Floats near 125 are about 7.6e-6 apart, so 1e-4 leaves room for a dozen or so roundings; some
// checks with larger sums or rotations widen it to 1e-3.
constexpr float kEps = 1e-4f;

// As vectors, EXPECT_EQ compares size, order and elements at once, so a changed order of cells
// fails a test just like a missing cell.
std::vector<CellXY> ToVector(const CellList& list) { return {list.begin(), list.end()}; }

class GridTest : public ::testing::Test {
protected:
    // Board of `width` columns in `mode` with `rowsInUse` rows in use,
    // rebuilt from the default scene position.
    void Build(int32_t width, int32_t rowsInUse, GAME_MODE mode = GAME_MODE::DINO) {
        // The fields must be set before InitBoard, which lays out the grid from them. Rows in use
        // do not shrink the allocation: Build(31, 31) still yields 31 * 110 cells.
        board.boardWidth = width;
        board.boardHeightAvailable = rowsInUse;
        board.gameMode = mode;
        board.InitBoard();
    }

    // Stocks the pool with two objects on first use, so one is left parked after the first spawn;
    // the pool counts in later tests rest on that. The object is not entered in a cell here,
    // PlaceObject has to follow. Coordinates may lie outside the grid, since GetTilePosition
    // extends the layout.
    BoardObject& SpawnObject(OBJECT_ID kind, int32_t x, int32_t y) {
        const std::string name = EnumName(kind);
        if (!SimplePool::HasPool(name)) SimplePool::Preload(Prefab::Of<BoardObject>(scene, name), 2, name);
        auto* obj = static_cast<BoardObject*>(SimplePool::Spawn(name, {board.GetTilePosition(x, y), 0}));
        obj->SetParent(board.bubbleGroup.get(), true);
        // Setup stores kind, colour and coordinates; Init then clears what a reused instance may
        // bring along, without undoing them.
        obj->Setup(kind, OBJECT_COLOR::BLUE, x, y);
        obj->Init();
        return *obj;
    }

    // Members are destroyed in reverse order, so the Board goes before the scene it was built on.
    Scene scene;
    GameServices services;
    Board board{scene};
};

// No Build call here: the constructor alone lays out the grid, although no row is in use yet. The
// origin is 110 rows below row 0, 125.8 - 92.708 = 33.092, and the bubble group seven rows below
// it, 125.8 - 5.8996 = 119.9004.
TEST_F(GridTest, SceneDefaultsPutRowZeroAtTheTopOfTheField) {
    EXPECT_EQ(board.boardWidth, 11);
    EXPECT_EQ(board.boardHeight, 110);
    EXPECT_EQ(board.boardHeightAvailable, 0);
    EXPECT_EQ(board.boardHeightViewSize, 12);
    EXPECT_EQ(board.gameMode, GAME_MODE::DINO);
    EXPECT_EQ(board.GridWidth(), 11);
    EXPECT_EQ(board.GridHeight(), 110);
    EXPECT_EQ(board.board.size(), 11u * 110u);
    EXPECT_NEAR(board.Position().y, 125.8f - 0.8428f * 110, kEps);
    EXPECT_NEAR(board.bubbleGroup->Position().x, 0.0f, kEps);
    EXPECT_NEAR(board.bubbleGroup->Position().y, 119.9004f, kEps);
    EXPECT_NEAR(board.GetTilePosition(5, 0).y, 125.8f, 1e-3f);
}

TEST_F(GridTest, CellPositionsOfTheElevenColumnGrid) {
    Build(11, 20);
    const float ox = board.Position().x;
    struct Case {
        int32_t x, y;
        float expectedX;
    };
    // Columns are 0.98 apart and centred on column 5 in odd rows: column 0 gives -5 * 0.98 = -4.9.
    // Even rows add 0.49, so column 0 becomes -4.41 and column 10 becomes 5.39.
    const Case cases[] = {{5, 1, 0.0f}, {5, 2, 0.49f}, {0, 1, -4.9f}, {10, 1, 4.9f}, {0, 0, -4.41f}, {10, 0, 5.39f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell (" << c.x << ", " << c.y << ")");
        EXPECT_NEAR(board.GetTilePosition(c.x, c.y).x, ox + c.expectedX, kEps);
    }
    EXPECT_NEAR(board.GetTilePosition(5, 1).y - board.GetTilePosition(5, 2).y, 0.8428f, kEps);
    for (int32_t j = 1; j < board.GridHeight(); ++j)
        ASSERT_LT(board.GetTilePosition(3, j).y, board.GetTilePosition(3, j - 1).y) << "row " << j;
}

TEST_F(GridTest, CellsKnowTheirCoordinatesAndStartUnrotatedAndEmpty) {
    Build(11, 20);
    for (int32_t i = 0; i < board.GridWidth(); ++i) {
        for (int32_t j = 0; j < board.GridHeight(); ++j) {
            const Tile& t = board.At(i, j);
            ASSERT_EQ(t.X, i);
            ASSERT_EQ(t.Y, j);
            ASSERT_EQ(t.Position, t.OriginalPosition);
            ASSERT_EQ(t.BoardObject, nullptr);
        }
    }
}

// Column 15 is the middle of 0 to 30 and row 17 is odd, hence without the half-column shift, so x
// equals the origin's. The height is 0.8428 * 93 = 78.3804 plus a lift of 8.428, ten row heights,
// which the fixed layout does not have.
TEST_F(GridTest, RotatingGridHasItsCentreCellOnThePivot) {
    Build(31, 31, GAME_MODE::DINO_ROTATE);
    const Vec3 origin = board.Position();
    const Vec2 centre = board.GetTilePosition(15, 17);
    EXPECT_NEAR(centre.x, origin.x, kEps);
    EXPECT_NEAR(centre.y, origin.y + 0.8428f * (board.boardHeight - 17) + 8.428f, 1e-3f);
    EXPECT_NEAR(centre.x, Board::ROTATE_PIVOT.x, 1e-3f);
    EXPECT_NEAR(centre.y, Board::ROTATE_PIVOT.y, 1e-3f);
}

// InitBoard drops the links from cells to objects but does not park the objects. They stay active
// with no cell pointing to them, so a caller who wants them back in their pools must return them
// before rebuilding.
TEST_F(GridTest, RebuildingReplacesTheGridWithoutTouchingObjects) {
    Build(11, 20);
    BoardObject& obj = SpawnObject(OBJECT_ID::BUBBLE, 3, 3);
    ASSERT_TRUE(board.PlaceObject(&obj, 3, 3));
    Build(31, 31, GAME_MODE::DINO_ROTATE);
    EXPECT_EQ(board.board.size(), 31u * 110u);
    EXPECT_EQ(board.At(3, 3).BoardObject, nullptr);
    EXPECT_TRUE(obj.ActiveInHierarchy());
}

// Positive angles turn counter-clockwise. At 0 degrees the result must be exact, the cosine being
// 1 and the sine 0.
TEST(RotatePosTest, TurnsCounterClockwiseInSinglePrecision) {
    const Vec2 quarter = Board::RotatePos({1, 0}, 90);
    EXPECT_NEAR(quarter.x, 0.0f, 1e-6f);
    EXPECT_NEAR(quarter.y, 1.0f, 1e-6f);
    const Vec2 back = Board::RotatePos({2, 3}, -180);
    EXPECT_NEAR(back.x, -2.0f, 1e-5f);
    EXPECT_NEAR(back.y, -3.0f, 1e-5f);
    EXPECT_EQ(Board::RotatePos({2, 3}, 0), Vec2(2, 3));
}

TEST_F(GridTest, UpdateTilePosTurnsCellsInUseAboutThePivot) {
    Build(31, 31, GAME_MODE::DINO_ROTATE);
    // Copies taken before the turn, as the expected values derive from the layout at rest.
    const Vec2 right = board.At(16, 17).OriginalPosition;
    const Vec2 below = board.At(15, 20).OriginalPosition;
    const Vec2 unused = board.At(15, 40).Position;
    // The group's rotation has to be set first: UpdateTilePos works out the cell positions from
    // the angle it finds there.
    board.bubbleGroup->SetLocalRotation(90);
    board.UpdateTilePos();

    const Vec2 centre = board.GetTilePosition(15, 17);
    EXPECT_NEAR(centre.x, Board::ROTATE_PIVOT.x, 1e-3f);
    EXPECT_NEAR(centre.y, Board::ROTATE_PIVOT.y, 1e-3f);
    const Vec2 r = board.GetTilePosition(16, 17) - Board::ROTATE_PIVOT;
    EXPECT_NEAR(r.x, 0.0f, 1e-3f);
    // A quarter turn carries the cell one step right of the pivot to one step above it, at the
    // same distance of 0.98.
    EXPECT_NEAR(r.y, right.x - Board::ROTATE_PIVOT.x, 1e-3f);
    const Vec2 b = board.GetTilePosition(15, 20) - Board::ROTATE_PIVOT;
    // Row 20 lies three rows below the pivot and, being even, 0.49 to the right: (0.49, -2.5284)
    // turns into (2.5284, 0.49).
    const Vec2 bExpected = Board::RotatePos(below - Board::ROTATE_PIVOT, 90);
    EXPECT_NEAR(b.x, bExpected.x, 1e-3f);
    EXPECT_NEAR(b.y, bExpected.y, 1e-3f);
    EXPECT_EQ(board.At(15, 40).Position, unused) << "rows beyond those in use are left alone";
}

// Two separate paths must agree: the object turns as a child of the bubble group, the cell because
// UpdateTilePos recomputes it. Without that call the object would move away from its cell.
// PlaceObject plays no part, only the parent set in SpawnObject.
TEST_F(GridTest, PlacedObjectsTurnWithTheirCells) {
    Build(31, 31, GAME_MODE::DINO_ROTATE);
    BoardObject& obj = SpawnObject(OBJECT_ID::BUBBLE, 20, 12);
    board.bubbleGroup->SetLocalRotation(37);
    board.UpdateTilePos();
    const Vec2 cell = board.GetTilePosition(20, 12);
    EXPECT_NEAR(obj.Position().x, cell.x, 1e-3f);
    EXPECT_NEAR(obj.Position().y, cell.y, 1e-3f);
}

TEST_F(GridTest, PositionOutsideTheGridExtendsTheLayout) {
    Build(11, 20);
    // Rows 108 and 110 are both even, so x is the same and the height differs by two rows; 110 is
    // the first row past the grid.
    const Vec2 last = board.GetTilePosition(5, board.GridHeight() - 2);
    const Vec2 beyond = board.GetTilePosition(5, board.GridHeight());
    EXPECT_NEAR(last.y - beyond.y, 2 * 0.8428f, 1e-3f);
    EXPECT_NEAR(beyond.x, last.x, kEps);
    // The result is ignored; the call only has to cope with the int32_t limits, where integer
    // steps such as adding 1 would overflow.
    board.GetTilePosition(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

struct NeighbourCase {
    const char* what;
    CellXY cell;
    std::vector<CellXY> expected;
};

TEST_F(GridTest, NeighboursInVisitingOrderInsideTheRowsInUse) {
    Build(11, 10);
    // The order is right, left, below, above, then the diagonals above and below. Diagonals lie
    // one column to the left for odd rows and to the right for even ones: (5, 5) has (4, 4) and
    // (4, 6), (5, 4) has (6, 3) and (6, 5). Cells outside the ten rows in use are skipped, so (5,
    // 9) gets nothing from row 10. The queried cell itself may lie outside: (-1, 3) still finds
    // (0, 3).
    const NeighbourCase cases[] = {
        {"odd row, left edge", {0, 5}, {{1, 5}, {0, 6}, {0, 4}}},
        {"even row, left edge", {0, 4}, {{1, 4}, {0, 5}, {0, 3}, {1, 3}, {1, 5}}},
        {"odd row, inside", {5, 5}, {{6, 5}, {4, 5}, {5, 6}, {5, 4}, {4, 4}, {4, 6}}},
        {"even row, inside", {5, 4}, {{6, 4}, {4, 4}, {5, 5}, {5, 3}, {6, 3}, {6, 5}}},
        {"top row", {3, 0}, {{4, 0}, {2, 0}, {3, 1}, {4, 1}}},
        {"even row, right edge", {10, 4}, {{9, 4}, {10, 5}, {10, 3}}},
        {"last row in use", {5, 9}, {{6, 9}, {4, 9}, {5, 8}, {4, 8}}},
        {"below the rows in use", {5, 10}, {{5, 9}, {6, 9}}},
        {"outside the grid", {-1, 3}, {{0, 3}}},
        {"far outside", {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}, {}},
    };
    for (const NeighbourCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ToVector(board.Neighbours(c.cell.X, c.cell.Y)), c.expected);
    }
}

// Changes the fields without InitBoard, so they disagree with the 11 by 110 grid. RowsInUse and
// ColumnsInUse clamp them: 500 rows become 110, 40 columns become 11, and -3 rows become 0, which
// leaves no neighbour.
TEST_F(GridTest, NeighboursNeverReachBeyondTheGrid) {
    board.boardHeightAvailable = 500;
    board.boardWidth = 40;
    for (CellXY c : board.Neighbours(5, board.GridHeight() - 1)) ASSERT_TRUE(board.InGrid(c.X, c.Y));
    for (CellXY c : board.Neighbours(10, 3)) ASSERT_TRUE(board.InGrid(c.X, c.Y));
    EXPECT_EQ(board.RowsInUse(), board.GridHeight());
    EXPECT_EQ(board.ColumnsInUse(), board.GridWidth());
    board.boardHeightAvailable = -3;
    EXPECT_EQ(board.RowsInUse(), 0);
    EXPECT_TRUE(board.Neighbours(5, 0).empty());
}

// The anchor is not listed in expected: a footprint holds only the further cells a kind covers, so
// one-cell kinds expect an empty list.
struct FootprintCase {
    OBJECT_ID kind;
    CellXY anchor;
    std::vector<CellXY> expected;
};

TEST(FootprintTest, MultiCellKindsAtOddAndEvenRows) {
    using enum OBJECT_ID;
    // The same lists as for (5, 5) and (5, 4) in the neighbour test. Triangles take the two cells
    // below the anchor, reversers the two above. Footprint does not clip to the grid: the reverser
    // at (0, 0) yields row -1, and refusing it is left to PlaceObject.
    const std::vector<CellXY> hexaOdd{{6, 5}, {4, 5}, {5, 6}, {5, 4}, {4, 4}, {4, 6}};
    const std::vector<CellXY> hexaEven{{6, 4}, {4, 4}, {5, 5}, {5, 3}, {6, 3}, {6, 5}};
    const FootprintCase cases[] = {
        {BUBBLE_HEXA, {5, 5}, hexaOdd},
        {BUBBLE_HEXA, {5, 4}, hexaEven},
        {DINO_BUBBLE_HEXA, {5, 5}, hexaOdd},
        {DINO_BUBBLE_HEXA, {5, 4}, hexaEven},
        {BUBBLE_TRIANGLE, {5, 5}, {{5, 6}, {4, 6}}},
        {BUBBLE_TRIANGLE, {5, 4}, {{5, 5}, {6, 5}}},
        {DINO_BUBBLE_TRIANGLE, {5, 5}, {{5, 6}, {4, 6}}},
        {DINO_BUBBLE_TRIANGLE, {5, 4}, {{5, 5}, {6, 5}}},
        {DINO_BUBBLE_TRIANGLE_REVERSER, {5, 5}, {{5, 4}, {4, 4}}},
        {DINO_BUBBLE_TRIANGLE_REVERSER, {5, 4}, {{5, 3}, {6, 3}}},
        {DINO_BUBBLE_TRIANGLE_REVERSER, {0, 0}, {{0, -1}, {1, -1}}},
        {BUBBLE, {5, 5}, {}},
        {DINO_ROTATE, {5, 4}, {}},
        {NONE, {5, 4}, {}},
    };
    for (const FootprintCase& c : cases) {
        SCOPED_TRACE(testing::Message() << EnumName(c.kind) << " at (" << c.anchor.X << ", " << c.anchor.Y << ")");
        EXPECT_EQ(ToVector(Footprint(c.kind, c.anchor.X, c.anchor.Y)), c.expected);
    }
}

// With both coordinates at the maximum, adding 1 has to stay there, so results are kMax - 1 or
// kMax; a wrapped value would be negative.
TEST(FootprintTest, SaturatesInsteadOfWrapping) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    for (CellXY c : Footprint(OBJECT_ID::BUBBLE_HEXA, kMax, kMax)) {
        EXPECT_GE(c.X, kMax - 1);
        EXPECT_GE(c.Y, kMax - 1);
    }
}

// Footprint and FootprintCells must list the same cells in the same order. Ids 0 to 41 are
// covered; a kind with a higher number is compared only once the bound is raised.
TEST(FootprintTest, AgreesWithTheLevelTablesForEveryKind) {
    for (int32_t id = 0; id <= 41; ++id) {
        const auto kind = static_cast<OBJECT_ID>(id);
        for (const CellXY anchor : {CellXY{5, 5}, CellXY{5, 4}}) {
            SCOPED_TRACE(testing::Message() << EnumName(kind) << " row " << anchor.Y);
            std::vector<CellXY> fromTables;
            for (auto [x, y] : FootprintCells(kind, anchor.X, anchor.Y)) fromTables.push_back({x, y});
            EXPECT_EQ(ToVector(Footprint(kind, anchor.X, anchor.Y)), fromTables);
        }
    }
}

TEST_F(GridTest, PlaceObjectCoversTheWholeFootprintOrNothing) {
    Build(11, 20);
    BoardObject& hexa = SpawnObject(OBJECT_ID::BUBBLE_HEXA, 5, 5);
    ASSERT_TRUE(board.PlaceObject(&hexa, 5, 5));
    EXPECT_EQ(board.At(5, 5).BoardObject, &hexa);
    for (CellXY c : Footprint(OBJECT_ID::BUBBLE_HEXA, 5, 5)) EXPECT_EQ(board.At(c.X, c.Y).BoardObject, &hexa);

    // A triangle whose lower cells overlap the hexa is refused and leaves
    // its free anchor untouched.
    BoardObject& triangle = SpawnObject(OBJECT_ID::BUBBLE_TRIANGLE, 5, 3);
    // From odd row 3 the triangle reaches down to (5, 4) and (4, 4), both part of the hexa's ring.
    EXPECT_FALSE(board.PlaceObject(&triangle, 5, 3));
    EXPECT_EQ(board.At(5, 3).BoardObject, nullptr);
    EXPECT_FALSE(board.PlaceObject(&triangle, 5, 5));
    EXPECT_EQ(board.At(5, 5).BoardObject, &hexa);
    EXPECT_FALSE(board.PlaceObject(nullptr, 1, 1));
}

TEST_F(GridTest, PlaceObjectRefusesFootprintsLeavingTheGrid) {
    Build(11, 20);
    struct Case {
        OBJECT_ID kind;
        CellXY anchor;
    };
    // Each entry needs a cell outside: the hexa at (0, 5) needs (-1, 5), at (10, 4) it needs (11,
    // 4), at (5, 0) row -1. The triangle at (0, 5) needs (-1, 6), and in the last row it needs the
    // one after. The plain bubbles fail on the anchor alone.
    const Case refused[] = {
        {OBJECT_ID::BUBBLE_HEXA, {0, 5}},
        {OBJECT_ID::BUBBLE_HEXA, {10, 4}},
        {OBJECT_ID::BUBBLE_HEXA, {5, 0}},
        {OBJECT_ID::DINO_BUBBLE_TRIANGLE_REVERSER, {4, 0}},
        {OBJECT_ID::BUBBLE_TRIANGLE, {4, board.GridHeight() - 1}},
        {OBJECT_ID::BUBBLE_TRIANGLE, {0, 5}},
        {OBJECT_ID::BUBBLE, {11, 5}},
        {OBJECT_ID::BUBBLE, {-1, 5}},
        {OBJECT_ID::BUBBLE, {3, board.GridHeight()}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(testing::Message() << EnumName(c.kind) << " at (" << c.anchor.X << ", " << c.anchor.Y << ")");
        BoardObject& obj = SpawnObject(c.kind, c.anchor.X, c.anchor.Y);
        EXPECT_FALSE(board.PlaceObject(&obj, c.anchor.X, c.anchor.Y));
        for (const Tile& t : board.board) ASSERT_EQ(t.BoardObject, nullptr);
        // Parks the object again, as the table asks for three hexas and three bubbles while
        // SpawnObject stocks two of a kind.
        board.DestroyBoardObject(&obj);
    }
    BoardObject& edge = SpawnObject(OBJECT_ID::BUBBLE_HEXA, 1, 5);
    EXPECT_TRUE(board.PlaceObject(&edge, 1, 5));
}

// TryAt answers null outside the grid, whereas At returns a reference and so needs a substitute
// tile. Code that must know whether a cell exists has to ask TryAt or InGrid.
TEST_F(GridTest, CellAccessIsBoundsChecked) {
    Build(11, 20);
    EXPECT_EQ(board.TryAt(-1, 0), nullptr);
    EXPECT_EQ(board.TryAt(11, 0), nullptr);
    EXPECT_EQ(board.TryAt(0, board.GridHeight()), nullptr);
    EXPECT_EQ(board.TryAt(10, board.GridHeight() - 1), &board.At(10, board.GridHeight() - 1));

    BoardObject& obj = SpawnObject(OBJECT_ID::BUBBLE, 0, 0);
    board.At(11, 0).BoardObject = &obj;  // a stray write lands in no cell
    for (const Tile& t : board.board) ASSERT_EQ(t.BoardObject, nullptr);
    // The substitute must come back empty although it was just written to; otherwise one bad index
    // would show up as an object at the next.
    EXPECT_EQ(board.At(11, 0).BoardObject, nullptr);
    board.RemoveFromBoard(-5, 99999);
}

// RemoveFromBoard works on a cell, not on an object. The other six cells of the hexa still point
// to it, so taking a multi-cell object off means clearing its anchor and each footprint cell.
TEST_F(GridTest, RemoveFromBoardClearsOneCellOnly) {
    Build(11, 20);
    BoardObject& hexa = SpawnObject(OBJECT_ID::BUBBLE_HEXA, 5, 5);
    ASSERT_TRUE(board.PlaceObject(&hexa, 5, 5));
    board.RemoveFromBoard(6, 5);
    EXPECT_EQ(board.At(6, 5).BoardObject, nullptr);
    EXPECT_EQ(board.At(5, 5).BoardObject, &hexa);
    EXPECT_EQ(board.At(4, 5).BoardObject, &hexa);
    EXPECT_TRUE(hexa.ActiveInHierarchy());
}

// The second return changes nothing because the object is no longer active. The cell goes on
// pointing to the parked object, so whoever destroys an object must clear its cells as well.
TEST_F(GridTest, DestroyBoardObjectReturnsOnlyActiveObjectsAndLeavesCells) {
    Build(11, 20);
    BoardObject& obj = SpawnObject(OBJECT_ID::BUBBLE, 2, 2);
    ASSERT_TRUE(board.PlaceObject(&obj, 2, 2));
    ASSERT_EQ(SimplePool::GetInactiveCount("BUBBLE"), 1);
    board.DestroyBoardObject(&obj);
    EXPECT_FALSE(obj.ActiveInHierarchy());
    EXPECT_EQ(SimplePool::GetInactiveCount("BUBBLE"), 2);
    EXPECT_EQ(board.At(2, 2).BoardObject, &obj);
    board.DestroyBoardObject(&obj);
    board.DestroyBoardObject(nullptr);
    EXPECT_EQ(SimplePool::GetInactiveCount("BUBBLE"), 2);
}

// The hexa is linked from seven cells yet may go back to its pool just once, so its parked count
// rises from 1 to 2 and no further.
TEST_F(GridTest, ResetReturnsEveryObjectOnceAndClearsTheWholeGrid) {
    Build(31, 31, GAME_MODE::DINO_ROTATE);
    BoardObject& hexa = SpawnObject(OBJECT_ID::BUBBLE_HEXA, 15, 17);
    ASSERT_TRUE(board.PlaceObject(&hexa, 15, 17));
    ASSERT_EQ(SimplePool::GetInactiveCount("BUBBLE_HEXA"), 1);
    // Below the rows in use: Reset still reaches it.
    BoardObject& low = SpawnObject(OBJECT_ID::BUBBLE, 30, board.GridHeight() - 1);
    ASSERT_TRUE(board.PlaceObject(&low, 30, board.GridHeight() - 1));
    board.bubbleGroup->SetLocalRotation(42);
    board.UpdateTilePos();
    int resets = 0;
    board.onReset = [&] { ++resets; };

    board.Reset();

    EXPECT_EQ(SimplePool::GetInactiveCount("BUBBLE_HEXA"), 2);
    EXPECT_EQ(SimplePool::GetInactiveCount("BUBBLE"), 2);
    EXPECT_FALSE(hexa.ActiveInHierarchy());
    EXPECT_FALSE(low.ActiveInHierarchy());
    for (const Tile& t : board.board) {
        ASSERT_EQ(t.BoardObject, nullptr);
        ASSERT_EQ(t.Position, t.OriginalPosition);
    }
    EXPECT_EQ(board.bubbleGroup->LocalRotation(), 0.0f);
    EXPECT_EQ(resets, 1);
}

// The instance pointer follows the latest construction but is no stack: destroying the second
// board leaves it null, although the first is still alive.
TEST(BoardInstanceTest, RegisteredOnConstructionAndClearedOnDestruction) {
    Scene scene;
    EXPECT_EQ(Board::Instance(), nullptr);
    {
        Board first(scene);
        EXPECT_EQ(Board::Instance(), &first);
        {
            Board second(scene);
            EXPECT_EQ(Board::Instance(), &second);
        }
        EXPECT_EQ(Board::Instance(), nullptr);
    }
    EXPECT_EQ(Board::Instance(), nullptr);
}

// Init clears the destroyed flag and sets the scale back to 1, but keeps what Setup stored, so the
// two can be called in this order on a reused instance.
TEST(BoardObjectTest, SetupRecordsThePlacementAndInitResetsIt) {
    Scene scene;
    BoardObject obj(scene);
    obj.Setup(OBJECT_ID::DINO, OBJECT_COLOR::RED, 7, 9);
    obj.m_Destroyed = true;
    obj.SetLocalScale(1.2f);
    obj.Init();
    EXPECT_EQ(obj.m_Id, OBJECT_ID::DINO);
    EXPECT_EQ(obj.m_Color, OBJECT_COLOR::RED);
    EXPECT_EQ(obj.m_X, 7);
    EXPECT_EQ(obj.m_Y, 9);
    EXPECT_FALSE(obj.m_Destroyed);
    EXPECT_EQ(obj.LocalScale(), Vec2(1, 1));
}

}  // namespace
}  // namespace hexpop
