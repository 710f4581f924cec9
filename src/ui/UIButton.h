// The generic button: its click action is chosen by m_ButtonName. Every
// click first plays ButtonClick. The actions that belong to the flow go to
// the canvas's SceneControl, the ads to AdmobController::Instance(), the
// social login to the canvas's SocialLogin and the device's services
// (network, addresses, quitting) to its Device; a missing service skips the
// action. ButtonSound and ButtonMusic show their switch's stored state when
// they are shown and flip it on click (through the sound manager when the
// program has one, else in the settings alone). Whatever else a scene wires
// to the button (m_OnClick) runs after the action.
#pragma once

#include "ui/UIControl.h"
#include "ui/UINames.h"

namespace hexpop {

class UIButton : public UIControl {
public:
    // Settings keys of the addresses the policy and page buttons open, and
    // the addresses used while none is stored.
    static constexpr const char* KEY_POLICY_URL = "key_policy_url";
    static constexpr const char* KEY_PAGE_URL = "key_page_url";
    static constexpr const char* DEFAULT_POLICY_URL = "https://hexpop.example/privacy";
    static constexpr const char* DEFAULT_PAGE_URL = "https://hexpop.example/community";
    static constexpr const char* STORE_PAGE = "market://details?id=";
    // Delay of the interstitial asked for by the leave-level confirmation.
    static constexpr double INTERSTITIAL_DELAY = 0.1;

    UIButton(Scene& scene, ButtonName buttonName);

    // Shows the stored switch state (ButtonSound, ButtonMusic).
    void RefreshSwitch();

    ButtonName m_ButtonName;

protected:
    void OnEnable() override;
    void OnClick(std::string_view argument) override;

private:
    void RunAction();
    void ToggleSwitch();
    void ShowUnlessBlocked(PopupName popupName);
    void OpenSettingURL(const char* key, const char* fallback);
    void LeaveLevel(int32_t homeType);
    void ConfirmLeave();
    void RewardCoin();
    void RewardLife();
    void SocialLoginAction(bool login);
};

// A button that hides the popup m_PopupName (operation "Close").
class UIButtonClose : public UIControl {
public:
    UIButtonClose(Scene& scene, PopupName popupName);

    PopupName m_PopupName;

protected:
    void OnClick(std::string_view argument) override;
};

}  // namespace hexpop
