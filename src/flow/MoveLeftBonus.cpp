/*
 * Spends the moves left after a win as bonus bubbles, in one sequence. It waits out the last
 * shot's delays, reads the move count once and takes one move off the panel for each bubble
 * spawned.
 */
#include "flow/MoveLeftBonus.h"

#include <algorithm>

#include "board/Board.h"
#include "objects/Effect.h"
#include "objects/PoolNames.h"
#include "objects/TargetsPanel.h"
#include "platform/SimplePool.h"
#include "shooting/Gun.h"

namespace hexpop {

MoveLeftBonus::MoveLeftBonus(Scene& scene, Board& board) : Node(scene, "MoveLeftBonus"), m_Board(board) {}

void MoveLeftBonus::Reserve(int32_t moves) {
    SimplePool::Reserve(EffectPoolName(EFFECT_ID::MOVE_LEFT), std::min(moves, MOST_IN_AIR));
}

void MoveLeftBonus::Start() { StartSequence(coMoveLeft()); }

bool MoveLeftBonus::IsRunning() const {
    static const std::string pool = EffectPoolName(EFFECT_ID::MOVE_LEFT);
    // The sequence ends with the last spawn, so the pool's active count keeps this true until the
    // last bubble has come down.
    return RunningSequenceCount() > 0 || SimplePool::GetActiveCount(pool) > 0;
}

Sequence MoveLeftBonus::coMoveLeft() {
    co_await WaitForSeconds(FIRST_WAIT);
    co_await WaitForSeconds(m_Board.perShot.maxDelay + AFTER_SHOT);
    TargetsPanel* panel = m_Board.uiOrder;
    if (!panel || !m_Board.gun) co_return;
    const int32_t moves = panel->MovesLeft();
    const Vec3 shooter = m_Board.gun->Position();
    for (int32_t i = 0; i < moves; ++i) {
        Effect::Spawn(EFFECT_ID::MOVE_LEFT, {shooter.x, shooter.y, shooter.z + DEPTH_STEP * static_cast<float>(i)});
        panel->ConsumeMoves();
        co_await WaitForFrame{};
        co_await WaitForFrame{};
    }
}

}  // namespace hexpop
