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
// Instance() (and as the field the objects and the shot ask, ObjectField
// and ShotField), destroying it clears the registration.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "board/BubbleGroup.h"
#include "core/Enums.h"
#include "core/Sequence.h"
#include "level/Footprint.h"
#include "level/MapInfo.h"
#include "level/Tile.h"
#include "platform/Animation.h"
#include "platform/Node.h"
#include "shooting/ShotField.h"

namespace hexpop {

class BoardObject;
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
    Tile& At(int32_t x, int32_t y) { return InGrid(x, y) ? board[Index(x, y)] : OutsideCell(x, y); }
    const Tile& At(int32_t x, int32_t y) const { return InGrid(x, y) ? board[Index(x, y)] : OutsideCell(x, y); }
    Tile* TryAt(int32_t x, int32_t y);
    const Tile* TryAt(int32_t x, int32_t y) const;
    bool InGrid(int32_t x, int32_t y) const { return x >= 0 && x < m_GridWidth && y >= 0 && y < m_GridHeight; }
    int32_t GridWidth() const { return m_GridWidth; }
    int32_t GridHeight() const { return m_GridHeight; }
    // Columns and rows in use, clamped to the grid.
    int32_t ColumnsInUse() const { return std::clamp(boardWidth, 0, m_GridWidth); }
    int32_t RowsInUse() const { return std::clamp(boardHeightAvailable, 0, m_GridHeight); }

    // Neighbours of a cell among the columns and rows in use, in the
    // order every search visits them.
    CellList Neighbours(int32_t x, int32_t y) const { return hexpop::Neighbours(x, y, ColumnsInUse(), RowsInUse()); }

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
    const std::vector<BOOSTER_TYPE>& Preboosters() const override { return m_Preboosters; }
    void ClearAnchor(const BoardObject& obj) override;

    // ---- Level setup (BoardSetup.cpp) ----
    // Starts a level: copies the pre-game boosters, Reset, LoadMap.
    void OnPlay(int32_t characterType, const std::vector<BOOSTER_TYPE>& preboosters);
    void LoadMap(int32_t characterType);
    // First call of a level: firstScroll and the pre-play popup.
    void OnCameraScrollComplete();
    bool IsFirstScroll() const { return firstScroll; }
    // Lowers timeCollectRemaining by the frame time (never below 0).
    void Update(float deltaTime) override;

    // ---- Landing (BoardLanding.cpp) ----
    void Collised(PlayerBubble* playerBubble) override;
    Tile* IsThisPosSnap(Vec2 v) override;
    void Snap(BoardObject* go, int32_t x, int32_t y, OBJECT_ID id, OBJECT_COLOR color, Vec2 pos, Vec2 velocity);
    float GetForce(Vec2 impactPosition, Vec2 velocity) const;
    bool CheckNearbyLink(const Tile& tile) const;
    void CollisedVibrate(Tile& tile);
    std::vector<Tile*>& SpillTile(const Tile& root, const Tile& tile, std::vector<Tile*>& tiles, int32_t distance);
    Tile* IsNearbyObject(const Tile& tile, OBJECT_ID id);
    // The end-of-shot decision: win, next bubble or loss.
    void DecideOutcome();

    // ---- Matching and destruction (BoardMatching.cpp) ----
    void CheckMatch(Tile& tile);
    bool IsMatched(const Tile& tile, OBJECT_COLOR color) const;
    std::vector<Tile*> CheckNearby(const Tile& tile);
    std::vector<Tile*> CheckNearbyMatch(const Tile& tile);
    // The same lists written into `out` (emptied first), allocation-free
    // once `out` has room for six cells.
    void CheckNearby(const Tile& tile, std::vector<Tile*>& out);
    void CheckNearbyMatch(const Tile& tile, std::vector<Tile*>& out);
    void DestroyMatches(const std::vector<Tile*>& nearby, Tile& root);
    void ExplodeTile(Tile& tile, float delay);
    void SwapObject(Tile& tile, OBJECT_ID objectId, OBJECT_COLOR color, float delay);
    static float CalculateTimeDelay(Vec2 pos, Vec2 rootPos);
    int32_t AddScoreNoEffect(int32_t type) override;
    void AddScore(int32_t type, Vec2 pos, OBJECT_COLOR color);
    // Clears every cell of the object's footprint around its anchor that
    // still refers to the object.
    void ClearFootprint(const BoardObject& obj);

