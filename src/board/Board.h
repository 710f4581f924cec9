// The play field: the hexagonal grid of cells, the group node every board
// object hangs under, the operations that every part of play uses to
// address cells, and the entry points of play on the field.
//
// The board owns the grid, level setup (BoardSetup.cpp) and scrolling
// (BoardScroll.cpp). The rest of a shot's play is cut by concept into
// parts that take the board: Landing (a shot comes to rest), Matching
// (what it destroys, scores), ShotCountdowns (clouds and torpedoes),
// AreaEffects (the area specials and their previews), Connectivity (what
// falls), Collectors (energy dots, magnets) and NextBubbleDealer (the
// shooter's next bubbles). Their operations keep their names on the board,
// which forwards to them; the parts keep their own scratch state. What a
// level and a shot remember lives in perLevel and perShot (BoardState.h).
//
// The grid holds boardWidth x boardHeight cells indexed [column, row], rows
// counted downwards from 0. Scans run over the columns in use and the rows
// in use (boardHeightAvailable); both are clamped to the grid as built, so
// nothing ever reads or writes outside it. A cell refers to the object that
// covers it; objects belong to their pools, never to the board.
//
// The board is the scene's singleton: constructing one registers it as
// Instance() (and as the field the objects and the shot ask, ObjectField
// and ShotField), destroying it clears the registration.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/AreaEffects.h"
#include "board/BoardState.h"
#include "board/BubbleGroup.h"
#include "board/Collectors.h"
#include "board/Connectivity.h"
#include "board/Landing.h"
#include "board/Matching.h"
#include "board/NextBubbleDealer.h"
#include "board/ShotCountdowns.h"
#include "core/Enums.h"
#include "core/Sequence.h"
#include "level/Footprint.h"
#include "level/MapInfo.h"
#include "level/Tile.h"
#include "objects/BoardObject.h"
#include "platform/Animation.h"
#include "platform/Node.h"
#include "shooting/ShotField.h"

namespace hexpop {

class BoosterCharge;
class CameraScaler;
class Gun;
class LevelHooks;
class PlayerBubble;
class TargetsPanel;

class Board final : public Node, public ShotField {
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
    static constexpr int32_t ROTATE_CENTER_X = 15;
    static constexpr int32_t ROTATE_CENTER_Y = 17;
    // Cell spacing: columns tileSize apart, rows offsetY apart.
    static constexpr float tileSize = 0.98f;
    static constexpr float offsetY = 0.8428f;
    // Fixed heights of the scene (world units).
    static constexpr float cameraStartPos = 117.18f;
    static constexpr float gunStartPos = -6.52f;
    static constexpr float botStartPos = 109.7132f;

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
    Vec2 GetTilePosition(int32_t x, int32_t y) const override;
    // Turns every cell in use about ROTATE_PIVOT by the group's angle.
    void UpdateTilePos();
    // `v` turned counter-clockwise by `degrees` about the origin, in single
    // precision.
    static Vec2 RotatePos(Vec2 v, float degrees);

    // Cell access. TryAt gives null outside the grid. At is for cells known
    // to be inside; outside it logs an error and gives a blank scratch cell
    // that belongs to no grid position, so a stray write lands nowhere.
    Tile& At(int32_t x, int32_t y) { return InGrid(x, y) ? board[CellIndex(x, y)] : OutsideCell(x, y); }
    const Tile& At(int32_t x, int32_t y) const { return InGrid(x, y) ? board[CellIndex(x, y)] : OutsideCell(x, y); }
    Tile* TryAt(int32_t x, int32_t y);
    const Tile* TryAt(int32_t x, int32_t y) const;
    bool InGrid(int32_t x, int32_t y) const { return x >= 0 && x < m_GridWidth && y >= 0 && y < m_GridHeight; }
    int32_t GridWidth() const { return m_GridWidth; }
    int32_t GridHeight() const { return m_GridHeight; }
    // Index of cell (x, y) of the grid in `board` (column-major); for cells
    // inside the grid only.
    std::size_t CellIndex(int32_t x, int32_t y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(m_GridHeight) + static_cast<std::size_t>(y);
    }
    // Columns and rows in use, clamped to the grid.
    int32_t ColumnsInUse() const { return std::clamp(boardWidth, 0, m_GridWidth); }
    int32_t RowsInUse() const { return std::clamp(boardHeightAvailable, 0, m_GridHeight); }

