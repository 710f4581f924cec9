/*
 * Keeps one list of the popups found by Init and another of those open, whose last entry gets the
 * touches and the back key. Closing an animated popup has two stages: HidePopup takes it off the
 * open list and calls OnHide, and Update deactivates it when its animator is in "End". A touch is
 * followed from Press to Release by remembering the pressed control and its generation. Init must
 * run after the popups are added, because lookups by name search only the list it builds.
 */
#include "ui/UICanvas.h"

#include <algorithm>

#include "platform/GameEvents.h"
#include "ui/SceneControl.h"
#include "ui/UIControl.h"
#include "ui/UIPopup.h"

namespace hexpop {
namespace {

void TellPopup(const UIPopup& popup, bool shown) {
    if (GameEvents* events = GameEvents::Current()) events->OnPopup(EnumName(popup.m_PopUpName), shown);
}

// The topmost clickable control under `point` in `node`'s subtree: later
// children are drawn over earlier ones, a child over its parent.
UIControl* FindHit(const UICanvas& canvas, Node& node, Vec2 point) {
    const std::vector<Node*>& children = node.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!(*it)->ActiveInHierarchy()) continue;
        // Children are tried before the node's own box is tested, so a child reaching outside its
        // parent can still be hit.
        if (UIControl* hit = FindHit(canvas, **it, point)) return hit;
    }
    auto* control = dynamic_cast<UIControl*>(&node);
    // A control that is not interactable does not stop the search: the caller goes on to whatever
    // lies beneath it.
    if (!control || !control->IsClickable() || !control->m_Interactable) return nullptr;
    return canvas.BoxOf(*control).Contains(point) ? control : nullptr;
}

UIControl* FindOperation(Node& node, std::string_view operation, bool activeOnly) {
    // Testing each node's own flag on the way down skips whole hidden branches, whatever the state
    // of the nodes above the starting one.
    if (activeOnly && !node.ActiveSelf()) return nullptr;
    auto* control = dynamic_cast<UIControl*>(&node);
    if (control && control->IsClickable() && control->m_Operation == operation) return control;
    for (Node* child : node.Children())
        if (UIControl* found = FindOperation(*child, operation, activeOnly)) return found;
    return nullptr;
}

void ListOperations(const Node& node, std::string& out) {
    auto* control = dynamic_cast<const UIControl*>(&node);
    if (control && control->IsClickable() && control->ActiveInHierarchy() && !control->m_Operation.empty())
        out += " " + control->m_Operation;
    for (const Node* child : node.Children()) ListOperations(*child, out);
}

}  // namespace

UICanvas::UICanvas(Scene& scene, std::string name) : Node(scene, std::move(name)) {}

void UICanvas::Init() {
    // Clearing both lists lets a repeated call rebuild them. The popups are deactivated directly,
    // without OnHide or a report to GameEvents.
    m_ListUIPopup.clear();
    m_ListPopupOpening.clear();
    for (Node* child : Children()) {
        if (auto* popup = dynamic_cast<UIPopup*>(child)) {
            m_ListUIPopup.push_back(popup);
            popup->SetActive(false);
        }
    }
}

UIPopup* UICanvas::GetPopup(PopupName popupName) const {
    for (UIPopup* popup : m_ListUIPopup)
        if (popup->m_PopUpName == popupName) return popup;
    return nullptr;
}

bool UICanvas::IsOpen(PopupName popupName) const {
    return std::any_of(m_ListPopupOpening.begin(), m_ListPopupOpening.end(),
                       [&](const UIPopup* p) { return p->m_PopUpName == popupName; });
}

void UICanvas::ShowPopup(PopupName popupName) {
    UIPopup* popup = GetPopup(popupName);
    // Openness is judged by the list and not by the active flag, so a popup still animating out
    // can be shown again.
    if (!popup || IsOpen(popupName)) return;
    if (popupName == PopupName::PopupPause && m_SceneControl && !m_SceneControl->CanPause()) return;
    // OnShow runs before the popup joins the list, so until it returns TopPopup is still the
    // previous one.
    popup->OnShow();
    m_ListPopupOpening.push_back(popup);
    TellPopup(*popup, true);
}

void UICanvas::HidePopup(PopupName popupName) {
    UIPopup* popup = GetPopup(popupName);
    if (!popup || !popup->ActiveSelf()) return;
    // Taken off first, so that the popup beneath is already on top when OnHide runs.
    RemoveFromOpening(*popup);
    popup->OnHide();
}

void UICanvas::RemoveFromOpening(UIPopup& popup) {
    const auto it = std::find(m_ListPopupOpening.begin(), m_ListPopupOpening.end(), &popup);
    // An animated popup comes here twice, from HidePopup and later from Update. This return keeps
    // the second call from reporting it hidden again.
    if (it == m_ListPopupOpening.end()) return;
    m_ListPopupOpening.erase(it);
    TellPopup(popup, false);
}

// More than a question: for PopupMainMenu and PopupIngame the call itself opens another popup and
// then answers false, so call it only for a real back key.
bool UICanvas::CanBack(PopupName popupName) {
    switch (popupName) {
        case PopupName::PopupResult:
        case PopupName::PopupPreplay:
        case PopupName::PopupPreresult:
        case PopupName::PopupHeart:
        case PopupName::PopupOpenChest:
        case PopupName::PopupDailyGift:
        case PopupName::PopupTutorialBoost:
        case PopupName::PopupTutorial: return false;
        case PopupName::PopupMainMenu:
            if (!TouchBlocked()) ShowPopup(PopupName::PopupSetting);
            return false;
        case PopupName::PopupIngame: ShowPopup(PopupName::PopupPause); return false;
        default: return true;
    }
}

