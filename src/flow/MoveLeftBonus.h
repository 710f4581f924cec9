// The move-left bonus after a win: each move left becomes a bonus bubble
// (MoveLeftEffect) that jumps from the shooter and, falling back, pays
// 100 + 20 × k points, k counting the bonus points paid so far in the
// level (the board's moveLeftCount). A timed sequence of its own node, so
// starting a level ends it.
#pragma once

#include "core/Sequence.h"
#include "platform/Node.h"

namespace hexpop {

class Board;

class MoveLeftBonus : public Node {
public:
    static constexpr float FIRST_WAIT = 0.3f;
    static constexpr float AFTER_SHOT = 0.2f;
    static constexpr float DEPTH_STEP = 0.1f;

    MoveLeftBonus(Scene& scene, Board& board);

    // Waits 0.3 s and the shot's longest delay + 0.2 s, then turns the
    // moves left into bonus bubbles two frames apart.
    void Start();
    void Stop() { StopAllSequences(); }
    // Bubbles are still to come or in the air.
    bool IsRunning() const;

private:
    Sequence coMoveLeft();

    Board& m_Board;
};

}  // namespace hexpop
