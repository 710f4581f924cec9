// A pre-game booster button of the level-info popup (Triple Swap, Paper
// Plane, 5 Bubbles): its booster, its introduction level, whether it is
// equipped for the coming level, and the marks it draws.
#pragma once

#include <cstdint>

#include "core/Enums.h"
#include "flow/BoosterAccess.h"

namespace hexpop {

struct UIButtonPrebooster {
    BOOSTER_TYPE m_Id = BOOSTER_TYPE::PREBOOST1;
    int32_t m_LevelToUnlock = 0;
    bool m_Equiped = false;

    BoosterAccess Access(int32_t playingLevel) const { return AccessAt(m_LevelToUnlock, playingLevel); }
    BoosterMarks Marks(int32_t playingLevel, int32_t stock) const {
        return PreboostMarks(Access(playingLevel), stock, m_Equiped);
    }
};

}  // namespace hexpop
