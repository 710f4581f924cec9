// Connectivity and falling: what stays held after a shot and what drops.
//
// Objects are held when a chain of occupied neighbouring cells links them
// to an anchor: any occupied cell of row 1, any balloon, or in the rotating
// mode only the centre cell. The rest falls, staggered by the shot's delay.
// When no clearing kind is left, everything else drops too (the final
// clear-out). Both drops are followed by the row trim and camera scroll.
//
// Part of the board; the board's operations of the same names forward here.
#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardPart.h"
#include "level/Footprint.h"
#include "level/Tile.h"

namespace hexpop {

class Connectivity : public BoardPart {
public:
    using BoardPart::BoardPart;

    // Occupied and not yet in tileMatches.
    bool IsLinked(const Tile& tile) const;
    // Adds every occupied cell connected to `tile` to tileMatches, depth
    // first in neighbour order.
    void CheckLink(Tile& tile);
    // Drops what is no longer held, after `delay`, then the final
    // clear-out check; starts the row trim and the scroll.
    void CheckLinked(float delay);
    // The object of `tile` leaves by falling (a reversed triangle pops),
    // clearing the cells it covered.
    void FallTile(Tile& tile, float delay);

private:
    // Per-cell stamps mark the cells of the current search and of the held
    // set, so no array is cleared or allocated between checks; the stack
    // replaces recursion in CheckLink.
    struct LinkFrame {
        Tile* tile;
        CellList around;  // its neighbours, listed once
        int next;
    };
    void PrepareMarks();
    static uint32_t NextStamp(std::vector<uint32_t>& marks, uint32_t& stamp);
    bool InHeld(const Tile& t) const;
    void MarkSearch(const Tile& t);
    void SearchFrom(Tile& t);
    void MergeSearchIntoHeld();
    void DropFromTheCentre(float delay);
    void FloodHeldFromAnchors();
    void FloodHeld(int32_t x, int32_t y);
    void MarkHeldByRows();
    bool FallUnheld(float delay);
    void ClearingCheck(float delay);

    std::vector<uint32_t> m_SearchMark;
    uint32_t m_SearchStamp = 0;
    std::vector<uint32_t> m_HeldMark;
    uint32_t m_HeldStamp = 0;
    std::vector<LinkFrame> m_LinkStack;
    std::vector<CellXY> m_FloodStack;
    std::vector<uint32_t> m_OccupiedRows, m_HeldRows;
};

}  // namespace hexpop
