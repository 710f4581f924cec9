// The area specials going off on the board: the three- and five-bombs, the
// lightning's row, the boomerang's column, meteor showers, the rainbow's
// recolouring, fire-flies and paper planes, a thunder cloud's strike and
// its warnings; and the previews of the areas a special shot would reach,
// for aiming.
//
// Each effect takes the cell holding the special and the delay at which it
// fires. All bookkeeping (cells cleared, swaps placed, hit points taken,
// maxDelay raised) is done before the call returns; only the visible parts
// wait for their delays. Effects set off the specials they cover at once,
// depth first.
//
// Part of the board; the board's operations of the same names forward here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "board/BoardPart.h"
#include "board/NearCells.h"
#include "core/Enums.h"
#include "core/Sequence.h"
#include "level/Tile.h"

namespace hexpop {

class AreaEffects : public BoardPart {
public:
    using BoardPart::BoardPart;

    void AOEBombFive(Tile& tile, float delay);
    void AOEBombThree(Tile& tile, float delay);
    void AOELighting(Tile& tile, float delay);
    void AOEMeteor(Tile& tile, float delay);
    void AOEMeteorBP(Tile& tile, float delay);
    void AOERainbowThree(Tile& tile, float delay);
    void AOEFireFlyBubble(Tile& tile, float delay);
    void AOEBoomerang(Tile& tile, float delay);
    void AOEPlaneBubble(Tile& tile, float delay);
    void AOEThunderCloud(Tile& tile, float delay);
    // The effect of a special of `kind` on `tile`; nothing for other kinds.
    void DestroyAOE(OBJECT_ID kind, Tile& tile, float delay);

    // Previews for aiming: the occupied cells of the area a special shot
    // landing on `tile` would reach (no chains, no delays), written into
    // `out` (emptied first).
    void GetFutureAOEBombFive(const Tile& tile, std::vector<Tile*>& out);
    void GetFutureAOELighting(const Tile& tile, std::vector<Tile*>& out);
    void GetFutureAOEBoomerang(const Tile& tile, std::vector<Tile*>& out);
    void GetFutureAOEMeteor(const Tile& tile, std::vector<Tile*>& out);
    void GetFutureAOE(OBJECT_ID kind, const Tile& tile, std::vector<Tile*>& out);

    // Waits `delay`, then the rainbow's sparkle and sound on cell t.
    Sequence coSpawnRainbowEfect(float delay, const Tile* t);
    // Adds the dinos a cloud on `tile` could strike to m_WarningOrders.
    void IsNearbyOrder(const Tile& tile);

private:
    class ScratchCells;
    void HitCovered(Tile& covered, const Tile& centre, float delay);
    void MeteorShower(OBJECT_COLOR color, float delay);
    void FireFlies(const Tile& from, float delay);
    NearCells CellsBelow(const Tile& tile, int32_t rowLimit);

    // A deque: a nested effect adds a list without moving the outer ones.
    std::deque<std::vector<Tile*>> m_Scratch;
    std::size_t m_ScratchDepth = 0;
};

}  // namespace hexpop
