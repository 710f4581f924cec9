/*
 * Turns a click into a sound, then the built-in action for m_ButtonName, then the callback the
 * scene attached. Services are looked up on the canvas at click time, so a button outside a canvas
 * only plays the sound and runs its callback. Leaving a level takes two clicks on different
 * buttons: LeaveLevel stores the choice in the scene controller's m_HomeType and opens
 * PopupLoseLife, and ConfirmLeave reads it back to retry or go home.
 */
#include "ui/UIButton.h"

#include <string>

#include "core/GlobalConfig.h"
#include "core/Sequence.h"
#include "platform/Device.h"
#include "platform/SettingsStore.h"
#include "platform/SoundPlayer.h"
#include "progress/KeyString.h"
#include "ui/AdmobController.h"
#include "ui/SceneControl.h"
#include "ui/SocialLogin.h"
#include "ui/SoundManager.h"
#include "ui/UICanvas.h"
#include "ui/UIPopup.h"

namespace hexpop {
namespace {

Sequence coInterstitial(double delay) {
    // The controller is looked up after the wait, so no pointer to it is held across the delay.
    co_await WaitForSeconds(delay);
    if (AdmobController* ads = AdmobController::Instance()) ads->ShowInterstitial(0);
}

bool IsSwitch(ButtonName name) { return name == ButtonName::ButtonSound || name == ButtonName::ButtonMusic; }

}  // namespace

UIButton::UIButton(Scene& scene, ButtonName buttonName)
    : UIControl(scene, EnumName(buttonName), UIVisual::Button),
      m_ButtonName(buttonName) {
    SetClickable(EnumName(buttonName));
    if (IsSwitch(buttonName)) m_Visual = UIVisual::Toggle;
}

// The switch may have changed while the button was hidden, so its picture is brought up to date
// each time it is enabled.
void UIButton::OnEnable() { RefreshSwitch(); }

void UIButton::RefreshSwitch() {
    if (!IsSwitch(m_ButtonName)) return;
    const bool sound = m_ButtonName == ButtonName::ButtonSound;
    const UICanvas* canvas = Canvas();
    SettingsStore* store = canvas ? canvas->m_Store : nullptr;
    const char* key = sound ? KeyString::KEY_SETTING_SOUND : KeyString::KEY_SETTING_MUSIC;
    const SoundManager* sounds = canvas ? canvas->m_Sounds : nullptr;
    // The manager's own switch wins over the store when both exist. With neither, or with no
    // stored value, the switch shows as on.
    if (sounds) m_SwitchOn = sound ? sounds->IsSoundOn() : sounds->IsMusicOn();
    else m_SwitchOn = !store || store->GetInt(key, 1) == 1;
    // The names built without a manager, such as "SoundOff", equal the manager's default picture
    // names, so both paths show the same pictures unless those are changed.
    if (sounds)
        m_Image.picture = sound ? (m_SwitchOn ? sounds->SoundOn : sounds->SoundOff)
                                : (m_SwitchOn ? sounds->MusicOn : sounds->MusicOff);
    else m_Image.picture = std::string(sound ? "Sound" : "Music") + (m_SwitchOn ? "On" : "Off");
}

void UIButton::OnClick(std::string_view argument) {
    // The sound is requested before the action runs. With SoundManager as the player, a click that
    // turns sound on is therefore silent, because the switch is still off at this point.
    SoundPlayer::Play(SoundName::ButtonClick);
    RunAction();
    if (m_OnClick) m_OnClick(argument);
}

void UIButton::RunAction() {
    UICanvas* canvas = Canvas();
    // The action methods below use Canvas() without testing it and rely on this check, so they
    // must not be called from elsewhere without one.
    if (!canvas) return;
    SceneControl* scene = canvas->m_SceneControl;
    Device* device = canvas->m_Device;
    switch (m_ButtonName) {
        case ButtonName::ButtonSound:
        case ButtonName::ButtonMusic: ToggleSwitch(); break;
        case ButtonName::ButtonSetting: ShowUnlessBlocked(PopupName::PopupSetting); break;
        case ButtonName::ButtonClose:
            // Closes the popup that holds this button; a button outside any popup does nothing.
            if (UIPopup* popup = Popup()) canvas->HidePopup(popup->m_PopUpName);
            break;
        case ButtonName::ButtonStart:
            if (scene) scene->PlayLevel({});
            break;
        case ButtonName::ButtonRetry:
            if (!scene) break;
            scene->OnRetry();
            scene->m_HomeType = 1;
            break;
        case ButtonName::ButtonLeaderboard:
            // ShowPopup does not look at the touch blocker, so it is tested here. A missing device
            // counts as no network and leads to the no-internet notice.
            if (scene && scene->IsTouchBlocked()) break;
            if (device && device->IsNetworkReachable()) canvas->ShowPopup(PopupName::PopupLeaderboard);
            else if (scene) scene->ShowNoInternet();
            break;
        case ButtonName::ButtonHome: LeaveLevel(0); break;
        case ButtonName::ButtonPause: canvas->ShowPopup(PopupName::PopupPause); break;
        case ButtonName::ButtonRate:
            if (device) device->OpenURL(STORE_PAGE + device->ApplicationIdentifier());
            break;
        case ButtonName::ButtonQuit:
            if (device) device->Quit();
            break;
        case ButtonName::ButtonAddLife:
            // The refill is offered only below the maximum; with full lives, or without a scene
            // controller, the click does nothing more.
            if (scene && scene->GetCurrentLife() < GlobalConfig::MAX_LIFE) canvas->ShowPopup(PopupName::PopupFillLife);
            break;
        case ButtonName::ButtonAdsPreboost:
            if (scene) scene->LoadScene("LevelEditor");
            break;
        case ButtonName::ButtonHomeRetry: LeaveLevel(1); break;
        case ButtonName::ButtonHomeConfirm: ConfirmLeave(); break;
        case ButtonName::ButtonPolicy: OpenSettingURL(KEY_POLICY_URL, DEFAULT_POLICY_URL); break;
        case ButtonName::ButtonRewardCoin: RewardCoin(); break;
        case ButtonName::ButtonFacebook: SocialLoginAction(true); break;
        case ButtonName::ButtonFacebookLogout: SocialLoginAction(false); break;
        case ButtonName::ButtonFacebookPage: OpenSettingURL(KEY_PAGE_URL, DEFAULT_PAGE_URL); break;
        case ButtonName::ButtonRewadLife: RewardLife(); break;
        case ButtonName::ButtonQuest: canvas->ShowPopup(PopupName::PopupQuest); break;
        case ButtonName::ButtonSaveData: canvas->ShowPopup(PopupName::PopupSaveData); break;
        default: break;  // only the click sound; the scene wires the rest
    }
}

void UIButton::ToggleSwitch() {
    UICanvas* canvas = Canvas();
    const bool sound = m_ButtonName == ButtonName::ButtonSound;
    if (canvas->m_Sounds) {
        // SoundClick and MusicClick set only the picture; m_SwitchOn follows in the RefreshSwitch
        // call at the end.
        if (sound) canvas->m_Sounds->SoundClick(&m_Image);
        else canvas->m_Sounds->MusicClick(&m_Image);
    } else if (canvas->m_Store) {
        const char* key = sound ? KeyString::KEY_SETTING_SOUND : KeyString::KEY_SETTING_MUSIC;
        // An absent key reads as 1, so the first click on a fresh store writes 0. A stored value
        // other than 1 becomes 1.
        canvas->m_Store->SetInt(key, canvas->m_Store->GetInt(key, 1) == 1 ? 0 : 1);
    }
    RefreshSwitch();
}

void UIButton::ShowUnlessBlocked(PopupName popupName) {
    UICanvas* canvas = Canvas();
    if (canvas->m_SceneControl && canvas->m_SceneControl->IsTouchBlocked()) return;
    canvas->ShowPopup(popupName);
}

void UIButton::OpenSettingURL(const char* key, const char* fallback) {
    UICanvas* canvas = Canvas();
    if (!canvas->m_Device) return;
    // The fallback serves both a canvas without a store and a store without the key.
    const std::string url = canvas->m_Store ? canvas->m_Store->GetString(key, fallback) : fallback;
    canvas->m_Device->OpenURL(url);
}

void UIButton::LeaveLevel(int32_t homeType) {
    UICanvas* canvas = Canvas();
    // Only the choice is recorded here: 1 means retry, other values mean home. The level is not
    // left until ConfirmLeave runs.
    if (canvas->m_SceneControl) canvas->m_SceneControl->m_HomeType = homeType;
    canvas->HidePopup(PopupName::PopupPause);
    canvas->ShowPopup(PopupName::PopupLoseLife);
}

void UIButton::ConfirmLeave() {
    UICanvas* canvas = Canvas();
    canvas->HidePopup(PopupName::PopupLoseLife);
    // The sequence runs on the canvas and not on this button, whose popup has just been told to
    // hide. Leaving does not wait for it: the retry or home call below follows at once, while the
    // advertisement is asked for 0.1 s later.
    canvas->StartSequence(coInterstitial(INTERSTITIAL_DELAY));
    SceneControl* scene = canvas->m_SceneControl;
    if (!scene) return;
    if (scene->m_HomeType == 1) scene->OnRetry();
    else scene->OnHome();
}

void UIButton::RewardCoin() {
    UICanvas* canvas = Canvas();
    // A missing device is treated as offline, so the player gets the notice and no video is
    // requested.
    if (!canvas->m_Device || !canvas->m_Device->IsNetworkReachable()) {
        if (canvas->m_SceneControl) canvas->m_SceneControl->ShowNoInternet();
        return;
    }
    if (AdmobController* ads = AdmobController::Instance()) ads->ShowRewardVideo(RewardVideoType::GOLD);
}

void UIButton::RewardLife() {
    UICanvas* canvas = Canvas();
    AdmobController* ads = AdmobController::Instance();
    // With a video ready, no life is added here and the popup stays open. Otherwise the lives are
    // given at once and the popup closes, even when there is no advertising controller.
    if (ads && ads->IsRewardVideoLoaded()) {
        ads->ShowRewardVideo(RewardVideoType::ADD_FULL_LIFE);
        return;
    }
    if (ads) ads->ForceShowInterstitial2();
    if (canvas->m_SceneControl) canvas->m_SceneControl->AddFullLife();
    canvas->HidePopup(PopupName::PopupFillLife);
}

void UIButton::SocialLoginAction(bool login) {
    if (AdmobController* ads = AdmobController::Instance()) ads->NotGoodToShowFocus();
    SocialLogin* social = Canvas()->m_Social;
    if (!social) return;
    if (login) social->Login();
    else social->Logout();
}

UIButtonClose::UIButtonClose(Scene& scene, PopupName popupName)
    : UIControl(scene, "ButtonClose", UIVisual::Button),
      m_PopupName(popupName) {
    SetClickable("Close");
}

void UIButtonClose::OnClick(std::string_view argument) {
    SoundPlayer::Play(SoundName::ButtonClick);
    // Hides the popup named at construction, which need not be the one holding this button, unlike
    // ButtonClose in UIButton.
    if (UICanvas* canvas = Canvas()) canvas->HidePopup(m_PopupName);
    if (m_OnClick) m_OnClick(argument);
}

}  // namespace hexpop
