// Global constants of the game and the two build switches.
#pragma once

#include <cstdint>

namespace hexpop {

struct GlobalConfig {
    static constexpr int32_t MAX_LEVEL = 3304;
    static constexpr int32_t MAX_LIFE = 5;
    static constexpr int32_t CONTINUE_PRICE = 200;
    static constexpr int32_t MAX_LEADERBOARD = 50;
    static constexpr int32_t MAX_CHALLENGE = 0;

    // Level-editor configuration: levels come from built-in resources.
    static inline bool isLevelEditor = false;
    // Debug mode: DebugLog writes only while this is set.
    static inline bool isDebugMode = false;
};

}  // namespace hexpop
