// The popup canvas: every popup of the scene, the ones open now in the
// order they were opened, the back key, and the touches on the popups'
// controls. The play scene is the game's canvas.
//
// Init collects the popups from the canvas's direct children in child order
// and closes them. ShowPopup opens a popup by name unless there is none of
// that name, it is already open, or it is PopupPause while the scene
// controller refuses a pause; HidePopup takes an active popup off the open
// list at once and hides it (with its animation). Every frame a popup whose
// animator reached "End" leaves the list and deactivates. The back key hides
// the popup on top when CanBack allows it (PopupMainMenu opens the settings
// instead, PopupIngame the pause popup).
//
// Touches (HandleInput): only the popup on top reacts. A touch that goes
// down on one of its clickable controls is taken and, released on the same
// control, clicks it; a touch elsewhere on a modal popup is taken and does
// nothing; on a bar it goes through to the game. While the scene's touch
// blocker is up every touch is taken and nothing reacts.
//
// The canvas also carries the services its controls reach (settings store,
// sound manager, device, social login); the advertising controller is
// AdmobController::Instance(). Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.h"
#include "platform/Node.h"
#include "ui/UILayout.h"
#include "ui/UINames.h"

namespace hexpop {

class Device;
class PlayerInfo;
class SceneControl;
class SettingsStore;
class SocialLogin;
class SoundManager;
class UIControl;
class UIPopup;

class UICanvas : public Node {
public:
    explicit UICanvas(Scene& scene, std::string name = "UICanvas");

    void Init();
    UIPopup* GetPopup(PopupName popupName) const;
    void ShowPopup(PopupName popupName);
    void HidePopup(PopupName popupName);
    void RemoveFromOpening(UIPopup& popup);
    bool CanBack(PopupName popupName);
    // The device's back key was released.
    void OnBackKey();

    // The frame's touch and back key; true when the UI took the touch (the
    // game must then ignore it).
    bool HandleInput(const InputState& input);
    // The clickable control of the popup on top under `point` (output
    // pixels, y down), or null.
    UIControl* HitTest(Vec2 point) const;

    // The "End" check.
    void Update(float deltaTime) override;

    const std::vector<UIPopup*>& Popups() const { return m_ListUIPopup; }
    const std::vector<UIPopup*>& OpenPopups() const { return m_ListPopupOpening; }
    std::size_t OpenCount() const { return m_ListPopupOpening.size(); }
    UIPopup* TopPopup() const { return m_ListPopupOpening.empty() ? nullptr : m_ListPopupOpening.back(); }
    bool IsOpen(PopupName popupName) const;
    // A popup is still animating in or out, or a control's press animation
    // still moves.
    bool IsAnimating() const;

    // The registry: the clickable control of popup `popupName` with that
    // operation name (the first shown one in child order, else the first
    // hidden one), or null.
    UIControl* FindControl(PopupName popupName, std::string_view operation) const;
    // The operation names of the clickable controls of the open popups, as
    // "PopupSetting: ButtonSound ButtonMusic …; PopupMainMenu: …".
    std::string DescribeOpenControls() const;

    // Where a control lies on screen now (its popup's animation included).
    UIBox BoxOf(const UIControl& control) const;
    UILayout& Layout() { return m_Layout; }
    const UILayout& Layout() const { return m_Layout; }

    SceneControl* m_SceneControl = nullptr;
    SettingsStore* m_Store = nullptr;
    SoundManager* m_Sounds = nullptr;  // null: the switches change only the settings
    Device* m_Device = nullptr;
    SocialLogin* m_Social = nullptr;
    PlayerInfo* m_Profile = nullptr;

protected:
    std::vector<UIPopup*> m_ListUIPopup;
    std::vector<UIPopup*> m_ListPopupOpening;

private:
    bool TouchBlocked() const;
    void Press(Vec2 point);
    void Release(Vec2 point, bool click);
    // The box of `control` before its popup's animation scale.
    UIBox LayoutBox(const UIControl& control) const;

    UILayout m_Layout;
    UIControl* m_Pressed = nullptr;
    uint32_t m_PressedGeneration = 0;
    bool m_TouchTaken = false;
};

}  // namespace hexpop
