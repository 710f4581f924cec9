/*
 * Spawns what flies between the shooter, the field and other points of the screen: magnet bubbles
 * with their collectors, and streams of energy dots. Magnet bubbles enter the grid at once and are
 * only shown later, so the grid and the rows in use are already up to date when
 * coSpawnMagnetCollect returns. The dots and the new player ball are timed sequences started on
 * the board; they leave the grid's cells alone here.
 */
#include "board/Collectors.h"

#include <algorithm>
#include <vector>

#include "board/Board.h"
#include "board/LevelHooks.h"
#include "core/DebugLog.h"
#include "core/Random.h"
#include "objects/BoardObject.h"
#include "objects/Effect.h"
#include "objects/EnergyDot.h"
#include "objects/MagnetCollect.h"
#include "platform/SimplePool.h"
#include "platform/SoundPlayer.h"
#include "shooting/Gun.h"

namespace hexpop {
namespace {

constexpr float kTransformWait = 0.5f;
constexpr int32_t kBoosterTutorialLevel = 16;
constexpr int32_t kMagnetFirstColumn = 1;
constexpr int32_t kMagnetLastColumn = 9;
constexpr int32_t kBubblesPerMagnet = 2;
constexpr float kMagnetFlight = 0.5f;
constexpr float kMagnetStartBelowGun = 5.0f;
constexpr float kDotSpeed = 1.0f;
constexpr float kDotAcceleration = 5.0f;
constexpr float kDotFlight = 2.0f;
constexpr float kDot2Flight = 1.0f;
constexpr float kDotSoundAfter = 0.8f;

}  // namespace

void Collectors::TranformToThreeBubble() { m_Board.StartSequence(coTranformToThreeBubble()); }

Sequence Collectors::coTranformToThreeBubble() {
    co_await WaitForSeconds(kTransformWait);
    m_Board.GenerateNewPlayerBall();
    if (m_Board.m_PlayingLevel == kBoosterTutorialLevel && m_Board.hooks) m_Board.hooks->ShowTutorialBoost();
    SoundPlayer::Play(SoundName::Booster);
}

// Under the lowest occupied cell of the column, searching upwards from just
// below the rows in use; row 1 when the column is empty.
int32_t Collectors::MagnetRow(int32_t column) const {
    // The start is capped at the last grid row. With 10 rows in use and row 9 occupied the result
    // is 10; an object in the last grid row gives a row past the grid, which is why the caller
    // checks the cell.
    for (int32_t j = std::min(m_Board.boardHeightAvailable + 1, m_Board.GridHeight() - 1); j >= 1; --j) {
        const Tile* t = m_Board.TryAt(column, j);
        if (t && t->BoardObject) return j + 1;
    }
    return 1;
}

// Runs to its end within the call; the delay is only handed on. Colours come from those in view,
// else from the level's start colours, and with neither nothing is spawned.
void Collectors::coSpawnMagnetCollect(float delay, int32_t count) {
    std::vector<OBJECT_COLOR>& colors = m_MagnetColors;
    m_Board.CollectColorsInView(colors);
    if (colors.empty()) colors = m_Board.perLevel.startColors;
    if (colors.empty()) return;

    // Each attached bubble occupies its cell before the next turn, so a second one in the same
    // column lands a row lower. A count of 3 makes up to 6 bubbles.
    for (int32_t i = 0; i < kBubblesPerMagnet * count; ++i) {
        // The upper bound is exclusive, hence the + 1: columns 1 to 9 can be drawn.
        const int32_t column = Random::Current().Range(kMagnetFirstColumn, kMagnetLastColumn + 1);
        const int32_t row = MagnetRow(column);
        const OBJECT_COLOR color =
            colors[static_cast<std::size_t>(Random::Current().Range(0, static_cast<int32_t>(colors.size())))];
        Tile* cell = m_Board.TryAt(column, row);
        if (!cell || cell->BoardObject) {
            DebugLog::LogError("Board: no free cell under column ", column, " for a magnet bubble");
            continue;
        }
        if (AttachMagnetBubble(*cell, color, delay)) SpawnMagnetCollector(color, *cell, delay);
    }
}

bool Collectors::AttachMagnetBubble(Tile& cell, OBJECT_COLOR color, float delay) {
    static const std::string pool = EnumName(OBJECT_ID::BUBBLE);
    auto* bubble = dynamic_cast<BoardObject*>(SimplePool::Spawn(pool, Vec3{cell.Position, 0.0f}));
    if (!bubble) return false;
    bubble->SetParent(m_Board.bubbleGroup.get(), true);
    // The cell is taken now, long before the bubble shows, so that later searches treat it as
    // occupied.
    cell.BoardObject = bubble;
    bubble->Setup(OBJECT_ID::BUBBLE, color, cell.X, cell.Y);
    bubble->Init();
    // The bubble's wait covers the delay plus the collector's half-second flight.
    bubble->DelayAppear(delay + kMagnetFlight, color);
    // Rows count from 0, so a bubble in row 12 needs 13 rows in use; a higher one changes nothing.
    if (cell.Y >= m_Board.boardHeightAvailable) m_Board.boardHeightAvailable = cell.Y + 1;
    return true;
}

// The collector rises from below the shooter to the new bubble's cell.
void Collectors::SpawnMagnetCollector(OBJECT_COLOR color, const Tile& cell, float delay) {
    const Gun* gun = m_Board.gun;
    // With no gun the start is measured from the cell itself, 5 units below it.
    const float y = (gun ? gun->Position().y : cell.Position.y) - kMagnetStartBelowGun;
    if (auto* collector =
            dynamic_cast<MagnetCollect*>(Effect::Spawn(EFFECT_ID::MAGNET_COLLECT, Vec3{cell.Position.x, y, 0.0f})))
        collector->Setup(color, cell, delay);
}

void Collectors::SpawnEneryDot(OBJECT_COLOR color, Vec3 start, Vec3 target, ENERY_DOT_END endType, int32_t count,
                               float speed, bool withSound) {
    m_Board.StartSequence(coSpawnEneryDot(color, start, target, endType, count, speed, withSound));
}

void Collectors::SpawnEneryDot2(OBJECT_COLOR color, Vec3 start, Vec3 target, ENERY_DOT_END endType, int32_t count,
                                float speed) {
    m_Board.StartSequence(coSpawnEneryDot2(color, start, target, endType, count, speed));
}

// Sends the dots one `gap` apart (also before the first); the booster sound
// follows the last one.
Sequence Collectors::coSpawnEneryDot(OBJECT_COLOR color, Vec3 start, Vec3 target, ENERY_DOT_END endType, int32_t count,
                                     float speed, bool withSound) {
    for (int32_t i = 0; i < count; ++i) {
        // Here speed is the gap in seconds, not a velocity: 3 dots at 0.1 leave at 0.1, 0.2 and
        // 0.3, and the sound plays at 1.1.
        co_await WaitForSeconds(speed);
        SendEnergyDot(EFFECT_ID::ENERGY_DOT, color, start, target, endType, kDotFlight);
    }
    if (!withSound) co_return;
    co_await WaitForSeconds(kDotSoundAfter);
    SoundPlayer::Play(SoundName::Booster);
}

Sequence Collectors::coSpawnEneryDot2(OBJECT_COLOR color, Vec3 start, Vec3 target, ENERY_DOT_END endType, int32_t count,
                                      float speed) {
    for (int32_t i = 0; i < count; ++i) {
        co_await WaitForSeconds(speed);
        // NONE asks for a fresh random colour for every dot, drawn as it leaves.
        const OBJECT_COLOR c = color == OBJECT_COLOR::NONE ? m_Board.GetRandomColor() : color;
        SendEnergyDot(EFFECT_ID::ENERGY_DOT_2, c, start, target, endType, kDot2Flight);
    }
    co_await WaitForSeconds(kDotSoundAfter);
    SoundPlayer::Play(SoundName::Booster);
}

void Collectors::SendEnergyDot(EFFECT_ID pool, OBJECT_COLOR color, Vec3 start, Vec3 target, ENERY_DOT_END endType,
                               float flight) {
    auto* dot = dynamic_cast<EnergyDot*>(Effect::Spawn(pool, start));
    if (!dot) return;
    dot->Setup(color, start, kDotSpeed, kDotAcceleration);
    // Colour and end type are set before StartMove, so the dot has both when it sets off.
    dot->m_EndType = endType;
    dot->StartMove(target, flight);
}

}  // namespace hexpop
