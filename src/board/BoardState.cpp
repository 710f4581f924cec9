/*
 * Returns the level's play state to its starting values, leaving startColors and m_Preboosters as
 * already set.
 */
#include "board/BoardState.h"

namespace hexpop {

void BoardLevelState::ResetForLevel() {
    ignoreColors.clear();
    spawnColors.clear();
    comboCount = 0;
    moveLeftCount = 0;
    shootCount = 0;
    magnetCount = 0;
    firstScroll = false;
    forceLose = false;
    timeCollectRemaining = 0;
    m_WarningOrders.clear();
}

}  // namespace hexpop