    // Neighbours of a cell among the columns and rows in use, in the
    // order every search visits them.
    CellList Neighbours(int32_t x, int32_t y) const { return hexpop::Neighbours(x, y, ColumnsInUse(), RowsInUse()); }

    // Occupied: refers to an object that has not started to leave.
    bool IsOccupied(const Tile& tile) const { return tile.BoardObject && !tile.BoardObject->m_Destroyed; }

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
    // The reset between levels (a level start, the way home): nothing of
    // the level being left runs on. The board's timed sequences stop;
    // ClearBoard; onReset (the shooter's reset); then every object of play
    // still out of its pool (leaving the board, effects and flights, the
    // shot in flight) is parked, which ends its sequences and tweens; the
    // thunder warnings and the shot's cell references are dropped.
    void Reset();

    // ---- What the objects and the shot ask of the field (Board.cpp) ----
    bool IsFieldCell(const Tile& tile) const override { return TryAt(tile.X, tile.Y) == &tile; }
    Node* RotatingGroup() const override { return bubbleGroup.get(); }
    const Node* Shooter() const override;
    std::optional<float> CameraBottom() const override;
    TargetsPanel* Targets() const override { return uiOrder; }
    bool IsFieldAtRest() const override { return bubbleGroup->IsRotated(); }
    const std::vector<BOOSTER_TYPE>& Preboosters() const override { return perLevel.m_Preboosters; }
    void ClearAnchor(const BoardObject& obj) override;

    // ---- Level setup (BoardSetup.cpp) ----
    // Starts a level: copies the pre-game boosters, Reset, LoadMap.
    void OnPlay(int32_t characterType, const std::vector<BOOSTER_TYPE>& preboosters);
    // Builds the current level record: targets and mode, the grid, the
    // start colours, the objects, the per-level reset, the opening.
    void LoadMap(int32_t characterType);
    // First call of a level: firstScroll and the pre-play popup.
    void OnCameraScrollComplete();
    bool IsFirstScroll() const { return perLevel.firstScroll; }
    bool IsForceLose() const { return perLevel.forceLose; }
    // Lowers timeCollectRemaining by the frame time (never below 0).
    void Update(float deltaTime) override;

    // ---- Scrolling (BoardScroll.cpp) ----
    void ScrollCamera();
    Sequence coWaitScrollCamera(float delay);
    void StartWaitScrollCamera(float delay);
    bool IsNeedHideTop() const override { return boardHeightViewSize < boardHeightAvailable; }
    // Row j is on screen: boardHeightViewSize >= boardHeightAvailable - j.
    bool IsInView(int32_t row) const { return boardHeightViewSize >= boardHeightAvailable - row; }

    // ---- Landing (Landing) ----
    void Collised(PlayerBubble* playerBubble) override { m_Landing.Collised(playerBubble); }
    Tile* IsThisPosSnap(Vec2 v) override { return m_Landing.IsThisPosSnap(v); }
    void Snap(BoardObject* go, int32_t x, int32_t y, OBJECT_ID id, OBJECT_COLOR color, Vec2 pos, Vec2 velocity) {
        m_Landing.Snap(go, x, y, id, color, pos, velocity);
    }
    float GetForce(Vec2 impactPosition, Vec2 velocity) const { return m_Landing.GetForce(impactPosition, velocity); }
    bool CheckNearbyLink(const Tile& tile) const { return m_Landing.CheckNearbyLink(tile); }
    void CollisedVibrate(Tile& tile) { m_Landing.CollisedVibrate(tile); }
    std::vector<Tile*>& SpillTile(const Tile& root, const Tile& tile, std::vector<Tile*>& tiles, int32_t distance) {
        return m_Landing.SpillTile(root, tile, tiles, distance);
    }
    Tile* IsNearbyObject(const Tile& tile, OBJECT_ID id) { return m_Landing.IsNearbyObject(tile, id); }
    void DecideOutcome() { m_Landing.DecideOutcome(); }
    // A continue after a loss: `moveAdded` moves more, the force-loss
    // cleared, the character back to idle and the next bubble loaded; play
    // goes on on the same board.
    void OnContinue(int32_t moveAdded);

