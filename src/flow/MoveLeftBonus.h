// The move-left bonus after a win: each move left becomes a bonus bubble
// (MoveLeftEffect) that jumps from the shooter and, falling back, pays
// 100 + 20 × k points, k counting the bonus points paid so far in the
// level (the board's moveLeftCount). A timed sequence of its own node, so
// starting a level ends it.
#pragma once

#include <cstdint>

#include "core/Sequence.h"
#include "platform/Node.h"

namespace hexpop {

class Board;

class MoveLeftBonus : public Node {
public:
    static constexpr float FIRST_WAIT = 0.3f;
    static constexpr float AFTER_SHOT = 0.2f;
    static constexpr float DEPTH_STEP = 0.1f;
    // Bonus bubbles in the air at once at most: one is up for under 2 s and
    // they leave two frames apart, so 60 frames a second keep about 60 up;
    // this leaves room for displays up to 150 frames a second.
    static constexpr int32_t MOST_IN_AIR = 150;

    MoveLeftBonus(Scene& scene, Board& board);

    // Makes room in the pool for the bonus bubbles of a level of `moves`
    // moves, so the bonus allocates nothing (called as the level starts).
    static void Reserve(int32_t moves);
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
