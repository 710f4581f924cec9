/*
 * Carries out the chosen pre-game boosters on the board: Apply picks the routine by type, and a
 * type without one changes nothing.
 */
#include "flow/PreboostStart.h"

#include <vector>

#include "board/Board.h"
#include "board/InView.h"
#include "core/Random.h"
#include "objects/Effect.h"
#include "objects/FireFlyBubbleFly.h"
#include "objects/TargetsPanel.h"
#include "shooting/Gun.h"

namespace hexpop {

void PreboostStart::Apply(Board& board, BOOSTER_TYPE type) {
    if (type == BOOSTER_TYPE::PREBOOST3) FiveBubbles(board);
    else if (type == BOOSTER_TYPE::PREBOOST2) PaperPlane(board);
}

void PreboostStart::FiveBubbles(Board& board) {
    if (!board.gun || !board.uiOrder) return;
    const Vec3 shooter = board.gun->Position();
    const Vec3 start{shooter.x, shooter.y + DOTS_ABOVE_SHOOTER, shooter.z};
    const Node* counter = board.uiOrder->MovesCounter();
    // Without a moves counter, start and target coincide, but the spawn call still carries all
    // five moves.
    const Vec3 target = counter ? counter->Position() : start;
    board.SpawnEneryDot2(OBJECT_COLOR::NONE, start, target, ENERY_DOT_END::ADD_MOVE, FIVE_BUBBLES, DOT_GAP);
}

void PreboostStart::PaperPlane(Board& board) {
    std::vector<Tile*> plain;
    ForEachInView(board, [&](Tile& t) {
        if (board.IsOccupied(t) && t.BoardObject->m_Id == OBJECT_ID::BUBBLE) plain.push_back(&t);
    });
    // The draw below needs at least one candidate to index.
    if (plain.empty()) return;
    Tile& chosen = *plain[static_cast<std::size_t>(Random::Current().Range(0, static_cast<int32_t>(plain.size())))];
    const Vec3 from = board.gun ? board.gun->Position() : Vec3{chosen.Position, 0.0f};
    if (auto* fly = dynamic_cast<FireFlyBubbleFly*>(Effect::Spawn(EFFECT_ID::FIRE_FLY_BUBBLE_FLY, from)))
        fly->Fly(chosen, 0.0f, false);
    // The tile becomes a plane even when no flight effect could be spawned. The colour is read
    // from the bubble still on the tile, so it must be taken before the swap.
    board.SwapObject(chosen, OBJECT_ID::BUBBLE_PLANE, chosen.BoardObject->m_Color, PLANE_DELAY);
}

}  // namespace hexpop
