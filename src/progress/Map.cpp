/*
 * Places a page's buttons once, on construction, and relabels them on each Setup, so a page can be
 * reused for another block of levels without moving its buttons.
 */
#include "progress/Map.h"

#include <cmath>

#include "progress/PlayerInfo.h"

namespace hexpop {
namespace {

constexpr float kPathSwing = 2.6f;  // world units either side of the middle
constexpr float kStep = Map::HEIGHT / Map::LEVELS;

}  // namespace

Map::Map() {
    for (int32_t i = 0; i < LEVELS; ++i) m_LevelButtons[i].m_LocalPosition = ButtonLocal(i);
}

void Map::Setup(int32_t minLevel, const LevelButtonContext& context) {
    for (int32_t i = 0; i < LEVELS; ++i) {
        const int32_t level = minLevel + i;
        const int32_t star = context.profile ? context.profile->GetStarLevel(level) : 0;
        m_LevelButtons[i].Setup(level, star, context);
    }
}

Vec2 Map::ButtonLocal(int32_t index) {
    constexpr float kTwoPi = 6.2831853f;
    // The page spans one full sine turn, so index 3 is at +2.6, index 9 at -2.6, and the next
    // page's index 0 continues the curve.
    const float phase = kTwoPi * static_cast<float>(index) / static_cast<float>(LEVELS);
    // Steps are 1.6 units and the half step centres the row: index 0 sits at -8.8 and index 11 at
    // +8.8.
    return {kPathSwing * std::sin(phase), -HEIGHT * 0.5f + kStep * (static_cast<float>(index) + 0.5f)};
}

}  // namespace hexpop
