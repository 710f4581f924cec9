// The press animation of a control: pressing sets the trigger "Pressed",
// releasing sets "Normal"; the control is drawn at Scale(), which eases
// towards 0.92 while pressed and back to 1. Advanced in game time by the
// control that owns it.
#pragma once

#include "platform/Animation.h"

namespace hexpop {

class UIButtonAnim {
public:
    static constexpr float kPressedScale = 0.92f;
    static constexpr float kSeconds = 0.08f;

    UIButtonAnim();
    void OnPointerDown() { m_Anim.SetTrigger("Pressed"); }
    void OnPointerUp() { m_Anim.SetTrigger("Normal"); }
    void Advance(float dt);
    bool IsPressed() const { return m_Anim.IsInState("Pressed"); }
    float Scale() const { return m_Scale; }
    // The scale is still moving.
    bool IsMoving() const;

    Animator m_Anim;

private:
    float m_Scale = 1;
};

}  // namespace hexpop
