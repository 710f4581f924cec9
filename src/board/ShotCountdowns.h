// The per-shot countdowns of the thunder clouds and torpedoes in view, and
// the thunder warnings on the dinos and targets the clouds threaten: run
// once at the end of every shot's matching.
//
// Part of the board's shot resolution.
#pragma once

#include <vector>

#include "board/BoardPart.h"
#include "level/Tile.h"

namespace hexpop {

class ShotCountdowns : public BoardPart {
public:
    using BoardPart::BoardPart;

    // Counts down every cloud (with a count left) and torpedo in view, at
    // the shot's maxDelay; unless the level is lost, warns the targets
    // below the clouds that still count (m_WarningOrders).
    void RunCountdowns();

private:
    void WarnTargets();

    std::vector<Tile*> m_DinoCells;
    std::vector<Tile*> m_CloudCells;
    std::vector<Tile*> m_TorpedoCells;
};

}  // namespace hexpop
