// The warning of the leave-level confirmation: what leaving the level now
// costs. The crown while the level's crown is still undecided, and what the
// hard and legend quests collected in this level (their slots 1 and 2).
#pragma once

#include <array>
#include <cstdint>

namespace hexpop {

class PlayerInfo;

struct YouWillLose {
    bool crown = false;
    // Amount shown as "x" followed by it; 0 hides the item.
    int32_t hardQuest = 0;
    int32_t legendQuest = 0;
};

// `collecting`: what each quest slot collected in this level.
YouWillLose MakeYouWillLose(const PlayerInfo& profile, int32_t level, const std::array<int32_t, 3>& collecting);

}  // namespace hexpop
