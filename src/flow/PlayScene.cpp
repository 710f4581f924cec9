/*
 * Drives the full game around one board: map, offered level, play, result and back to the map.
 * SceneStart plugs the scene into the LevelController through SetFlow and ends in GameAppear,
 * which shows the map and offers a level. Offer loads a record into m_CurrentMapInfo, PlayLevel
 * hands that record to the controller, and OnHome leaves the level again. Rewarded videos and the
 * journey report back through handlers that hold this scene. Each frame brings the journey's
 * popups into line and sets the time scale from the popups that are open.
 */
#include "flow/PlayScene.h"

#include "board/Board.h"
#include "core/DebugLog.h"
#include "core/GlobalConfig.h"
#include "flow/GameManager.h"
#include "flow/Journey.h"
#include "flow/LevelController.h"
#include "flow/LevelInfoText.h"
#include "flow/UIOrder.h"
#include "flow/popups/FlowPopups.h"
#include "flow/popups/PopupBuyBoost.h"
#include "flow/popups/PopupDailyGiftShell.h"
#include "flow/popups/PopupLevelInfo.h"
#include "flow/popups/PopupLoseLife.h"
#include "flow/popups/PopupOpenChestShell.h"
#include "flow/popups/PopupQuestShell.h"
#include "flow/popups/PopupResult.h"
#include "level/LevelLibrary.h"
#include "level/MapIds.h"
#include "online/Analytics.h"
#include "platform/GameEvents.h"
#include "platform/SettingsStore.h"
#include "progress/KeyString.h"
#include "progress/MapNextLevel.h"
#include "progress/PanelDailyGift.h"
#include "progress/PanelOpenChest.h"
#include "progress/PopupQuest.h"
#include "progress/ProgressMap.h"
#include "ui/AdmobController.h"
#include "ui/ShellPopups.h"
#include "ui/UIButton.h"
#include "ui/UIManager.h"
#include "ui/UIPopup.h"

