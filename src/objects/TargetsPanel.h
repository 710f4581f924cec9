// What play asks of the targets panel of the in-game bar. Level setup gives
// it the level's target, moves and star thresholds; the objects, the
// landing and the matching report what they collect, take or give moves
// and add score; the end-of-shot decision reads whether the target is
// complete and how many moves are left. Counted objects and move icons fly
// to its pictures on screen. The level flow's UIOrder implements it.
#pragma once

#include <array>
#include <cstdint>

#include "core/Enums.h"

namespace hexpop {

class Node;

class TargetsPanel {
public:
    virtual ~TargetsPanel() = default;

    // Score, bar and stars back to zero for a new level.
    virtual void Reset() = 0;
    virtual void Setup(OBJECT_ID id, int32_t target, int32_t moves, int32_t level) = 0;
    // Score thresholds of stars 1 to 3.
    virtual void SetScores(const std::array<int32_t, 3>& scores) = 0;

    // Counts one object of kind `id` when it counts for the target and the
    // target is not reached yet; false otherwise.
    virtual bool ReportOrder(OBJECT_ID id) = 0;
    // A counted object's token arrived: the shown count rises.
    virtual void ReportOrderText() = 0;
    // Takes one counted object back (never below 0).
    virtual void ConsumeOrder() = 0;
    virtual bool IsOrderCompleted() const = 0;
    // Tokens of counted objects are still on their way.
    virtual bool WaitingForCollect() const = 0;

    // Moves left to play.
    virtual int32_t MovesLeft() const = 0;
    virtual void ConsumeMoves() = 0;
    virtual void AddMoves(int32_t add) = 0;
    // The moves left change now and the counter on screen later, or the
    // other way round.
    virtual void AddMovesNoDisplay(int32_t add) = 0;
    virtual void AddMovesDisplay(int32_t add) = 0;
    virtual void AddScore(int32_t score) = 0;

    // The target picture on screen (where tokens fly to) and the moves
    // counter (where move icons and energy dots fly to); either may be null.
    virtual Node* OrderImage() const = 0;
    virtual Node* MovesCounter() const = 0;
};

}  // namespace hexpop
