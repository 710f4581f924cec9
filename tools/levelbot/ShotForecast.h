// What one shot would do, worked out without touching the game.
//
// BoardSnapshot copies what the forecast needs of the live board and the
// targets panel (kinds, colours, anchors, hit points, the target and the
// rows in use) into a small grid of its own. ShotForecaster then plays a
// shot landing on a given cell against that copy with the board's rules
// (same-coloured group, specials a landing sets off and their areas, hits on
// objects with hit points, what is left unheld and falls, the final
// clear-out) and counts the outcome. Randomness (secret colours, fire-fly
// picks) is not guessed: such effects are counted, not played.
//
// The forecast is a heuristic's input, not a replay: the bot always shoots
// through the real game, so a rule the forecast simplifies can only make a
// choice worse, never a result wrong.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/Enums.h"
#include "level/Footprint.h"
#include "platform/Vec.h"

namespace hexpop {

class Board;
class BoardObject;
class UIOrder;

struct SnapObject {
    OBJECT_ID id = OBJECT_ID::NONE;
    OBJECT_COLOR color = OBJECT_COLOR::NONE;
    int32_t x = 0;  // anchor cell
    int32_t y = 0;
    int32_t hp = 1;  // hit points; 1 for kinds without them
    Vec2 position;   // centre of the cell it was found on first (its anchor for one cell)
};

class BoardSnapshot {
public:
    void Capture(const Board& board, const UIOrder& order);

    // Object index on a cell, or -1; cells outside the grid are empty. The
    // grid has one row more than the rows in use: the row a shot may land in.
    int32_t At(int32_t x, int32_t y) const {
        if (x < 0 || x >= columns || y < 0 || y > rows) return -1;
        return cells[static_cast<std::size_t>(x * (rows + 1) + y)];
    }
    // A shot path may end on the cell: free (or holding a kind shots pass
    // through), in row 1 or beside an occupied cell, and not the missing
    // last column of an even row.
    bool IsLandingCell(int32_t x, int32_t y) const;
    // Whether an object of kind `id` anchored in row `y` counts for the
    // level's target when it leaves the board.
    bool CountsForTarget(OBJECT_ID id, int32_t y) const;
    // The objects a shot flying along `path` (world points, the last one
    // the landing cell's centre) touches and pops on its way: the kinds a
    // shot passes through whose centre comes within 0.9 of the path (the
    // shot's trigger and the object's collider meet). `sure` gets those met before the flight's last frame;
    // `unsure` those met only in it, which the frame clock decides (both by
    // index, emptied first).
    void PassedThrough(std::span<const Vec2> path, std::vector<int32_t>& sure, std::vector<int32_t>& unsure) const;

    int32_t columns = 0;
    int32_t rows = 0;  // rows in use
    int32_t firstRowInView = 0;
    int32_t viewRows = 0;  // rows shown on screen
    GAME_MODE mode = GAME_MODE::DINO;
    OBJECT_ID orderId = OBJECT_ID::NONE;
    int32_t targetsDone = 0;
    int32_t targetsLeft = 0;
    std::vector<int32_t> cells;
    std::vector<SnapObject> objects;

private:
    mutable std::vector<Vec2> m_Legs;
};

struct ShotForecast {
    int32_t groupSize = 0;        // the landed bubble and its same-coloured group
    int32_t popped = 0;           // objects destroyed, the landed bubble not counted
    int32_t fallen = 0;           // objects left unheld
    int32_t damaged = 0;          // hit, recoloured or turned, but still there
    int32_t specials = 0;         // area specials set off
    int32_t randomPops = 0;       // pops left to chance (fire-flies)
    int32_t targets = 0;          // net target progress
    int32_t moves = 0;            // moves gained (negative: taken)
    int32_t sameNeighbours = 0;   // same-coloured objects beside a landed bubble that stays
    int32_t otherNeighbours = 0;  // other occupied cells beside it
    int32_t targetDistance = -1;  // cells from the landing to the nearest target left; -1 none
    int32_t exposedTargets = 0;   // targets left with a free cell beside them that shots can reach
    bool landedStays = false;
    bool eatenByBat = false;
    bool swallowed = false;
    bool cleared = false;  // nothing that keeps the field is left: everything drops
    bool wins = false;     // the target is complete after this shot
    bool turnsToMoss = false;
};

class ShotForecaster {
public:
    // The shot of `kind` and `color` landing on (x, y) of `board`, after
    // popping the objects `passed` (indices) on its way there.
    ShotForecast Forecast(const BoardSnapshot& board, int32_t x, int32_t y, OBJECT_ID kind, OBJECT_COLOR color,
                          std::span<const int32_t> passed = {});
    // The board after the shot last forecast on `before`: what it removed
    // is gone and a landed bubble that stays is placed.
    void ApplyLast(const BoardSnapshot& before, BoardSnapshot& after) const;

private:
    int32_t ObjectAt(int32_t x, int32_t y) const;
    const SnapObject& Object(int32_t index) const;
    bool Gone(int32_t index) const { return m_Gone[static_cast<std::size_t>(index)] != 0; }
    bool Occupied(int32_t x, int32_t y) const;
    void Remove(int32_t index, bool popped);
    void Hit(int32_t x, int32_t y);
    void HitCovered(int32_t x, int32_t y);
    void SetOff(OBJECT_ID kind, int32_t x, int32_t y);
    void PlayBubble(ShotForecast& out);
    void PlaySpecialShot(ShotForecast& out);
    void SetOffNearby();
    void CollectNearby(int32_t x, int32_t y);
    int32_t FloodGroup(OBJECT_COLOR color);
    void ReactAroundPops();
    void DropUnheld();
    void FloodHeld(int32_t x, int32_t y);
    void CountTargets(ShotForecast& out) const;
    int32_t NearestTarget() const;
    int32_t ExposedTargets();

    const BoardSnapshot* m_Board = nullptr;
    SnapObject m_Landed;
    int32_t m_LandedIndex = 0;
    int32_t m_RowsAfter = 0;
    OBJECT_COLOR m_RootColor = OBJECT_COLOR::NONE;
    ShotForecast* m_Out = nullptr;
    // Per object (the landed one last): 1 popped, 2 fallen; hits taken.
    std::vector<uint8_t> m_Gone;
    std::vector<int32_t> m_Hits;
    std::vector<uint8_t> m_CellMark;
    std::vector<int32_t> m_Nearby;
    std::vector<CellXY> m_Group;
    std::vector<CellXY> m_Stack;
};

// Hex steps between two cells of the grid.
int32_t HexDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

}  // namespace hexpop
