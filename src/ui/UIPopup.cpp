#include "ui/UIPopup.h"

#include <algorithm>

#include "platform/Easing.h"
#include "ui/UICanvas.h"

namespace hexpop {

UIPopup::UIPopup(Scene& scene, PopupName name) : UIPopup(scene, name, Options{}) {}

UIPopup::UIPopup(Scene& scene, PopupName name, Options options)
    : UIControl(scene, EnumName(name)),
      m_PopUpName(name),
      m_Modal(options.modal) {
    m_Rect.size = {0, 0};  // the whole safe area
    if (!options.animated) return;
    m_Animator.AddState("Idle");
    m_Animator.AddState("Show", SHOW_SECONDS, "Open");
    m_Animator.AddState("Open");
    m_Animator.AddState("Hide", HIDE_SECONDS, "End");
    m_Animator.AddState("End");
    for (const char* from : {"Idle", "Hide", "End"}) m_Animator.AddTransition("Show", "Show", from);
    for (const char* from : {"Show", "Open"}) m_Animator.AddTransition("Hide", "Hide", from);
    m_Anim = &m_Animator;
}

void UIPopup::OnShow() {
    SetActive(true);
    m_OpenStamp = ++s_NextStamp;
    if (!m_Anim || m_PopUpName == PopupName::PopupMainMenu || !m_Anim->Enabled()) return;
    // Shown again before the canvas saw its hide animation end.
    if (m_Anim->IsInState("End")) m_Anim->Rebind();
    m_Anim->ResetTrigger("Hide");
    m_Anim->SetTrigger("Show");
}

void UIPopup::OnHide() {
    if (!m_Anim || m_PopUpName == PopupName::PopupMainMenu) {
        if (UICanvas* canvas = Canvas()) canvas->RemoveFromOpening(*this);
        SetActive(false);
        return;
    }
    // Hidden before its show animation began (shown and hidden in one
    // frame): it was never on screen, and no animation is under way to end.
    if (!m_Anim->Enabled() || m_Anim->IsInState("Idle")) {
        SetActive(false);
        return;
    }
    m_Anim->ResetTrigger("Show");
    m_Anim->SetTrigger("Hide");
}

// Popups animate in real time: a popup that stops the game's time (the
// pause) still opens and closes.
void UIPopup::Update(float deltaTime) {
    UIControl::Update(deltaTime);
    if (m_Anim) m_Anim->Advance(GetScene().Time().unscaledDeltaTime);
}

float UIPopup::ShowAmount() const {
    if (!m_Anim || m_PopUpName == PopupName::PopupMainMenu || !m_Anim->Enabled()) return 1;
    const float t = m_Anim->StateTime();
    if (m_Anim->IsInState("Show")) return std::clamp(t / SHOW_SECONDS, 0.0f, 1.0f);
    if (m_Anim->IsInState("Hide")) return std::clamp(1 - t / HIDE_SECONDS, 0.0f, 1.0f);
    if (m_Anim->IsInState("Open")) return 1;
    // A trigger set this frame has not been taken yet.
    return m_Anim->IsTriggerSet("Show") ? 0.0f : (m_Anim->IsTriggerSet("Hide") ? 1.0f : 0.0f);
}

float UIPopup::ShowScale() const {
    const float amount = ShowAmount();
    if (m_Anim && m_Anim->IsInState("Hide")) return 0.85f + 0.15f * amount;
    return 0.7f + 0.3f * Evaluate(Ease::OutBack, amount);
}

bool UIPopup::IsTransitioning() const {
    if (!m_Anim || !m_Anim->Enabled() || m_PopUpName == PopupName::PopupMainMenu) return false;
    return m_Anim->IsInState("Show") || m_Anim->IsInState("Hide") || m_Anim->IsInState("End") ||
           m_Anim->IsTriggerSet("Show") || m_Anim->IsTriggerSet("Hide");
}

}  // namespace hexpop