void UICanvas::OnBackKey() {
    UIPopup* top = TopPopup();
    // Only the top popup is asked. If it refuses, the key is spent and nothing beneath it closes.
    if (top && CanBack(top->m_PopUpName)) HidePopup(top->m_PopUpName);
}

void UICanvas::Update(float) {
    // Goes through all popups, because one hidden by HidePopup has left the open list but still
    // has to be deactivated. A popup without an animator is not touched here.
    for (UIPopup* popup : m_ListUIPopup) {
        if (!popup->ActiveSelf() || !popup->m_Anim || !popup->m_Anim->IsInState("End")) continue;
        RemoveFromOpening(*popup);
        popup->SetActive(false);
        // Takes the animator out of "End", so that this check does not close the popup as soon as
        // it is shown again.
        popup->m_Anim->Rebind();
    }
}

bool UICanvas::TouchBlocked() const { return m_SceneControl && m_SceneControl->IsTouchBlocked(); }

bool UICanvas::HandleInput(const InputState& input) {
    if (input.backPressed) OnBackKey();
    // Flips y to count downwards: on a screen 1920 high, y = 1900 becomes 20, near the top.
    const Vec2 point{input.screenPosition.x, m_Layout.ScreenHeight() - input.screenPosition.y};
    switch (input.phase) {
        case TouchPhase::Began: Press(point); break;
        case TouchPhase::Ended: Release(point, true); break;
        case TouchPhase::Canceled: Release(point, false); break;
        default: break;
    }
    // Read before the flag is cleared, so the frame of the release is still reported as taken and
    // the game does not see the end of a touch it never got.
    const bool taken = m_TouchTaken;
    if (input.Released()) m_TouchTaken = false;
    return taken;
}

void UICanvas::Press(Vec2 point) {
    m_Pressed = nullptr;
    const UIPopup* top = TopPopup();
    // Decided once at the press and kept for the whole touch, even if the popups change before the
    // release.
    m_TouchTaken = TouchBlocked() || (top && top->IsModal());
    if (TouchBlocked() || !top) return;
    m_Pressed = HitTest(point);
    if (!m_Pressed) return;
    m_TouchTaken = true;
    m_PressedGeneration = m_Pressed->Generation();
    m_Pressed->OnPointerDown();
}

void UICanvas::Release(Vec2 point, bool click) {
    UIControl* pressed = std::exchange(m_Pressed, nullptr);
    // A different generation means the remembered control is no longer the one pressed, and a
    // hidden one must not react either.
    if (!pressed || pressed->Generation() != m_PressedGeneration || !pressed->ActiveInHierarchy()) return;
    pressed->OnPointerUp();
    // The popups or the blocker may have changed since the press, so both are checked again; a
    // cancelled touch only ends the press animation.
    if (click && !TouchBlocked() && HitTest(point) == pressed) pressed->Click();
}

UIControl* UICanvas::HitTest(Vec2 point) const {
    UIPopup* top = TopPopup();
    if (!top || !top->ActiveInHierarchy()) return nullptr;
    return FindHit(*this, *top, point);
}

bool UICanvas::IsAnimating() const {
    for (const UIPopup* popup : m_ListUIPopup)
        if (popup->ActiveInHierarchy() && popup->IsTransitioning()) return true;
    return m_Pressed && m_Pressed->IsAnimating();
}

UIControl* UICanvas::FindControl(PopupName popupName, std::string_view operation) const {
    UIPopup* popup = GetPopup(popupName);
    if (!popup) return nullptr;
    // A face of a popup may hold a control of the same name as a hidden one.
    if (UIControl* shown = FindOperation(*popup, operation, true)) return shown;
    return FindOperation(*popup, operation, false);
}

std::string UICanvas::DescribeOpenControls() const {
    if (m_ListPopupOpening.empty()) return "no popup is open";
    std::string out;
    for (const UIPopup* popup : m_ListPopupOpening) {
        if (!out.empty()) out += "; ";
        out += EnumName(popup->m_PopUpName) + ":";
        // If the length has not grown after the listing, the popup has no visible named control
        // and gets the note instead.
        const std::size_t before = out.size();
        ListOperations(*popup, out);
        if (out.size() == before) out += " (no controls)";
    }
    return out;
}

UIBox UICanvas::LayoutBox(const UIControl& control) const {
    // Climbs until the parent is not a control, where the safe area becomes the frame. Animation
    // scales are left out and applied once in BoxOf.
    const auto* parent = dynamic_cast<const UIControl*>(control.Parent());
    return m_Layout.Place(control.m_Rect, parent ? LayoutBox(*parent) : m_Layout.SafeArea());
}

UIBox UICanvas::BoxOf(const UIControl& control) const {
    UIBox box = LayoutBox(control);
    // Scaling about the popup's centre moves its controls along with it: with that centre at x =
    // 500 and a scale of 0.5, a control centred at 700 moves to 600 and halves in width.
    if (const UIPopup* popup = control.Popup()) box = box.ScaledAbout(LayoutBox(*popup).Centre(), popup->ShowScale());
    // A control 100 wide and fully pressed has a box 92 wide, and HitTest uses that smaller box
    // too.
    return box.ScaledAbout(box.Centre(), control.m_PressAnim.Scale());
}

}  // namespace hexpop
