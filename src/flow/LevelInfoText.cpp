/*
 * Builds the level-info popup's texts and star count from the level number, the mode and the
 * profile, holding the stored count to 0 to 3.
 */
#include "flow/LevelInfoText.h"

#include <algorithm>

#include "progress/PlayerInfo.h"

namespace hexpop {

LevelInfoText MakeLevelInfoText(const PlayerInfo& profile, int32_t level, GAME_MODE mode) {
    LevelInfoText text;
    text.level = "Level " + std::to_string(level);
    switch (mode) {
        case GAME_MODE::DINO_ROTATE: text.mode = "Collect all gems!"; break;
        case GAME_MODE::RUBY: text.mode = "Clear the top!"; break;
        default: text.mode = "Collect all gems"; break;
    }
    text.stars = std::clamp(profile.GetStarLevel(level), 0, 3);
    return text;
}

}  // namespace hexpop
