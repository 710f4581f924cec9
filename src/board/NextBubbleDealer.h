// Next-bubble dealing: the colours the shooter's queue is dealt from (the
// colours in view, the level's start colours when none is, the colours
// held back after a miss, the first shot's fixed pair of the early
// levels), the queue's refill slot by slot, and the random colours the
// board's objects ask for.
//
// Part of the board; the board's operations of the same names forward here.
#pragma once

#include <vector>

#include "board/BoardPart.h"
#include "core/Enums.h"
#include "level/Tile.h"

namespace hexpop {

class Node;
class PlayerBubble;

class NextBubbleDealer : public BoardPart {
public:
    using BoardPart::BoardPart;

    // Loads the shooter from its next slot and refills the queue.
    void GenerateNewPlayerBall();
    // A colour drawn from the colours in view (BLUE when none is).
    OBJECT_COLOR GetRandomColor();
    // The colour of the first coloured neighbour of `tile`, or NONE.
    OBJECT_COLOR GetNearbyColor(const Tile& tile) const;
    // The distinct colours of the objects in view, column by column,
    // written into `out` (emptied first).
    void CollectColorsInView(std::vector<OBJECT_COLOR>& out) const;

private:
    OBJECT_COLOR DrawSpawnColor();
    void RemoveSpawnColor(OBJECT_COLOR color);
    PlayerBubble* MakeQueueBubble(const Node* anchor, OBJECT_COLOR color);
    void LoadFromNextSlot();
    void RefillNextSlots();
};

}  // namespace hexpop