    // ---- Area effects (AreaEffects.cpp) ----
    // Each takes the cell holding the special and the delay at which it
    // fires. All bookkeeping (cells cleared, swaps placed, hit points taken,
    // maxDelay raised) is done before the call returns; only the visible
    // parts wait for their delays.
    void AOEBombFive(Tile& tile, float delay);
    void AOEBombThree(Tile& tile, float delay);
    void AOELighting(Tile& tile, float delay);
    void AOEMeteor(Tile& tile, float delay);
    void AOEMeteorBP(Tile& tile, float delay);
    void AOERainbowThree(Tile& tile, float delay);
    void AOEFireFlyBubble(Tile& tile, float delay);
    void AOEBoomerang(Tile& tile, float delay);
    void AOEPlaneBubble(Tile& tile, float delay);
    void AOEThunderCloud(Tile& tile, float delay) override;
    void DestroyAOE(OBJECT_ID kind, Tile& tile, float delay);
    // Previews for aiming: the occupied cells of the area a special shot
    // landing on `tile` would reach (no chains, no delays), written into
    // `out` (emptied first).
    void GetFutureAOEBombFive(const Tile& tile, std::vector<Tile*>& out);
    void GetFutureAOELighting(const Tile& tile, std::vector<Tile*>& out);
    void GetFutureAOEBoomerang(const Tile& tile, std::vector<Tile*>& out);
    void GetFutureAOEMeteor(const Tile& tile, std::vector<Tile*>& out);
    // The preview of a shot of `kind`; nothing for kinds without one.
    void GetFutureAOE(OBJECT_ID kind, const Tile& tile, std::vector<Tile*>& out) override;
    // Waits `delay`, then the rainbow's sparkle and sound on cell t.
    Sequence coSpawnRainbowEfect(float delay, const Tile* t);

    // ---- Thunder-cloud warnings (AreaEffects.cpp) ----
    // Adds the dinos a cloud on `tile` could strike to m_WarningOrders.
    void IsNearbyOrder(const Tile& tile);

    // ---- Collectors (Collectors.cpp) ----
    // Sends `count` energy dots from `start` to the fixed point `target`,
    // one every `speed` seconds (pool ENERGY_DOT, or ENERGY_DOT_2 with a
    // random colour for NONE).
    void SpawnEneryDot(OBJECT_COLOR color, Vec3 start, Vec3 target, ENERY_DOT_END endType, int32_t count, float speed);
    void SpawnEneryDot2(OBJECT_COLOR color, Vec3 start, Vec3 target, ENERY_DOT_END endType, int32_t count, float speed);
    Sequence coSpawnEneryDot(OBJECT_COLOR color, Vec3 start, Vec3 target, ENERY_DOT_END endType, int32_t count,
                             float speed);
    Sequence coSpawnEneryDot2(OBJECT_COLOR color, Vec3 start, Vec3 target, ENERY_DOT_END endType, int32_t count,
                              float speed);
    // After 0.5 s: refills the shooter's queue, the booster tutorial on
    // level 16, sound Booster.
    void TranformToThreeBubble();
    Sequence coTranformToThreeBubble();
    // Attaches 2 × count new bubbles below random columns for the magnets
    // popped in a shot; their collectors arrive after `delay`.
    void coSpawnMagnetCollect(float delay, int32_t count);

    // ---- Connectivity and falling (BoardFalling.cpp) ----
    bool IsLinked(const Tile& tile) const;
    void CheckLink(Tile& tile);
    void CheckLinked(float delay);
    void FallTile(Tile& tile, float delay);

