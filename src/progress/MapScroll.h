// How the map's camera height moves under the player's hands: a drag
// follows the finger and, let go, glides on with its speed and slows down;
// wheel steps and arrow or page keys glide a number of buttons' heights;
// the height stays between a lowest and a highest value. At rest nothing
// changes, so a still map draws the same frame.
#pragma once

#include "platform/Input.h"

namespace hexpop {

class MapScroll {
public:
    static constexpr float STEP = 1.6f;      // world units per wheel or key step
    static constexpr float FRICTION = 3.5f;  // speed lost per second, as a rate
    static constexpr float GLIDE_RATE = 12;  // how fast a step glides in, per second
    static constexpr float REST_SPEED = 0.05f;
    static constexpr float MAX_STEP = 1.0f / 30;  // seconds of one frame at most

    // The range of the camera's height.
    void SetLimits(float lowest, float highest);
    // One frame: `height` is the camera's height now, `pixelsPerUnit` the
    // screen's scale; returns the new height.
    float Step(const InputState& input, float height, float pixelsPerUnit, float dt);
    // A drag of `pixels` (positive towards higher levels) let go at once.
    float Drag(float height, float pixels, float pixelsPerUnit);
    void Stop();
    bool AtRest() const { return m_Velocity == 0 && m_Glide == 0 && !m_Dragging; }
    bool Dragging() const { return m_Dragging; }

private:
    float Clamp(float height);
    float Coast(float height, float dt);

    float m_Lowest = 0, m_Highest = 0;
    float m_Velocity = 0;  // world units per second
    float m_Glide = 0;     // world units still to glide
    bool m_Dragging = false;
    float m_LastY = 0;  // screen y of the finger last frame
};

}  // namespace hexpop
