// The play field: the hexagonal grid of cells, the group node every board
// object hangs under, and the operations that every part of play uses to
// address cells.
//
// The grid holds boardWidth x boardHeight cells indexed [column, row], rows
// counted downwards from 0. Scans run over the columns in use and the rows
// in use (boardHeightAvailable); both are clamped to the grid as built, so
// nothing ever reads or writes outside it. A cell refers to the object that
// covers it; objects belong to their pools, never to the board.
//
// The board is the scene's singleton: constructing one registers it as
// Instance(), destroying it clears the registration.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BubbleGroup.h"
#include "board/Footprint.h"
#include "board/Tile.h"
#include "core/Enums.h"
#include "platform/Node.h"

namespace hexpop {

class BoardObject;

class Board : public Node {
public:
    // Grid capacity of the default scene: levels use rows up to 99, the rest
    // is room for landings and magnets below.
    static constexpr int32_t DEFAULT_BOARD_HEIGHT = 110;
    // World y of row 0 outside the rotating mode.
    static constexpr float TOP_ROW_Y = 125.8f;
    // Fixed world point the field turns about.
    static constexpr Vec2 ROTATE_PIVOT{0.0f, 119.9004f};
    // Extra height of the rotating grid (ten rows).
    static constexpr float ROTATE_OFFSET_Y = 8.428f;

    // Places the board at (0, TOP_ROW_Y - offsetY * boardHeight), its group
    // on the pivot, registers it as Instance() and builds the grid.
    explicit Board(Scene& scene, std::string name = "Board");
    ~Board() override;

    static Board* Instance() { return s_Instance; }

    // Builds a new grid of boardWidth x boardHeight cells from the current
    // sizes, game mode and the board's world position. The old cells are
    // dropped without touching their objects. Negative sizes count as 0.
    void InitBoard();

    // Current centre of a cell. Outside the grid: where the cell would lie,
    // extending the grid's layout, turned like the cells in use.
    Vec2 GetTilePosition(int32_t x, int32_t y) const;
    // Turns every cell in use about ROTATE_PIVOT by the group's angle.
    void UpdateTilePos();
    // `v` turned counter-clockwise by `degrees` about the origin, in single
    // precision.
    static Vec2 RotatePos(Vec2 v, float degrees);

    // Cell access. TryAt gives null outside the grid. At is for cells known
    // to be inside; outside it logs an error and gives a blank scratch cell
    // that belongs to no grid position, so a stray write lands nowhere.
    Tile& At(int32_t x, int32_t y);
    const Tile& At(int32_t x, int32_t y) const;
    Tile* TryAt(int32_t x, int32_t y);
    const Tile* TryAt(int32_t x, int32_t y) const;
    bool InGrid(int32_t x, int32_t y) const;
    int32_t GridWidth() const { return m_GridWidth; }
    int32_t GridHeight() const { return m_GridHeight; }
    // Columns and rows in use, clamped to the grid.
    int32_t ColumnsInUse() const;
    int32_t RowsInUse() const;

    // Neighbours of a cell among the columns and rows in use, in the
    // order every search visits them.
    CellList Neighbours(int32_t x, int32_t y) const;

    // Points the anchor (x, y) and every further cell of the object's
    // footprint (by its m_Id, so call after Setup) at `obj`. Refuses, and
    // changes nothing, when obj is null or any of those cells lies outside
    // the grid or is already covered.
    bool PlaceObject(BoardObject* obj, int32_t x, int32_t y);
    // Clears the object reference of that one cell (nothing outside the
    // grid).
    void RemoveFromBoard(int32_t x, int32_t y);
    // Returns the object to its pool when it exists and is active in the
    // scene; otherwise does nothing. Cells are left as they are.
    void DestroyBoardObject(BoardObject* obj);

    // Grid part of the reset between levels: ends any spin, turns the group
    // back to angle 0, recomputes the cell positions, then returns the
    // object of every cell of the whole grid to its pool (once: a returned
    // object is inactive and skipped) and clears the cell.
    void ClearBoard();
    // ClearBoard, then onReset (the shooter's reset).
    void Reset();

    std::vector<Tile> board;  // [column, row] as column * GridHeight() + row
    int32_t boardWidth = 11;
    int32_t boardHeight = DEFAULT_BOARD_HEIGHT;
    int32_t boardHeightAvailable = 0;
    int32_t boardHeightViewSize = 12;
    float tileSize = 0.98f;
    float offsetY = 0.8428f;
    GAME_MODE gameMode = GAME_MODE::DINO;
    std::unique_ptr<BubbleGroup> bubbleGroup;
    // Run at the end of Reset; the shooter hooks its own reset here.
    std::function<void()> onReset;

private:
    Vec2 LayoutPosition(int32_t i, int32_t j) const;
    Vec2 TurnAboutPivot(Vec2 original) const;
    std::size_t Index(int32_t x, int32_t y) const;

    static inline Board* s_Instance = nullptr;

    int32_t m_GridWidth = 0;
    int32_t m_GridHeight = 0;
    mutable Tile m_OutsideTile;
};

}  // namespace hexpop
