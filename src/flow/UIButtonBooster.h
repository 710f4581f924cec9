// An in-game booster button that uses the stock only (Fire Bubble and
// Lightning Bubble on the in-game bar): its booster, its introduction level
// and the marks it draws for the level being played.
#pragma once

#include <cstdint>

#include "core/Enums.h"
#include "flow/BoosterAccess.h"

namespace hexpop {

struct UIButtonBooster {
    BOOSTER_TYPE m_Id = BOOSTER_TYPE::BOOST1;
    int32_t m_LevelToUnlock = 0;

    BoosterAccess Access(int32_t playingLevel) const { return AccessAt(m_LevelToUnlock, playingLevel); }
    BoosterMarks Marks(int32_t playingLevel, int32_t stock) const { return StockMarks(Access(playingLevel), stock); }
};

}  // namespace hexpop
