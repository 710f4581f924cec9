// Landing of a shot: the board turns the arrived bubble into a board
// object, fixes it into its landing cell, spins the rotating field, shakes
// the neighbourhood and hands the cell to matching; then it decides how the
// level goes on (win, next bubble or loss). The landing-cell rule is shared
// with aiming, which shows the same cell before the shot.
//
// Part of the board; the board's operations of the same names forward here.
#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardPart.h"
#include "core/Enums.h"
#include "core/Sequence.h"
#include "level/Tile.h"
#include "platform/Vec.h"

namespace hexpop {

class BoardObject;
class PlayerBubble;

class Landing : public BoardPart {
public:
    using BoardPart::BoardPart;

    // End of a flight: counts the shot, places the landed object (or pops
    // it where it is, without a landing cell or for a shot lost below the
    // rotating field), then the outcome.
    void Collised(PlayerBubble* playerBubble);
    // The landing cell for a path ending at v, or null.
    Tile* IsThisPosSnap(Vec2 v);
    // Places `go` in cell (x, y) as kind `id` and runs the shot's matching.
    void Snap(BoardObject* go, int32_t x, int32_t y, OBJECT_ID id, OBJECT_COLOR color, Vec2 pos, Vec2 velocity);
    // The spin a shot gives the rotating field.
    float GetForce(Vec2 impactPosition, Vec2 velocity) const;
    bool CheckNearbyLink(const Tile& tile) const;
    void CollisedVibrate(Tile& tile);
    std::vector<Tile*>& SpillTile(const Tile& root, const Tile& tile, std::vector<Tile*>& tiles, int32_t distance);
    Tile* IsNearbyObject(const Tile& tile, OBJECT_ID id);
    // The end-of-shot decision: win, next bubble or loss, taken once every
    // delayed pop of the shot has popped.
    void DecideOutcome();

private:
    Sequence coDecideAfterPops();
    void Decide();
    void ExplodeUnplaced(BoardObject* go, OBJECT_ID id, OBJECT_COLOR color);
    void FallEverything(float delay);

    std::vector<Tile*> m_SpillTiles;
    std::vector<Tile*> m_Nearby;  // the landing cell's neighbours, reused shot to shot
};

}  // namespace hexpop