    // ---- Next bubble (NextBubble.cpp) ----
    void GenerateNewPlayerBall();
    OBJECT_COLOR GetRandomColor();
    OBJECT_COLOR GetNearbyColor(const Tile& tile) const;

    // ---- Scrolling (BoardScroll.cpp) ----
    void ScrollCamera();
    Sequence coWaitScrollCamera(float delay);
    void StartWaitScrollCamera(float delay);
    bool IsNeedHideTop() const override { return boardHeightViewSize < boardHeightAvailable; }
    // Row j is on screen: boardHeightViewSize >= boardHeightAvailable - j.
    bool IsInView(int32_t row) const { return boardHeightViewSize >= boardHeightAvailable - row; }

    // Occupied: refers to an object that has not started to leave.
    bool IsOccupied(const Tile& tile) const;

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

    // Collaborators, set by the scene's wiring.
    Gun* gun = nullptr;
    TargetsPanel* uiOrder = nullptr;
    CameraScaler* cameraScaler = nullptr;
    LevelHooks* hooks = nullptr;
    Node* bottomWall = nullptr;
    BoosterCharge* m_PowerBooster1 = nullptr;
    BoosterCharge* m_PowerBooster2 = nullptr;
    // The level record being played (the scene controller's current level)
    // and the level number being played.
    const MapInfo* m_CurrentMapInfo = nullptr;
    int32_t m_PlayingLevel = 1;

    // Per-level state.
    std::vector<OBJECT_COLOR> startColors;
    std::vector<OBJECT_COLOR> ignoreColors;
    std::vector<OBJECT_COLOR> spawnColors;
    std::vector<BOOSTER_TYPE> m_Preboosters;
    int32_t comboCount = 0;
    int32_t moveLeftCount = 0;
    int32_t shootCount = 0;
    int32_t magnetCount = 0;
    bool firstScroll = false;
    bool forceLose = false;
    float timeCollectRemaining = 0;

    // Per-shot state.
    Tile* rootTile = nullptr;
    OBJECT_COLOR rootColor = OBJECT_COLOR::NONE;
    std::vector<Tile*> tileMatches;
    float maxDelay = 0;
    std::vector<Tile*> m_WarningOrders;
    Animator m_AnimWarningThunderCloud;

    // Fixed heights of the scene (world units).
    float cameraStartPos = 117.18f;
    float gunStartPos = -6.52f;
    float botStartPos = 109.7132f;
    static constexpr int32_t ROTATE_CENTER_X = 15;
    static constexpr int32_t ROTATE_CENTER_Y = 17;

private:
    // Up to six cells around one cell: the result of a neighbour search.
    struct NearCells {
        std::array<Tile*, 6> cells{};
        int count = 0;
        Tile* const* begin() const { return cells.data(); }
        Tile* const* end() const { return cells.data() + count; }
        std::span<Tile* const> Span() const { return {cells.data(), static_cast<std::size_t>(count)}; }
    };

    // Area-effect helpers (AreaEffects.cpp).
    class ScratchCells;
    void HitCovered(Tile& covered, const Tile& centre, float delay);
    void MeteorShower(OBJECT_COLOR color, float delay);
    void FireFlies(const Tile& from, float delay);
    NearCells CellsBelow(const Tile& tile, int32_t rowLimit);
    // A deque: a nested effect adds a list without moving the outer ones.
    std::deque<std::vector<Tile*>> m_Scratch;
    // Collector helpers (Collectors.cpp).
    void SpawnMagnetCollector(OBJECT_COLOR color, const Tile& cell, float delay);
    void SendEnergyDot(EFFECT_ID pool, OBJECT_COLOR color, Vec3 start, Vec3 target, ENERY_DOT_END endType,
                       float flight);
    std::vector<OBJECT_COLOR> m_MagnetColors;
    std::size_t m_ScratchDepth = 0;

