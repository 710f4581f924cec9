/*
 * Reads the crown record and this level's quest counts into a warning; slot 0 is not used and
 * negative counts become 0.
 */
#include "flow/YouWillLose.h"

#include <algorithm>

#include "progress/PlayerInfo.h"

namespace hexpop {

YouWillLose MakeYouWillLose(const PlayerInfo& profile, int32_t level, const std::array<int32_t, 3>& collecting) {
    YouWillLose warning;
    warning.crown = profile.GetCrownLevel(level) == 0;
    warning.hardQuest = std::max(0, collecting[1]);
    warning.legendQuest = std::max(0, collecting[2]);
    return warning;
}

}  // namespace hexpop
