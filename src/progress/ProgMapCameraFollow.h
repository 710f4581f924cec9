// The map's camera, tied to the scrolled panel (a scroll view's content):
// the panel's anchored position is in canvas units, 100 to a world unit,
// and the camera stands at its start position minus that, never below
// height 0. Paused while a level is played.
#pragma once

#include "platform/Vec.h"

namespace hexpop {

class ProgMapCameraFollow {
public:
    Vec2 m_PanelRect;  // the panel's anchored position
    Vec2 m_RootPos;    // the camera's world position at start
    Vec2 m_Position;   // the camera's world position now
    bool m_Paused = false;

    // The panel's anchored position becomes (0, −100 × y); x and z unused.
    void SetPosition(float x, float y, float z);
    // Camera = start − panel ÷ 100, raised to 0 when at or below 0.
    void UpdateCameraPos();
    // The panel position that puts the camera at height `y`.
    void MoveCameraTo(float y);
};

}  // namespace hexpop
