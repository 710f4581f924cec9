/*
 * Moves the scale at a constant rate towards the value for the animator's current state.
 */
#include "ui/UIButtonAnim.h"

#include <algorithm>

namespace hexpop {

UIButtonAnim::UIButtonAnim() {
    m_Anim.AddState("Normal");
    m_Anim.AddState("Pressed");
    m_Anim.AddTransition("Pressed", "Pressed");
    m_Anim.AddTransition("Normal", "Normal");
}

void UIButtonAnim::Advance(float dt) {
    m_Anim.Advance(dt);
    const float target = IsPressed() ? kPressedScale : 1.0f;
    // The full way of 0.08 takes 0.08 s, so dt = 0.02 moves 0.02. Clamping lands exactly on the
    // target, which lets IsMoving compare for equality.
    const float step = (1.0f - kPressedScale) * dt / kSeconds;
    m_Scale = m_Scale < target ? std::min(m_Scale + step, target) : std::max(m_Scale - step, target);
}

bool UIButtonAnim::IsMoving() const { return m_Scale != (IsPressed() ? kPressedScale : 1.0f); }

}  // namespace hexpop