    // ---- Matching and destruction (Matching) ----
    void CheckMatch(Tile& tile) { m_Matching.CheckMatch(tile); }
    bool IsMatched(const Tile& tile, OBJECT_COLOR color) const { return m_Matching.IsMatched(tile, color); }
    std::vector<Tile*> CheckNearby(const Tile& tile);
    std::vector<Tile*> CheckNearbyMatch(const Tile& tile);
    // The same lists written into `out` (emptied first), allocation-free
    // once `out` has room for six cells.
    void CheckNearby(const Tile& tile, std::vector<Tile*>& out) { m_Matching.CheckNearby(tile, out); }
    void CheckNearbyMatch(const Tile& tile, std::vector<Tile*>& out) { m_Matching.CheckNearbyMatch(tile, out); }
    void DestroyMatches(const std::vector<Tile*>& nearby, Tile& root) { m_Matching.DestroyMatches(nearby, root); }
    void ExplodeTile(Tile& tile, float delay) { m_Matching.ExplodeTile(tile, delay); }
    void SwapObject(Tile& tile, OBJECT_ID objectId, OBJECT_COLOR color, float delay) {
        m_Matching.SwapObject(tile, objectId, color, delay);
    }
    static float CalculateTimeDelay(Vec2 pos, Vec2 rootPos) { return Matching::CalculateTimeDelay(pos, rootPos); }
    int32_t AddScoreNoEffect(int32_t type) override { return m_Matching.AddScoreNoEffect(type); }
    void AddScore(int32_t type, Vec2 pos, OBJECT_COLOR color) { m_Matching.AddScore(type, pos, color); }
    void ClearFootprint(const BoardObject& obj) { m_Matching.ClearFootprint(obj); }

    // ---- Area effects (AreaEffects) ----
    void AOEBombFive(Tile& tile, float delay) { m_AreaEffects.AOEBombFive(tile, delay); }
    void AOEBombThree(Tile& tile, float delay) { m_AreaEffects.AOEBombThree(tile, delay); }
    void AOELighting(Tile& tile, float delay) { m_AreaEffects.AOELighting(tile, delay); }
    void AOEMeteor(Tile& tile, float delay) { m_AreaEffects.AOEMeteor(tile, delay); }
    void AOEMeteorBP(Tile& tile, float delay) { m_AreaEffects.AOEMeteorBP(tile, delay); }
    void AOERainbowThree(Tile& tile, float delay) { m_AreaEffects.AOERainbowThree(tile, delay); }
    void AOEFireFlyBubble(Tile& tile, float delay) { m_AreaEffects.AOEFireFlyBubble(tile, delay); }
    void AOEBoomerang(Tile& tile, float delay) { m_AreaEffects.AOEBoomerang(tile, delay); }
    void AOEPlaneBubble(Tile& tile, float delay) { m_AreaEffects.AOEPlaneBubble(tile, delay); }
    void AOEThunderCloud(Tile& tile, float delay) override { m_AreaEffects.AOEThunderCloud(tile, delay); }
    void DestroyAOE(OBJECT_ID kind, Tile& tile, float delay) { m_AreaEffects.DestroyAOE(kind, tile, delay); }
    void GetFutureAOEBombFive(const Tile& tile, std::vector<Tile*>& out) {
        m_AreaEffects.GetFutureAOEBombFive(tile, out);
    }
    void GetFutureAOELighting(const Tile& tile, std::vector<Tile*>& out) {
        m_AreaEffects.GetFutureAOELighting(tile, out);
    }
    void GetFutureAOEBoomerang(const Tile& tile, std::vector<Tile*>& out) {
        m_AreaEffects.GetFutureAOEBoomerang(tile, out);
    }
    void GetFutureAOEMeteor(const Tile& tile, std::vector<Tile*>& out) { m_AreaEffects.GetFutureAOEMeteor(tile, out); }
    // The preview of a shot of `kind`; nothing for kinds without one.
    void GetFutureAOE(OBJECT_ID kind, const Tile& tile, std::vector<Tile*>& out) override {
        m_AreaEffects.GetFutureAOE(kind, tile, out);
    }
    Sequence coSpawnRainbowEfect(float delay, const Tile* t) { return m_AreaEffects.coSpawnRainbowEfect(delay, t); }
    void IsNearbyOrder(const Tile& tile) { m_AreaEffects.IsNearbyOrder(tile); }

