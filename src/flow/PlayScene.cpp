#include "flow/PlayScene.h"

#include "board/Board.h"
#include "core/DebugLog.h"
#include "core/GlobalConfig.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "flow/popups/FlowPopups.h"
#include "level/LevelLibrary.h"
#include "platform/GameEvents.h"
#include "ui/ShellPopups.h"
#include "ui/UIManager.h"
#include "ui/UIPopup.h"

namespace hexpop {

PlayScene::PlayScene(Scene& scene, GameManager& manager, Board& board, LevelController& controller)
    : UICanvas(scene, "PlayScene"),
      m_BlockTouch(scene, "BlockTouch"),
      m_Manager(manager),
      m_Board(board),
      m_Controller(controller) {
    s_Instance = this;
    m_Store = nullptr;
    m_Profile = &manager.m_PlayerInfo;
    m_SceneControl = this;
    AddShellPopups(*this);
    AddFlowPopups(*this);
    m_NoInternet = &AddControl(*this, UIVisual::Ribbon, {{0.5f, 0.5f}, {0, 0}, {560, 110}}, NO_INTERNET_TEXT);
    m_NoInternet->m_Style = UIStyle::Dark;
    m_NoInternet->SetActive(false);
    m_BlockTouch.SetActive(false);
    Init();
}

PlayScene::~PlayScene() {
    if (s_Instance == this) s_Instance = nullptr;
    if (AdmobController* ads = AdmobController::Instance(); ads && m_Started) ads->SetRewardHandler(nullptr);
    if (UIManager* ui = UIManager::Instance(); ui && ui->m_CurrentCanvas == this) ui->m_CurrentCanvas = nullptr;
    if (m_Controller.m_Canvas == this) m_Controller.m_Canvas = nullptr;
}

void PlayScene::SceneStart() {
    if (m_Started) return;
    m_Started = true;
    if (UIManager* ui = UIManager::Instance()) ui->m_CurrentCanvas = this;
    m_Controller.m_Canvas = this;
    InstallRewardHandler();
    GameAppear();
}

void PlayScene::InstallRewardHandler() {
    if (AdmobController* ads = AdmobController::Instance())
        ads->SetRewardHandler([this](RewardVideoType type) { OnReward(type); });
}

void PlayScene::GameAppear() {
    if (isAppear) return;
    isAppear = true;
    DebugLog::Log("Game Appear");
    ShowPopup(PopupName::PopupMainMenu);
}

const char* PlayScene::CurrentScreen() const { return IsOpen(PopupName::PopupIngame) ? "level" : "map"; }

bool PlayScene::WaitsForInput() const {
    return !IsAnimating() && !m_NoInternet->ActiveSelf() && !m_BlockTouch.ActiveSelf() && RunningSequenceCount() == 0;
}

bool PlayScene::IsTouchBlocked() const { return m_BlockTouch.ActiveSelf(); }

bool PlayScene::CanPause() const { return !m_Controller.ResultPending() && m_Board.IsFirstScroll(); }

void PlayScene::PlayLevel(const std::vector<BOOSTER_TYPE>& preboosters) {
    const int32_t level = m_Manager.m_PlayerInfo.m_PlayingLevel;
    const LevelLoad loaded = m_Library ? m_Library->Load(level) : LevelLoad{};
    if (!loaded.map) {
        DebugLog::Log("level " + std::to_string(level) + " cannot be read");
        return;
    }
    PlayMap(level, *loaded.map, preboosters);
}

void PlayScene::PlayMap(int32_t level, const MapInfo& map, const std::vector<BOOSTER_TYPE>& preboosters) {
    m_Manager.m_PlayerInfo.m_PlayingLevel = level;
    HidePopup(PopupName::PopupLevelInfo);
    HidePopup(PopupName::PopupMainMenu);
    m_Controller.StartLevel(level, map, preboosters);
    m_Manager.ConsumeLife();
}

void PlayScene::OnHome() {
    m_Controller.EndLevel();
    HidePopup(PopupName::PopupIngame);
    ShowPopup(PopupName::PopupMainMenu);
    m_Board.Reset();
}

void PlayScene::OnRetry() {
    OnHome();
    StartSequence(coRetry());
}

// The level's offer comes back after the blocker; until the level-info
// popup exists the menu bar stays.
Sequence PlayScene::coRetry() {
    m_BlockTouch.SetActive(true);
    co_await WaitForSeconds(RETRY_BLOCK_SECONDS);
    m_BlockTouch.SetActive(false);
}

int32_t PlayScene::GetCurrentLife() const { return m_Manager.GetCurrentLife(); }

std::string PlayScene::GetTimeToNextAddLife() const { return m_Manager.GetTimeToNextAddLife(); }

void PlayScene::AddFullLife() {
    if (m_Manager.GetCurrentLife() < GlobalConfig::MAX_LIFE) m_Manager.AddLifeToFull();
}

void PlayScene::ShowNoInternet() {
    if (m_NoInternet->ActiveSelf()) return;
    StartSequence(coShowNoInternet());
}

Sequence PlayScene::coShowNoInternet() {
    m_NoInternet->SetActive(true);
    if (GameEvents* events = GameEvents::Current()) events->OnBanner(NO_INTERNET_TEXT);
    co_await WaitForSeconds(NO_INTERNET_SECONDS);
    m_NoInternet->SetActive(false);
}

void PlayScene::LoadScene(std::string_view name) {
    DebugLog::Log("the scene " + std::string(name) + " is not part of this build");
}

void PlayScene::OnReward(RewardVideoType type) {
    if (type == RewardVideoType::DOUBLE_CHEST && m_OnDoubleChest) m_OnDoubleChest();
    if (type != RewardVideoType::ADD_FULL_LIFE) return;
    AddFullLife();
    HidePopup(PopupName::PopupFillLife);
}

}  // namespace hexpop
