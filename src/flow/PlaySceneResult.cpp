// The play scene after the end of a level: the result popup, the continues
// of a lost level, the rating prompt and the after-level chain of a won one.
#include "board/Board.h"
#include "core/GlobalConfig.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "flow/PlayScene.h"
#include "flow/popups/PopupResult.h"
#include "online/Analytics.h"
#include "platform/Device.h"
#include "platform/SoundPlayer.h"
#include "ui/AdmobController.h"
#include "ui/UIButton.h"

namespace hexpop {
namespace {

using P = PopupName;

// The map's part of the chain (the avatar's walk, the button statuses, the
// level chest) arrives with the map; these are its waits.
constexpr double kAvatarWalk = 1.0;
constexpr double kButtonStep = 0.5;
constexpr double kAvatarArrive = 0.75;
constexpr double kUnlockPause = 1.0;
constexpr double kReplayPause = 1.0;

}  // namespace

void PlayScene::ShowResultPopup(bool isWin) {
    // A won level costs no life.
    if (isWin) m_Manager.AddLife();
    m_PopupResult->Setup(isWin, m_Board.IsForceLose());
    ShowPopup(P::PopupResult);
}

void PlayScene::OnContinueVideo() {
    AdmobController* ads = AdmobController::Instance();
    const bool video = ads && ads->IsRewardVideoLoaded();
    if (!video && !(ads && ads->IsInterstialsLoaded())) {
        ShowNoInternet();
        return;
    }
    if (video) {
        ads->ShowRewardVideo(RewardVideoType::CONTINUE);
        return;
    }
    ads->ForceShowInterstitial2();
    OnContinueComplete(VIDEO_CONTINUE_MOVES);
}

void PlayScene::OnContinueCoins() {
    PlayerInfo& profile = m_Manager.m_PlayerInfo;
    if (profile.GetGold() < GlobalConfig::CONTINUE_PRICE) return;
    m_Manager.AddGold(-GlobalConfig::CONTINUE_PRICE);
    OnContinueComplete(COIN_CONTINUE_MOVES);
}

// Once per showing of the result popup.
void PlayScene::OnContinueComplete(int32_t moves) {
    if (!m_PopupResult->TakePress()) return;
    HidePopup(P::PopupResult);
    m_Controller.Continue(moves);
}

void PlayScene::OnNextLevel() {
    OnHome();
    StartSequence(coNextLevel());
}

Sequence PlayScene::coNextLevel() {
    m_BlockTouch.SetActive(true);
    const PlayerInfo& profile = m_Manager.m_PlayerInfo;
    const bool unlocked = profile.m_CurrentLevel == profile.m_PlayingLevel + 1;
    if (unlocked) co_await coNewLevelChain();
    else co_await coReplayChain();
    m_BlockTouch.SetActive(false);
    // The quest popup and the level chest join here when they arrive.
    if (unlocked) RateOrLetGo();
}

Sequence PlayScene::coNewLevelChain() {
    for (int i = 0; i < 3; ++i) co_await WaitForFrame{};
    co_await WaitForSeconds(kAvatarWalk);
    if (m_Manager.m_PlayerInfo.m_CurrentLevel % CLOUD_SAVE_EVERY == 0) m_Manager.m_PlayerInfo.SaveUserDataToCloud();
    SoundPlayer::Play(SoundName::Collected);
    co_await WaitForSeconds(kButtonStep);
    co_await WaitForSeconds(kButtonStep);
    co_await WaitForSeconds(kAvatarArrive);
    SoundPlayer::Play(SoundName::Unlocked);
    co_await WaitForSeconds(kUnlockPause);
}

Sequence PlayScene::coReplayChain() {
    co_await WaitForSeconds(kReplayPause);
    SoundPlayer::Play(SoundName::Collected);
    m_Manager.m_PlayerInfo.Save();
    co_await WaitForSeconds(kButtonStep);
}

void PlayScene::RateOrLetGo() {
    const PlayerInfo& profile = m_Manager.m_PlayerInfo;
    if (profile.m_CurrentLevel % RATE_EVERY == 0 && profile.m_UserRate == 0) {
        ShowPopup(P::PopupRateUs);
        return;
    }
    OnLetGo();
}

void PlayScene::OnRate(int32_t stars) {
    HidePopup(P::PopupRateUs);
    PlayerInfo& profile = m_Manager.m_PlayerInfo;
    if (stars > 0) {
        profile.m_UserRate = 1;
        profile.Save();
    }
    if (stars >= 5) {
        if (m_Device) m_Device->OpenURL(UIButton::STORE_PAGE + m_Device->ApplicationIdentifier());
        if (AdmobController* ads = AdmobController::Instance()) ads->NotGoodToShowFocus();
        Analytics::LogEvent("rate_five_star");
    } else if (stars > 0) {
        Analytics::LogEvent("rate_less_than_five_star");
    }
    OnLetGo();
}

}  // namespace hexpop