    // Matching and destruction helpers (BoardMatching.cpp).
    NearCells NearbyOf(const Tile& tile);
    NearCells NearbyMatchOf(const Tile& tile);
    void ReactToPop(Tile& popped, float delay, std::span<Tile* const> skipA, std::span<Tile* const> skipB);
    void RevealSecrets(const Tile& root, std::span<Tile* const> exclude, NearCells& revealed);
    bool ResolveMatch(const std::vector<Tile*>& nearby, Vec2 rootPos);
    bool ResolveLoneShot(OBJECT_ID kind, const std::vector<Tile*>& nearby, Vec2 rootPos);
    bool ResolveNearbyShot(OBJECT_ID kind, Tile& root, const std::vector<Tile*>& nearby, Vec2 rootPos);
    bool SetOffNearby(const std::vector<Tile*>& nearby);
    void FeedBat(BoardObject& shot, Tile& root, Tile& batCell);
    void RunCountdowns();
    void PlayComboAnims(bool matched, bool plainShot, bool setOff);
    bool InTileMatches(const Tile* t) const;

    // Next-bubble helpers (NextBubble.cpp).
    // The distinct colours of the objects in view, column by column.
    void CollectColorsInView(std::vector<OBJECT_COLOR>& out) const;
    OBJECT_COLOR DrawSpawnColor();
    void RemoveSpawnColor(OBJECT_COLOR color);
    PlayerBubble* MakeQueueBubble(const Node* anchor, OBJECT_COLOR color);
    void LoadFromNextSlot();
    void RefillNextSlots();

    // Scratch lists of a shot's resolution, kept between shots so that a
    // shot allocates nothing once they have grown.
    std::vector<Tile*> m_DoneCells;
    std::vector<Tile*> m_DinoCells;
    std::vector<Tile*> m_CloudCells;
    std::vector<Tile*> m_TorpedoCells;
    std::vector<std::pair<Tile*, int>> m_MatchStack;
    std::vector<uint32_t> m_MatchMarks;
    uint32_t m_MatchStamp = 0;

    Vec2 LayoutPosition(int32_t i, int32_t j) const;
    Vec2 TurnAboutPivot(Vec2 original) const;
    std::size_t Index(int32_t x, int32_t y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(m_GridHeight) + static_cast<std::size_t>(y);
    }

    // Connectivity bookkeeping (BoardFalling.cpp). Per-cell stamps mark the
    // cells of the current search and of the held set, so no array is
    // cleared or allocated between checks; the stack replaces recursion in
    // CheckLink.
    struct LinkFrame {
        Tile* tile;
        CellList around;  // its neighbours, listed once
        int next;
    };
    void PrepareMarks();
    static uint32_t NextStamp(std::vector<uint32_t>& marks, uint32_t& stamp);
    bool InSearch(const Tile& t) const;
    bool InHeld(const Tile& t) const;
    void MarkSearch(const Tile& t);
    void SearchFrom(Tile& t);
    void MergeSearchIntoHeld();
    bool FallUnheld(float delay);
    void ClearingCheck(float delay);
    // Row trim of coWaitScrollCamera (BoardScroll.cpp).
    void TrimEmptyRows();
    // Landing helpers (BoardLanding.cpp).
    void ExplodeUnplaced(BoardObject* go, OBJECT_ID id, OBJECT_COLOR color);
    void FallEverything(float delay);

    std::vector<uint32_t> m_SearchMark;
    uint32_t m_SearchStamp = 0;
    std::vector<uint32_t> m_HeldMark;
    uint32_t m_HeldStamp = 0;
    std::vector<LinkFrame> m_LinkStack;
    std::vector<CellXY> m_FloodStack;
    std::vector<uint32_t> m_OccupiedRows, m_HeldRows;
    void FloodHeld(int32_t x, int32_t y);
    Tile& OutsideCell(int32_t x, int32_t y) const;
    void MarkHeldByRows();
    std::vector<Tile*> m_SpillTiles;

    static inline Board* s_Instance = nullptr;

    int32_t m_GridWidth = 0;
    int32_t m_GridHeight = 0;
    mutable Tile m_OutsideTile;
};

}  // namespace hexpop