namespace hexpop {
namespace {

using P = PopupName;

// Mode tutorial pages after the pre-play popup, and what each page says.
constexpr std::pair<int32_t, int32_t> kTutorialLevels[] = {{1, 0}, {7, 1}, {11, 2}, {51, 3}};
// Indexed by page, the second number of each kTutorialLevels pair, and kept in step with
// kTutorialPictures: level 11 shows page 2, the text about the walls with the aim arrow. A new
// page needs an entry in both arrays.
constexpr const char* kTutorialTexts[] = {
    "Match three of a colour to pop them",
    "Free the dinos: pop what holds them",
    "Bounce your shots off the walls",
    "Hit the spinning field to free its dino",
};
constexpr const char* kTutorialPictures[] = {"kind_BUBBLE_RED", "kind_DINO_BUBBLE", "aim_arrow", "kind_DINO_ROTATE"};

}  // namespace

PlayScene::PlayScene(Scene& scene, GameManager& manager, Board& board, LevelController& controller, UIOrder& order)
    : UICanvas(scene, "PlayScene"),
      m_BlockTouch(scene, "BlockTouch"),
      m_Manager(manager),
      m_Board(board),
      m_Controller(controller),
      m_Order(order) {
    s_Instance = this;
    m_Profile = &manager.m_PlayerInfo;
    m_SceneControl = this;
    AddShellPopups(*this);
    const FlowPopups popups = AddFlowPopups(*this);
    m_PopupLevelInfo = popups.levelInfo;
    m_PopupResult = popups.result;
    m_PopupLoseLife = popups.loseLife;
    m_PreplayText = popups.preplayText;
    m_TutorialText = popups.tutorialText;
    m_TutorialIcon = popups.tutorialIcon;
    m_PopupIngame = popups.ingame;
    m_PopupBuyBoost = popups.buyBoost;
    m_Banner = &AddControl(*this, UIVisual::Ribbon, {{0.5f, 0.4f}, {0, 0}, {600, 130}}, WIN_TEXT);
    m_Banner->m_TextSize = 52;
    m_Banner->SetActive(false);
    m_NoInternet = &AddControl(*this, UIVisual::Ribbon, {{0.5f, 0.5f}, {0, 0}, {560, 110}}, NO_INTERNET_TEXT);
    m_NoInternet->m_Style = UIStyle::Dark;
    m_NoInternet->SetActive(false);
    m_PanelLoading = &AddControl(*this, UIVisual::Ribbon, {{0.5f, 0.5f}, {0, 0}, {520, 120}}, "Loading...");
    m_PanelLoading->m_Style = UIStyle::Blue;
    m_PanelLoading->SetActive(false);
    m_BlockTouch.SetActive(false);
    // Init comes after the popups are added, and SetJourney calls it again once it has added its
    // own.
    Init();
}

PlayScene::~PlayScene() {
    // The shared pointers are cleared only while they still point here, so a scene that registered
    // later keeps its place.
    if (s_Instance == this) s_Instance = nullptr;
    if (AdmobController* ads = AdmobController::Instance(); ads && m_Started) ads->SetRewardHandler(nullptr);
    if (UIManager* ui = UIManager::Instance(); ui && ui->m_CurrentCanvas == this) ui->m_CurrentCanvas = nullptr;
    // The flow's callbacks hold this scene, so the controller has to drop them before the scene is
    // gone. With an empty flow it plays a bare level again.
    m_Controller.SetFlow({});
}

void PlayScene::SetJourney(Journey* journey) {
    // The former journey's hooks hold this scene, so they are cleared before another journey, or
    // none, takes its place.
    if (m_Journey) {
        m_Journey->m_LetGoDelay = nullptr;
        m_Journey->m_RateOrOffer = nullptr;
        m_Journey->m_BlockTouches = nullptr;
        m_Journey->Map().m_OnSelectLevel = nullptr;
        m_Journey->Map().m_CanSelect = nullptr;
        m_Journey->NextLevel().m_BlockTouches = nullptr;
        m_Journey->NextLevel().m_SendToCloud = nullptr;
        m_Journey->Chest().m_OnNoInternet = nullptr;
    }
    m_Journey = journey;
    progressMap = journey ? &journey->Map() : nullptr;
    if (!journey) return;
    journey->m_LetGoDelay = [this](double delay) { OnLetGoDelay(delay); };
    journey->m_RateOrOffer = [this] { RateOrLetGo(); };
    journey->m_BlockTouches = [this](bool on) { m_BlockTouch.SetActive(on); };
    ProgressMap& map = journey->Map();
    map.m_OnSelectLevel = [this](int32_t level) { OnSelectLevel(level); };
    map.m_CanSelect = [this] { return CanSelectOnMap(); };
    MapNextLevel& next = journey->NextLevel();
    next.m_BlockTouches = [this](bool on) { m_BlockTouch.SetActive(on); };
    next.m_SendToCloud = [this] { m_Manager.m_PlayerInfo.SaveUserDataToCloud(); };
    journey->Chest().m_OnNoInternet = [this] { ShowNoInternet(); };
    if (!m_JourneyPopups.empty()) return;
    auto& quest = AddChild<PopupQuestShell>(*this, journey->QuestPopup(), journey->Quests());
    auto& chest = AddChild<PopupOpenChestShell>(*this, journey->Chest());
    auto& gift = AddChild<PopupDailyGiftShell>(*this, journey->DailyGift());
    // The lambdas hold references to the child popups, so the children must live as long as this
    // list.
    m_JourneyPopups = {{&quest, [&quest] { return quest.Wanted(); }},
                       {&chest, [&chest] { return chest.Wanted(); }},
                       {&gift, [&gift] { return gift.Wanted(); }}};
    Init();
}

// Wanted() is the journey's side and IsOpen the canvas's. Comparing both on each call means the
// journey never opens or closes a shell itself; it changes its state and the canvas follows.
void PlayScene::SyncJourneyPopups() {
    for (const JourneyPopup& p : m_JourneyPopups) {
        const bool open = IsOpen(p.popup->m_PopUpName);
        if (p.wanted() && !open) ShowPopup(p.popup->m_PopUpName);
        if (!p.wanted() && open) HidePopup(p.popup->m_PopUpName);
    }
}

// A popup whose wanted and open states differ counts as busy, because the next SyncJourneyPopups
// is still going to open or close it.
bool PlayScene::JourneyBusy() const {
    if (!m_Journey) return false;
    for (const JourneyPopup& p : m_JourneyPopups)
        if (p.wanted() != IsOpen(p.popup->m_PopUpName)) return true;
    // Coins and boosters paid on the map fly to their counters first.
    const bool flying =
        m_Screen == Screen::Map && (m_Manager.RunningSequenceCount() > 0 || GetScene().Tweens().ActiveCount() > 0);
    return flying || m_Journey->Busy();
}

// The main menu is itself an open popup on the map, so a count of 1 means that nothing lies over
// it.
bool PlayScene::CanSelectOnMap() const { return m_Screen == Screen::Map && OpenCount() == 1 && !IsTouchBlocked(); }

void PlayScene::SceneStart() {
    // A repeated call does nothing, so the flow and the reward handler are installed once by this
    // path.
    if (m_Started) return;
    m_Started = true;
    if (UIManager* ui = UIManager::Instance()) ui->m_CurrentCanvas = this;
    m_Controller.SetFlow({
        .canvas = this,
        .onResult = [this](bool isWin) { ShowResultPopup(isWin); },
        .tutorialPage = &PlayScene::TutorialPage,
        .onEndSequence = [this](bool isWin) { ShowBanner(isWin); },
    });
    InstallRewardHandler();
    // The cloud fetch (its merge, failure or fallback timer) joins here with
    // the online clients; offline it fails at once.
    m_Screen = Screen::Loading;
    m_PanelLoading->SetActive(true);
    GameAppear();
}

void PlayScene::StartGame(int32_t offeredLevel) {
    // The offer is stored first because SceneStart runs straight through to GameAppear, which
    // reads it. After the scene has started, a call here no longer offers anything.
    m_OfferOnAppear = offeredLevel;
    SceneStart();
}

void PlayScene::InstallRewardHandler() {
    if (AdmobController* ads = AdmobController::Instance())
        ads->SetRewardHandler([this](RewardVideoType type) { OnReward(type); });
}

void PlayScene::OnReward(RewardVideoType type) {
    switch (type) {
        case RewardVideoType::DOUBLE_CHEST:
            if (m_OnDoubleChest) m_OnDoubleChest();
            break;
        case RewardVideoType::ADD_FULL_LIFE:
            AddFullLife();
            HidePopup(PopupName::PopupFillLife);
            break;
        case RewardVideoType::CONTINUE: OnContinueComplete(VIDEO_CONTINUE_MOVES); break;
        case RewardVideoType::RESTART_W_BOOSTER: m_PopupLoseLife->OnRewarded(); break;
        default: break;
    }
}

const char* PlayScene::CurrentScreen() const { return m_Screen == Screen::Level ? "level" : "map"; }

// True only when nothing is still going to change by itself. The sequence count covers the scene's
// own timed steps, such as the retry delay and the interstitial's wait, which show nothing on
// screen.
bool PlayScene::WaitsForInput() const {
    return !IsAnimating() && !m_NoInternet->ActiveSelf() && !m_BlockTouch.ActiveSelf() && m_BannerText.empty() &&
           !m_PopupResult->IsCounting() && RunningSequenceCount() == 0 && !JourneyBusy();
}

GAME_MODE PlayScene::ModeOf(const MapInfo& map) {
    // Each target key that names a mode overrides the one before, so the last in the map's order
    // decides; a record without such a key plays as DINO.
    GAME_MODE mode = GAME_MODE::DINO;
    for (const auto& [key, count] : map.target_bubbles)
        if (const std::optional<GAME_MODE> m = TargetToGameMode(key)) mode = *m;
    return mode;
}

int32_t PlayScene::TutorialPage(int32_t level) {
    for (const auto& [at, page] : kTutorialLevels)
        if (at == level) return page;
    return -1;
}

void PlayScene::ShowBuyBoost(BOOSTER_TYPE type) {
    m_PopupBuyBoost->Setup(type);
    ShowPopup(PopupName::PopupBuyBoost);
}

int32_t PlayScene::PlayingLevel() const { return m_Manager.m_PlayerInfo.m_PlayingLevel; }

int32_t PlayScene::ResultStars() const { return m_Order.m_Star; }

int32_t PlayScene::ResultScore() const { return m_Order.m_Score; }

void PlayScene::GameAppear() {
    if (isAppear) return;
    isAppear = true;
    DebugLog::Log("Game Appear");
    Analytics::LogEvent(APP_OPEN_EVENT);
    m_PanelLoading->SetActive(false);
    SettingsStore* store = m_Store;
    // Without a store no run counts as the first, since the mark could not be kept.
    const bool firstRun = store && store->GetInt(KeyString::KEY_FIRST_TIME, 0) == 0;
    if (firstRun) store->SetInt(KeyString::KEY_FIRST_TIME, 1);
    // The map, the daily gift (not on a first run) and the quests.
    if (m_Journey) m_Journey->GameAppear(firstRun);
    ShowMap();
    // A level asked for through StartGame goes before the first run's direct start, so a first run
    // with an offer stays on the map.
    if (m_OfferOnAppear > 0) {
        OnSelectLevel(m_OfferOnAppear);
    } else if (firstRun) {
        Offer(1);
        // Offer sets the record only when the library has the level, so this check keeps a first
        // run without one from starting play.
        if (m_CurrentMapInfo) PlayLevel({});
        return;
    } else {
        OnLetGo();
    }
    // The map shows the level offered.
    if (progressMap) progressMap->FixCamera();
    // The daily gift lies over the offered level.
    SyncJourneyPopups();
}

void PlayScene::ShowMap() {
    m_Screen = Screen::Map;
    ShowPopup(P::PopupMainMenu);
    if (!progressMap) return;
    progressMap->SetActive(true);
    progressMap->PauseCamera(false);
    progressMap->FixCamera();
}

// Offers the profile's current level, where OnLetGo2 offers the level last played. After winning
// level 12 as the current one, this offers 13 and OnLetGo2 offers 12 again.
void PlayScene::OnLetGo() { Offer(m_Manager.m_PlayerInfo.m_CurrentLevel); }

void PlayScene::OnLetGo2() { Offer(PlayingLevel()); }

void PlayScene::OnSelectLevel(int32_t level) {
    if (level < 0) return;
    Offer(level);
}

void PlayScene::Offer(int32_t level) {
    if (level > GlobalConfig::MAX_LEVEL) {
        ShowPopup(P::PopupComingSoon);
        return;
    }
    std::optional<MapInfo> map = m_Library ? m_Library->GetMapInfo(level) : std::nullopt;
    if (!map) {
        DebugLog::LogWarning("PlayScene: level ", level, " has no record; nothing is offered");
        return;
    }
    // Nothing is changed before the record is found, so a failed offer leaves the earlier record,
    // mode and playing level as a matching set.
    m_CurrentMapInfo = std::move(map);
    m_CurrentMode = ModeOf(*m_CurrentMapInfo);
    m_PopupLevelInfo->Setup(level, m_CurrentMode);
    m_Manager.m_PlayerInfo.m_PlayingLevel = level;
    ShowPopup(P::PopupLevelInfo);
}

// Plays a record given by the caller, without the library or the level-info popup. It sets the
// same three values as Offer, which PlayLevel relies on.
void PlayScene::PlayMap(int32_t level, const MapInfo& map, const std::vector<BOOSTER_TYPE>& preboosters) {
    m_CurrentMapInfo = map;
    m_CurrentMode = ModeOf(map);
    m_Manager.m_PlayerInfo.m_PlayingLevel = level;
    PlayLevel(preboosters);
}

void PlayScene::PlayLevel(const std::vector<BOOSTER_TYPE>& preboosters) {
    if (!m_CurrentMapInfo) return;
    const int32_t level = PlayingLevel();
    Analytics::LogEvent("play_level_" + std::to_string(level));
    if (m_Store) m_Store->SetInt(KeyString::KEY_PLAYING_LEVEL, level);
    HidePopup(P::PopupLevelInfo);
    HidePopup(P::PopupMainMenu);
    m_Screen = Screen::Level;
    if (progressMap) {
        progressMap->PauseCamera(true);
        progressMap->SetActive(false);
    }
    // The texts are filled before StartLevel, because the pre-play popup and the tutorial page
    // that show them follow from it.
    m_PreplayText->m_Text = MakeLevelInfoText(m_Manager.m_PlayerInfo, level, m_CurrentMode).mode;
    if (const int32_t page = TutorialPage(level); page >= 0) {
        m_TutorialText->m_Text = kTutorialTexts[page];
        m_TutorialIcon->m_Image.picture = kTutorialPictures[page];
    }
    m_Board.SetActive(true);
    m_Controller.StartLevel(level, *m_CurrentMapInfo, preboosters);
    // Restarts come through here too, so they ask for a life just as a first start does.
    m_Manager.ConsumeLife();
    RefreshTimeScale();
}

// Pausing is allowed only in the undecided part of a level: after the opening scroll and before a
// result is pending.
bool PlayScene::CanPause() const {
    return m_Screen == Screen::Level && !m_Controller.ResultPending() && m_Board.IsFirstScroll() &&
           m_Controller.GetOutcome() == LevelController::Outcome::Playing;
}

void PlayScene::OnHome() {
    // The controller ends its pending steps before the board is reset, so none of them runs on a
    // cleared board.
    m_Controller.EndLevel();
    m_Board.Reset();
    m_BannerText.clear();
    m_Banner->SetActive(false);
    ShowMap();
    RefreshTimeScale();
}

void PlayScene::OnRetry() {
    OnHome();
    StartSequence(coRetry());
}

// A retry goes back over the map and offers the level again rather than starting it. Touches stay
// blocked during the wait, so the player cannot pick another level before the offer comes up.
Sequence PlayScene::coRetry() {
    m_BlockTouch.SetActive(true);
    co_await WaitForSeconds(RETRY_BLOCK_SECONDS);
    m_BlockTouch.SetActive(false);
    OnLetGo2();
}

int32_t PlayScene::GetCurrentLife() const { return m_Manager.GetCurrentLife(); }

std::string PlayScene::GetTimeToNextAddLife() const { return m_Manager.GetTimeToNextAddLife(); }

void PlayScene::AddFullLife() {
    // With lives already full the level-info popup is not told of any added.
    if (m_Manager.GetCurrentLife() >= GlobalConfig::MAX_LIFE) return;
    m_Manager.AddLifeToFull();
    m_PopupLevelInfo->OnLifeAdded();
}

void PlayScene::ShowNoInternet() {
    // A request while the banner is up is dropped, so one sequence alone times and hides it.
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
    DebugLog::LogWarning("PlayScene: the scene ", name, " is not part of this build");
}

void PlayScene::Update(float deltaTime) {
    UICanvas::Update(deltaTime);
    RefreshTimeScale();
}

void PlayScene::LateUpdate(float) { SyncJourneyPopups(); }

// The game stands still under the pause and the leave-level confirmation.
void PlayScene::RefreshTimeScale() {
    // The scale is worked out afresh from the open popups instead of being saved and restored, so
    // a path that closes a popup needs no resume of its own. A value set elsewhere lasts only
    // until the next Update.
    const bool paused = IsOpen(P::PopupPause) || IsOpen(P::PopupLoseLife);
    GetScene().Time().timeScale = paused ? 0.0f : 1.0f;
}

void PlayScene::ShowBanner(bool isWin) {
    // The text is also the state WaitsForInput reads, so coBanner and OnHome clear it together
    // with hiding the control.
    m_BannerText = isWin ? WIN_TEXT : LOSE_TEXT;
    m_Banner->m_Text = m_BannerText;
    m_Banner->m_Style = isWin ? UIStyle::Green : UIStyle::Red;
    m_Banner->SetActive(true);
    if (GameEvents* events = GameEvents::Current()) events->OnBanner(m_BannerText);
    StartSequence(coBanner());
}

Sequence PlayScene::coBanner() {
    co_await WaitForSeconds(BANNER_SECONDS);
    m_BannerText.clear();
    m_Banner->SetActive(false);
}

void PlayScene::ShowInterstitialDelayed() { StartSequence(coInterstitial()); }

Sequence PlayScene::coInterstitial() {
    co_await WaitForSeconds(UIButton::INTERSTITIAL_DELAY);
    // The controller is looked up after the wait, as it may have gone in the meantime.
    if (AdmobController* ads = AdmobController::Instance()) ads->ShowInterstitial(0);
}

void PlayScene::OnConfirmLeave(bool restart) {
    // The popup holds time still while open, so it is hidden before PlayLevel or OnHome refreshes
    // the time scale.
    HidePopup(P::PopupLoseLife);
    ShowInterstitialDelayed();
    if (restart) PlayLevel({});
    else OnHome();
}

void PlayScene::OnRestartWithBooster(BOOSTER_TYPE booster) {
    HidePopup(P::PopupLoseLife);
    // The booster becomes the restart's only pre-game booster; unlike OnConfirmLeave, this path
    // asks for no interstitial.
    PlayLevel({booster});
}

}  // namespace hexpop
