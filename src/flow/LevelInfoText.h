// What the level-info popup says about the level it offers: "Level N", the
// mode's line ("Collect all gems!" for a rotating field, "Clear the top!"
// for rubies, "Collect all gems" for the dino modes) and how many of its
// three star marks are lit (the level's best star count).
#pragma once

#include <cstdint>
#include <string>

#include "core/Enums.h"

namespace hexpop {

class PlayerInfo;

struct LevelInfoText {
    std::string level;
    std::string mode;
    int32_t stars = 0;
};

LevelInfoText MakeLevelInfoText(const PlayerInfo& profile, int32_t level, GAME_MODE mode);

}  // namespace hexpop
