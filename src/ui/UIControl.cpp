/*
 * Finds the canvas or popup around a control and carries a click to its action. Click checks its
 * gates first; the virtual OnClick then plays the sound and runs the stored handler, so a derived
 * control can change the action but not the gates. Update moves the press animation.
 */
#include "ui/UIControl.h"

#include <utility>

#include "platform/Scene.h"
#include "platform/SoundPlayer.h"
#include "ui/UICanvas.h"
#include "ui/UIPopup.h"

namespace hexpop {

UIControl::UIControl(Scene& scene, std::string name, UIVisual visual)
    : Node(scene, std::move(name)),
      m_Visual(visual) {}

UICanvas* UIControl::Canvas() const {
    for (Node* n = Parent(); n; n = n->Parent())
        if (auto* canvas = dynamic_cast<UICanvas*>(n)) return canvas;
    return nullptr;
}

UIPopup* UIControl::Popup() const {
    // Starts at the control itself, so a popup finds itself; Canvas starts one level up.
    for (const Node* n = this; n; n = n->Parent())
        if (auto* popup = dynamic_cast<const UIPopup*>(n)) return const_cast<UIPopup*>(popup);
    return nullptr;
}

void UIControl::Click(std::string_view argument) {
    if (!m_Clickable || !m_Interactable || !ActiveInHierarchy()) return;
    OnClick(argument);
}

// Real time, as the popups: a button pressed on the pause popup still moves.
void UIControl::Update(float) {
    m_PressAnim.Advance(GetScene().Time().unscaledDeltaTime);
    if (m_PressAnim.IsMoving()) GetScene().KeepAwake(GetScene().Time().unscaledDeltaTime);
}

void UIControl::SetClickable(std::string operation) {
    m_Clickable = true;
    m_Operation = std::move(operation);
}

void UIControl::OnClick(std::string_view argument) {
    SoundPlayer::Play(SoundName::ButtonClick);
    // An empty handler would throw when called, so a control without one just plays the sound.
    if (m_OnClick) m_OnClick(argument);
}

UIControl& AddControl(Node& parent, UIVisual visual, UIRect rect, std::string text) {
    UIControl& control = AddChild<UIControl>(parent, "UIControl", visual);
    control.m_Rect = rect;
    control.m_Text = std::move(text);
    return control;
}

}  // namespace hexpop
