// The collectors of the board: energy dots flying to a point on screen
// (the moves counter, the shooter), the shooter's refill after a booster's
// transformation, and the magnets' new bubbles with the collectors that
// bring them.
//
// Part of the board; the board's operations of the same names forward here.
#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardPart.h"
#include "core/Enums.h"
#include "core/Sequence.h"
#include "level/Tile.h"
#include "platform/Vec.h"

namespace hexpop {

class Collectors : public BoardPart {
public:
    using BoardPart::BoardPart;

    // Sends `count` energy dots from `start` to the fixed point `target`,
    // one every `speed` seconds (pool ENERGY_DOT, or ENERGY_DOT_2 with a
    // random colour for NONE), then sound Booster 0.8 s after the last
    // (SpawnEneryDot: only `withSound`). Timed sequences of the board.
    void SpawnEneryDot(OBJECT_COLOR color, Vec3 start, Vec3 target, ENERY_DOT_END endType, int32_t count, float speed,
                       bool withSound = true);
    void SpawnEneryDot2(OBJECT_COLOR color, Vec3 start, Vec3 target, ENERY_DOT_END endType, int32_t count, float speed);
    Sequence coSpawnEneryDot(OBJECT_COLOR color, Vec3 start, Vec3 target, ENERY_DOT_END endType, int32_t count,
                             float speed, bool withSound = true);
    Sequence coSpawnEneryDot2(OBJECT_COLOR color, Vec3 start, Vec3 target, ENERY_DOT_END endType, int32_t count,
                              float speed);
    // After 0.5 s: refills the shooter's queue, the booster tutorial on
    // level 16, sound Booster.
    void TranformToThreeBubble();
    Sequence coTranformToThreeBubble();
    // Attaches 2 × count new bubbles below random columns for the magnets
    // popped in a shot; their collectors arrive after `delay`.
    void coSpawnMagnetCollect(float delay, int32_t count);

private:
    int32_t MagnetRow(int32_t column) const;
    bool AttachMagnetBubble(Tile& cell, OBJECT_COLOR color, float delay);
    void SpawnMagnetCollector(OBJECT_COLOR color, const Tile& cell, float delay);
    void SendEnergyDot(EFFECT_ID pool, OBJECT_COLOR color, Vec3 start, Vec3 target, ENERY_DOT_END endType,
                       float flight);

    std::vector<OBJECT_COLOR> m_MagnetColors;
};

}  // namespace hexpop
