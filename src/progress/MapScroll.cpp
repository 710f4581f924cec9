/*
 * Turns touch and wheel input into a new camera height each frame. A drag moves the height
 * directly and measures a speed; once it ends, Coast spends that speed and any glide left from
 * wheel or key steps. Every result passes through Clamp, which also ends motion at the limits.
 */
#include "progress/MapScroll.h"

#include <algorithm>
#include <cmath>

namespace hexpop {

void MapScroll::SetLimits(float lowest, float highest) {
    m_Lowest = lowest;
    // std::clamp needs ordered bounds; a reversed range collapses to the lowest height.
    m_Highest = std::max(lowest, highest);
}

float MapScroll::Step(const InputState& input, float height, float pixelsPerUnit, float dt) {
    // After a long wait for input the first frame must not jump.
    dt = std::min(dt, MAX_STEP);
    const float steps = input.wheel + static_cast<float>(input.scrollSteps);
    if (steps != 0) {
        // Steps add up while a glide is running: three quick ones leave 4.8 units to travel.
        m_Glide += steps * STEP;
        m_Velocity = 0;
    }
    if (input.phase == TouchPhase::Began) {
        m_Dragging = true;
        m_LastY = input.screenPosition.y;
        m_Velocity = m_Glide = 0;
    } else if (m_Dragging && input.HasTouch()) {
        // The finger moving up pulls the map up: the camera goes down.
        const float moved = (m_LastY - input.screenPosition.y) / pixelsPerUnit;
        m_LastY = input.screenPosition.y;
        // Blending evens out jittery samples: a speed of 10 followed by a sample of 5 gives 8. A
        // zero dt would divide by zero.
        if (dt > 0) m_Velocity = 0.6f * m_Velocity + 0.4f * moved / dt;
        height += moved;
        if (input.Released()) m_Dragging = false;
        return Clamp(height);
    }
    return Coast(height, dt);
}

float MapScroll::Coast(float height, float dt) {
    if (m_Glide != 0) {
        // Each frame covers a share of what is left, about 18% at 60 frames per second. Below 0.01
        // the remainder is taken whole, so the glide reaches exactly zero and AtRest can become
        // true.
        const float part = std::abs(m_Glide) < 0.01f ? m_Glide : m_Glide * (1 - std::exp(-GLIDE_RATE * dt));
        height += part;
        m_Glide -= part;
    }
    if (m_Velocity != 0) {
        height += m_Velocity * dt;
        m_Velocity *= std::exp(-FRICTION * dt);
        if (std::abs(m_Velocity) < REST_SPEED) m_Velocity = 0;
    }
    return Clamp(height);
}

float MapScroll::Drag(float height, float pixels, float pixelsPerUnit) {
    Stop();
    return Clamp(height + pixels / pixelsPerUnit);
}

void MapScroll::Stop() {
    m_Velocity = m_Glide = 0;
    m_Dragging = false;
}

float MapScroll::Clamp(float height) {
    const float clamped = std::clamp(height, m_Lowest, m_Highest);
    // Without this, motion pushing against a limit would keep AtRest false.
    if (clamped != height) m_Velocity = m_Glide = 0;
    return clamped;
}

}  // namespace hexpop
