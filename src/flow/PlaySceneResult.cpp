// The play scene after the end of a level: the result popup, the continues
// of a lost level, the rating prompt and the after-level chain of a won one.
#include "board/Board.h"
#include "core/GlobalConfig.h"
#include "flow/GameManager.h"
#include "flow/Journey.h"
#include "flow/LevelController.h"
#include "flow/PlayScene.h"
#include "flow/popups/PopupResult.h"
#include "online/Analytics.h"
#include "platform/Device.h"
#include "progress/MapNextLevel.h"
#include "ui/AdmobController.h"
#include "ui/UIButton.h"

namespace hexpop {
namespace {

using P = PopupName;

}  // namespace

void PlayScene::ShowResultPopup(bool isWin) {
    // A won level costs no life.
    if (isWin) m_Manager.AddLife();
    m_PopupResult->Setup(isWin, m_Board.IsForceLose());
    // The quests count a won level once its stars and crown are stored.
    if (isWin && m_Journey) m_PopupResult->ShowQuests(*m_Journey);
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

// Back on the map, the map's side of the chain runs with touches blocked;
// it hands on to the level chest, the quest popup or RateOrLetGo.
void PlayScene::OnNextLevel() {
    OnHome();
    const PlayerInfo& profile = m_Manager.m_PlayerInfo;
    const bool unlocked = profile.m_CurrentLevel == profile.m_PlayingLevel + 1;
    if (m_Journey) {
        m_Journey->NextLevel().Start();
    } else if (unlocked) {
        RateOrLetGo();
    }
}

void PlayScene::OnLetGoDelay(double delay) { StartSequence(coLetGoDelay(delay)); }

Sequence PlayScene::coLetGoDelay(double delay) {
    m_BlockTouch.SetActive(true);
    co_await WaitForSeconds(delay);
    m_BlockTouch.SetActive(false);
    RateOrLetGo();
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
