// What the pre-game boosters do at the start of play (after the pre-play
// popup): 5 Bubbles sends five energy dots from above the shooter to the
// moves counter, one move each; Paper Plane turns one ordinary bubble in
// view into a paper plane of its colour. Triple Swap needs nothing here:
// the shooter holds three bubbles for the level because the board's list
// of pre-game boosters holds it, and its load waits with the Wizard's.
#pragma once

#include "core/Enums.h"

namespace hexpop {

class Board;

class PreboostStart {
public:
    static constexpr int32_t FIVE_BUBBLES = 5;
    static constexpr float DOT_GAP = 0.2f;
    static constexpr float DOTS_ABOVE_SHOOTER = 3.0f;
    static constexpr float PLANE_DELAY = 1.2f;

    // The effect of one pre-game booster on `board`.
    static void Apply(Board& board, BOOSTER_TYPE type);
    static void FiveBubbles(Board& board);
    // Nothing happens when no ordinary bubble is in view.
    static void PaperPlane(Board& board);
};

}  // namespace hexpop
