// One page of the level map: twelve buttons, bottom to top, along a path
// that swings from side to side and joins the next page's path. A page
// shows one block of twelve levels and is relabelled when the ring moves
// it (ProgressMap).
#pragma once

#include <array>
#include <cstdint>

#include "progress/LevelButton.h"

namespace hexpop {

class Map {
public:
    static constexpr int32_t LEVELS = 12;
    static constexpr float HEIGHT = 19.2f;

    Map();

    std::array<LevelButton, LEVELS> m_LevelButtons;
    float m_Height = 0;  // world height of the page's centre
    bool m_Active = true;

    // Button i gets level minLevel + i and that level's stars.
    void Setup(int32_t minLevel, const LevelButtonContext& context);
    int32_t Block() const { return (m_LevelButtons[0].m_LevelId - 1) / LEVELS; }
    // Where button `index` sits on a page, relative to its centre.
    static Vec2 ButtonLocal(int32_t index);
};

}  // namespace hexpop
