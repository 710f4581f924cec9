// Matching and destruction: after a shot has snapped into its cell, what
// it destroys. A group of three or more of one colour, the specials that a
// landing sets off and the reactions of the objects next to popped cells
// (secrets revealed, diamonds and poison bubbles recoloured, two-hit
// balloons hit); pops are staggered by distance from the landing cell. Then
// the checks for falling, the per-shot countdowns, the magnets' collectors
// and the combo that drives scores and the characters. The board's scoring
// rules live here too; the objects call them as they pop and fall.
//
// Part of the board; the board's operations of the same names forward here.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "board/BoardPart.h"
#include "board/NearCells.h"
#include "core/Enums.h"
#include "level/Tile.h"
#include "platform/Vec.h"

namespace hexpop {

class BoardObject;

class Matching : public BoardPart {
public:
    using BoardPart::BoardPart;

    // Adds the same-coloured group connected to `tile` to tileMatches.
    void CheckMatch(Tile& tile);
    bool IsMatched(const Tile& tile, OBJECT_COLOR color) const;
    // The neighbours a landing sets off (one cell per object), and those
    // that react to a pop next to them, written into `out` (emptied first).
    void CheckNearby(const Tile& tile, std::vector<Tile*>& out);
    void CheckNearbyMatch(const Tile& tile, std::vector<Tile*>& out);
    NearCells NearbyOf(const Tile& tile);
    NearCells NearbyMatchOf(const Tile& tile);
    // What the shot on `root` destroys, with `nearby` the neighbours it sets
    // off.
    void DestroyMatches(const std::vector<Tile*>& nearby, Tile& root);
    // Pops the object of `tile` after `delay` (or hits it, for kinds with
    // hit points), clearing the cells it leaves.
    void ExplodeTile(Tile& tile, float delay);
    // Replaces the object of `tile` by a new one of `objectId` that appears
    // after `delay`.
    void SwapObject(Tile& tile, OBJECT_ID objectId, OBJECT_COLOR color, float delay);
    static float CalculateTimeDelay(Vec2 pos, Vec2 rootPos);
    // Clears every cell of the object's footprint around its anchor that
    // still refers to the object.
    void ClearFootprint(const BoardObject& obj);
    // Points of a pop (type 0), a collected or dropped object (1) or a move
    // left at the end (2), added to the panel; 0 for any other type.
    int32_t AddScoreNoEffect(int32_t type);
    // The same with the score popup at `pos`.
    void AddScore(int32_t type, Vec2 pos, OBJECT_COLOR color);

private:
    void ReactToPop(Tile& popped, float delay, std::span<Tile* const> skipA, std::span<Tile* const> skipB);
    void RevealSecrets(const Tile& root, std::span<Tile* const> exclude, NearCells& revealed);
    bool ResolveMatch(const std::vector<Tile*>& nearby, Vec2 rootPos);
    bool ResolveLoneShot(OBJECT_ID kind, const std::vector<Tile*>& nearby, Vec2 rootPos);
    bool ResolveNearbyShot(OBJECT_ID kind, Tile& root, const std::vector<Tile*>& nearby, Vec2 rootPos);
    bool SetOffNearby(const std::vector<Tile*>& nearby);
    void FeedBat(BoardObject& shot, Tile& root, Tile& batCell);
    void PlayComboAnims(bool matched, bool plainShot, bool setOff);
    bool InTileMatches(const Tile* t) const;

    // Scratch of a shot's resolution, kept between shots so that a shot
    // allocates nothing once it has grown.
    std::vector<Tile*> m_DoneCells;
    std::vector<std::pair<Tile*, int>> m_MatchStack;
    std::vector<uint32_t> m_MatchMarks;
    uint32_t m_MatchStamp = 0;
};

}  // namespace hexpop
