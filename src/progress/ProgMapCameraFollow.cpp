/*
 * Turns a wanted camera height into a panel offset and back: with a start height of 3, height 10
 * gives panel −700, then 3 + 7.
 */
#include "progress/ProgMapCameraFollow.h"

namespace hexpop {

void ProgMapCameraFollow::SetPosition(float, float y, float) { m_PanelRect = {0, -100 * y}; }

void ProgMapCameraFollow::UpdateCameraPos() {
    m_Position = {m_RootPos.x - m_PanelRect.x / 100, m_RootPos.y - m_PanelRect.y / 100};
    if (m_Position.y <= 0) m_Position.y = 0;
}

void ProgMapCameraFollow::MoveCameraTo(float y) {
    SetPosition(0, y - m_RootPos.y, 0);
    UpdateCameraPos();
}

}  // namespace hexpop
