/*
 * Keeps the grid as one flat array of cells and turns column and row numbers into world positions.
 * InitBoard lays the cells out unturned from the board's own position, and UpdateTilePos derives
 * their current positions from that layout and the group's angle. Objects enter cells through
 * PlaceObject and leave them through RemoveFromBoard, ClearAnchor or ClearBoard. Reset combines
 * these steps with stopping sequences and emptying the level's pools.
 */
#include "board/Board.h"

#include <algorithm>
#include <utility>

#include "board/CameraScaler.h"
#include "board/LevelHooks.h"
#include "core/DebugLog.h"
#include "objects/BoardObject.h"
#include "objects/TargetsPanel.h"
#include "platform/SimplePool.h"
#include "shooting/Gun.h"

namespace hexpop {

Board::Board(Scene& scene, std::string name) : Node(scene, std::move(name)), ShotField(gameMode) {
    // Must come before InitBoard, which reads the board's position to lay out the cells.
    SetLocalPosition({0.0f, TOP_ROW_Y - offsetY * static_cast<float>(boardHeight)});
    bubbleGroup = std::make_unique<BubbleGroup>(scene, this);
    bubbleGroup->SetParent(this);
    bubbleGroup->SetPosition({ROTATE_PIVOT, 0.0f});
    s_Instance = this;
    InitBoard();
}

// The parts' timed sequences run on the board: they end before the parts.
Board::~Board() {
    StopAllSequences();
    // Another board may have registered since, and its registration has to survive this one's end.
    if (s_Instance == this) s_Instance = nullptr;
}

const Node* Board::Shooter() const { return gun; }

std::optional<float> Board::CameraBottom() const {
    if (!cameraScaler) return std::nullopt;
    return cameraScaler->Position().y - cameraScaler->HalfHeight();
}

void Board::ClearAnchor(const BoardObject& obj) {
    // The cell is cleared only while it still refers to this object, so a newer occupant stays.
    // Other cells of a larger footprint are untouched.
    if (const Tile* t = TryAt(obj.m_X, obj.m_Y); t && t->BoardObject == &obj) RemoveFromBoard(obj.m_X, obj.m_Y);
}

void Board::InitBoard() {
    m_GridWidth = std::max(boardWidth, 0);
    m_GridHeight = std::max(boardHeight, 0);
    // Replaces every cell, so Tile pointers taken earlier must not be used afterwards.
    board.assign(static_cast<std::size_t>(m_GridWidth) * static_cast<std::size_t>(m_GridHeight), Tile{});
    for (int32_t i = 0; i < m_GridWidth; ++i) {
        for (int32_t j = 0; j < m_GridHeight; ++j) {
            Tile& t = board[CellIndex(i, j)];
            t.X = i;
            t.Y = j;
            t.OriginalPosition = t.Position = LayoutPosition(i, j);
        }
    }
}

Vec2 Board::LayoutPosition(int32_t i, int32_t j) const {
    const Vec2 origin = Position().xy();
    const int32_t w = m_GridWidth;
    // Centres the columns on the board: with 11, column 5 sits at origin.x. An even count needs
    // the extra half tile below: with 10, columns 0 and 9 then lie 4.41 to either side.
    float x = origin.x + tileSize * static_cast<float>(static_cast<int64_t>(i) - w / 2);
    if (w % 2 == 0) x += tileSize / 2;
    // Adding the full height cancels the constructor's subtraction, so row 0 lies at 125.8 and row
    // 10 at 117.372 outside the rotating mode.
    float y = origin.y + offsetY * static_cast<float>(m_GridHeight) - offsetY * static_cast<float>(j);
    if (gameMode == GAME_MODE::DINO_ROTATE) y += ROTATE_OFFSET_Y;
    if (!IsOddRow(j)) x += tileSize / 2;
    return {x, y};
}

Vec2 Board::RotatePos(Vec2 v, float degrees) { return Rotate(v, degrees); }

Vec2 Board::TurnAboutPivot(Vec2 original) const {
    return RotatePos(original - ROTATE_PIVOT, bubbleGroup->LocalRotation()) + ROTATE_PIVOT;
}

void Board::UpdateTilePos() {
    const int32_t columns = ColumnsInUse();
    const int32_t rows = RowsInUse();
    for (int32_t i = 0; i < columns; ++i) {
        for (int32_t j = 0; j < rows; ++j) {
            Tile& t = board[CellIndex(i, j)];
            // Starting from OriginalPosition each time keeps rounding errors from building up over
            // repeated turns.
            t.Position = TurnAboutPivot(t.OriginalPosition);
        }
    }
}

Vec2 Board::GetTilePosition(int32_t x, int32_t y) const {
    if (const Tile* t = TryAt(x, y)) return t->Position;
    return TurnAboutPivot(LayoutPosition(x, y));
}

Tile* Board::TryAt(int32_t x, int32_t y) { return InGrid(x, y) ? &board[CellIndex(x, y)] : nullptr; }

const Tile* Board::TryAt(int32_t x, int32_t y) const { return InGrid(x, y) ? &board[CellIndex(x, y)] : nullptr; }

std::vector<Tile*> Board::CheckNearby(const Tile& tile) {
    std::vector<Tile*> out;
    CheckNearby(tile, out);
    return out;
}

std::vector<Tile*> Board::CheckNearbyMatch(const Tile& tile) {
    std::vector<Tile*> out;
    CheckNearbyMatch(tile, out);
    return out;
}

Tile& Board::OutsideCell(int32_t x, int32_t y) const {
    DebugLog::LogError("Board: cell (", x, ", ", y, ") is outside the grid");
    // All outside accesses share this one cell, and each call blanks it again, so a reference from
    // an earlier call sees its contents replaced.
    m_OutsideTile = Tile{x, y, {}, {}, nullptr};
    return m_OutsideTile;
}

bool Board::PlaceObject(BoardObject* obj, int32_t x, int32_t y) {
    if (!obj) return false;
    const CellList footprint = Footprint(obj->m_Id, x, y);
    auto free = [this](CellXY c) {
        const Tile* t = TryAt(c.X, c.Y);
        return t && !t->BoardObject;
    };
    // Every cell is tested before the first is written, so a refusal leaves no half-placed object.
    if (!free({x, y}) || !std::all_of(footprint.begin(), footprint.end(), free)) return false;
    At(x, y).BoardObject = obj;
    for (CellXY c : footprint) At(c.X, c.Y).BoardObject = obj;
    return true;
}

void Board::RemoveFromBoard(int32_t x, int32_t y) {
    if (Tile* t = TryAt(x, y)) t->BoardObject = nullptr;
}

void Board::DestroyBoardObject(BoardObject* obj) {
    if (obj && obj->ActiveInHierarchy()) SimplePool::Despawn(obj);
}

void Board::ClearBoard() {
    // The spin ends before the angle is zeroed, and the positions are recomputed only after that,
    // since they follow the group's angle.
    bubbleGroup->Stop();
    bubbleGroup->SetLocalRotation(0.0f);
    UpdateTilePos();
    for (Tile& t : board) {
        DestroyBoardObject(t.BoardObject);
        t.BoardObject = nullptr;
    }
}

void Board::OnContinue(int32_t moveAdded) {
    if (uiOrder) uiOrder->AddMoves(moveAdded);
    perLevel.forceLose = false;
    if (hooks) hooks->PlayCharacterAnim("idle1", true, false);
    GenerateNewPlayerBall();
}

void Board::Reset() {
    // Stopped first, so no waiting step resumes on a board that has been emptied.
    StopAllSequences();
    ClearBoard();
    if (onReset) onReset();
    SimplePool::DespawnAll(PoolScope::Level);
    perLevel.m_WarningOrders.clear();
    // These point into the grid's cells, which a later InitBoard replaces.
    perShot.rootTile = nullptr;
    perShot.tileMatches.clear();
}

}  // namespace hexpop