    // ---- Collectors (Collectors) ----
    void SpawnEneryDot(OBJECT_COLOR color, Vec3 start, Vec3 target, ENERY_DOT_END endType, int32_t count, float speed,
                       bool withSound = true) {
        m_Collectors.SpawnEneryDot(color, start, target, endType, count, speed, withSound);
    }
    void SpawnEneryDot2(OBJECT_COLOR color, Vec3 start, Vec3 target, ENERY_DOT_END endType, int32_t count,
                        float speed) {
        m_Collectors.SpawnEneryDot2(color, start, target, endType, count, speed);
    }
    void TranformToThreeBubble() { m_Collectors.TranformToThreeBubble(); }
    void coSpawnMagnetCollect(float delay, int32_t count) { m_Collectors.coSpawnMagnetCollect(delay, count); }

    // ---- Connectivity and falling (Connectivity) ----
    bool IsLinked(const Tile& tile) const { return m_Connectivity.IsLinked(tile); }
    void CheckLink(Tile& tile) { m_Connectivity.CheckLink(tile); }
    void CheckLinked(float delay) { m_Connectivity.CheckLinked(delay); }
    void FallTile(Tile& tile, float delay) { m_Connectivity.FallTile(tile, delay); }

    // ---- Next bubble (NextBubbleDealer) ----
    void GenerateNewPlayerBall() { m_Dealer.GenerateNewPlayerBall(); }
    OBJECT_COLOR GetRandomColor() { return m_Dealer.GetRandomColor(); }
    OBJECT_COLOR GetNearbyColor(const Tile& tile) const { return m_Dealer.GetNearbyColor(tile); }
    void CollectColorsInView(std::vector<OBJECT_COLOR>& out) const { m_Dealer.CollectColorsInView(out); }

    // The per-shot countdowns and thunder warnings (ShotCountdowns).
    void RunCountdowns() { m_Countdowns.RunCountdowns(); }

    // The grid: [column, row] as column * GridHeight() + row.
    std::vector<Tile> board;
    int32_t boardWidth = 11;
    int32_t boardHeight = DEFAULT_BOARD_HEIGHT;
    int32_t boardHeightAvailable = 0;
    int32_t boardHeightViewSize = 12;
    GAME_MODE gameMode = GAME_MODE::DINO;
    std::unique_ptr<BubbleGroup> bubbleGroup;
    // Run at the end of Reset; the shooter hooks its own reset here.
    std::function<void()> onReset;

    // Collaborators, set by the scene's wiring.
    Gun* gun = nullptr;
    TargetsPanel* uiOrder = nullptr;
    CameraScaler* cameraScaler = nullptr;
    LevelHooks* hooks = nullptr;
    Node* bottomWall = nullptr;
    BoosterCharge* m_PowerBooster1 = nullptr;
    BoosterCharge* m_PowerBooster2 = nullptr;
    // The thunder-cloud warning's animator.
    Animator m_AnimWarningThunderCloud;
    // The level record being played (the scene controller's current level)
    // and the level number being played.
    const MapInfo* m_CurrentMapInfo = nullptr;
    int32_t m_PlayingLevel = 1;

    BoardLevelState perLevel;
    BoardShotState perShot;

private:
    // The steps of LoadMap (BoardSetup.cpp).
    void SetUpTargets(const MapInfo& map);
    void SizeGrid(const MapInfo& map);
    void PlaceObjects(const MapInfo& map);
    bool PlaceEntry(std::size_t index, const BubbleInfo& entry, CellXY anchor, OBJECT_ID kind, OBJECT_COLOR color);
    void StartOpening(int32_t characterType);

    Vec2 LayoutPosition(int32_t i, int32_t j) const;
    Vec2 TurnAboutPivot(Vec2 original) const;
    Tile& OutsideCell(int32_t x, int32_t y) const;
    // Row trim of coWaitScrollCamera (BoardScroll.cpp).
    void TrimEmptyRows();

    static inline Board* s_Instance = nullptr;

    int32_t m_GridWidth = 0;
    int32_t m_GridHeight = 0;
    mutable Tile m_OutsideTile;

    Landing m_Landing{*this};
    Matching m_Matching{*this};
    ShotCountdowns m_Countdowns{*this};
    AreaEffects m_AreaEffects{*this};
    Connectivity m_Connectivity{*this};
    Collectors m_Collectors{*this};
    NextBubbleDealer m_Dealer{*this};
};

}  // namespace hexpop
