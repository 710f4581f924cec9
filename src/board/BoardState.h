// What the board remembers of the level in play and of the shot being
// resolved, apart from the grid itself. Level setup resets the level's
// state at every level start; the shot's state is set afresh by each
// landing.
// The cell references in both point into the current grid only: the
// board's reset drops them before a new grid is built.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Enums.h"
#include "level/Tile.h"

namespace hexpop {

struct BoardLevelState {
    // Distinct colours of the level's entries, in order of first appearance.
    std::vector<OBJECT_COLOR> startColors;
    // Colours held back from the next bubbles until a match (next-bubble
    // dealing fills it, matching empties it).
    std::vector<OBJECT_COLOR> ignoreColors;
    // The colours the next bubbles are drawn from, as last dealt.
    std::vector<OBJECT_COLOR> spawnColors;
    std::vector<BOOSTER_TYPE> m_Preboosters;
    int32_t comboCount = 0;
    int32_t moveLeftCount = 0;
    int32_t shootCount = 0;
    int32_t magnetCount = 0;
    bool firstScroll = false;
    // The level ends lost at the end of the shot (a thunder cloud struck a
    // dino).
    bool forceLose = false;
    // Queue time of the target tokens still flying to the panel.
    float timeCollectRemaining = 0;
    // The cells of the dinos and targets a thunder cloud threatens.
    std::vector<Tile*> m_WarningOrders;

    // The counters, flags and lists of play back to their level-start
    // values. The pre-game boosters (given with the start) and the start
    // colours (read from the level before its objects are placed) stay.
    void ResetForLevel();
};

struct BoardShotState {
    // Landing cell of the shot.
    Tile* rootTile = nullptr;
    OBJECT_COLOR rootColor = OBJECT_COLOR::NONE;
    // Working list of the board's searches: the cells found so far.
    std::vector<Tile*> tileMatches;
    // Longest delay of the shot's pops; the outcome waits for it.
    float maxDelay = 0;
};

}  // namespace hexpop
