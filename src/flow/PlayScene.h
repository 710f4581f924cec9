// The scene controller and the game's popup canvas: the flow of the game
// around a level. It shows the game once start-up is done (GameAppear: a
// first run goes straight into level 1, later runs offer the highest
// unlocked level over the home screen), offers levels (the level-info
// popup, coming-soon past MAX_LEVEL, fill-lives when no life is left),
// starts them (PlayLevel: one life is taken), shows the result (a win gives
// the life back), continues a lost level by video or coins, leaves a level
// (home, retry, the leave-level confirmation of the pause popup) and runs
// the after-level chain of a won level (cloud save on multiples of 20, the
// rating prompt on multiples of 25, then the next level's offer).
//
// The home screen is the level map (the journey's ProgressMap) under the
// menu bar; the journey's quest, chest and daily-gift popups open and close
// on this canvas as their models ask, and the after-level chain of a won
// level runs on the map (the journey's MapNextLevel, then the level chest,
// the quest popup, the rating prompt and the next level's offer).
//
// The level itself is played by the board through the level controller,
// which sends its popups to this canvas once the scene has started. It
// also answers the shell's buttons (SceneControl):
// the pause rule, the touch blocker m_BlockTouch, lives, the two-second
// no-internet banner, and the rewards of rewarded videos.
//
// Instance() is the live play scene, or null. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/Sequence.h"
#include "level/MapInfo.h"
#include "ui/AdmobController.h"
#include "ui/SceneControl.h"
#include "ui/UICanvas.h"
#include "ui/UIControl.h"

namespace hexpop {

class Board;
class GameManager;
class Journey;
class LevelController;
class LevelLibrary;
class PopupBuyBoost;
class PopupIngame;
class PopupLevelInfo;
class PopupLoseLife;
class PopupResult;
class ProgressMap;
class UIOrder;

class PlayScene : public UICanvas, public SceneControl {
public:
    enum class Screen { Loading, Map, Level };

    static constexpr double BANNER_SECONDS = 1.66;
    static constexpr double NO_INTERNET_SECONDS = 2.0;
    static constexpr int32_t VIDEO_CONTINUE_MOVES = 3;
    static constexpr int32_t COIN_CONTINUE_MOVES = 8;
    static constexpr int32_t RATE_EVERY = 25;
    static constexpr double RETRY_BLOCK_SECONDS = 0.5;
    static constexpr const char* APP_OPEN_EVENT = "app_open";
    static constexpr const char* NO_INTERNET_TEXT = "No internet connection";
    static constexpr const char* WIN_TEXT = "Level Complete!";
    static constexpr const char* LOSE_TEXT = "Out of moves";

    // Builds the popups and collects them (Init). A bare level (the sim's
    // load before start) never goes further.
    PlayScene(Scene& scene, GameManager& manager, Board& board, LevelController& controller, UIOrder& order);
    ~PlayScene() override;

    static PlayScene* Instance() { return s_Instance; }

    // Scene start: becomes the popup manager's canvas, takes the level's
    // popups from the level controller, installs the reward handler, and
    // shows the game once the profile is ready (without a cloud client at
    // once: GameAppear). Once; the sim's `start` calls only this.
    void SceneStart();
    bool Started() const { return m_Started; }
    // SceneStart, with a first screen that offers `offeredLevel` (its
    // level-info popup over the home screen) instead of the flow's own
    // choice when it is above 0 (the desktop game's --level).
    void StartGame(int32_t offeredLevel = 0);
    void GameAppear();
    // The journey between levels (made after the scene): its popups join
    // the canvas and its map becomes the home screen. Null detaches it.
    // Before SceneStart.
    void SetJourney(Journey* journey);
    Journey* GetJourney() const { return m_Journey; }
    // The level map, once a journey is set.
    ProgressMap* progressMap = nullptr;

    void OnLetGo();
    void OnLetGo2();
    void OnSelectLevel(int32_t level);

    // SceneControl.
    bool IsTouchBlocked() const override { return m_BlockTouch.ActiveSelf(); }
    bool CanPause() const override;
    void PlayLevel(const std::vector<BOOSTER_TYPE>& preboosters) override;
    // PlayLevel with a level record in hand (a level file).
    void PlayMap(int32_t level, const MapInfo& map, const std::vector<BOOSTER_TYPE>& preboosters);
    void OnRetry() override;
    void OnHome() override;
    int32_t GetCurrentLife() const override;
    std::string GetTimeToNextAddLife() const override;
    void AddFullLife() override;
    void ShowNoInternet() override;
    void LoadScene(std::string_view name) override;

    // The result popup's controls.
    void OnNextLevel();
    void OnContinueVideo();
    void OnContinueCoins();
    void OnContinueComplete(int32_t moves);
    // The leave-level confirmation: home (m_HomeType 0) or restart (1).
    void OnConfirmLeave(bool restart);
    void OnRestartWithBooster(BOOSTER_TYPE booster);
    // The rating prompt: 5 stars, fewer, or closed.
    void OnRate(int32_t stars);
    // The chain's timed let-go: touches blocked for `delay` seconds, then
    // the rating prompt when due, else the next level's offer.
    void OnLetGoDelay(double delay);

    // Sets up the buy popup for booster `type` and shows it.
    void ShowBuyBoost(BOOSTER_TYPE type);

    // The rewards of rewarded videos that the scene pays.
    void OnReward(RewardVideoType type);
    // Hands the rewards of the installed advertising provider to OnReward
    // (again after the provider changed).
    void InstallRewardHandler();

    Screen GetScreen() const { return m_Screen; }
    // What the player is looking at: "level" while a level is on screen,
    // else "map".
    const char* CurrentScreen() const;
    // Nothing started by the player's last action still runs: no popup
    // animates, no banner, blocker or count-up is up, no timed step of the
    // scene is pending. The sim waits for this (and the level's own rule).
    bool WaitsForInput() const;
    // The win or lose banner now on screen, or empty.
    const std::string& BannerText() const { return m_BannerText; }
    const MapInfo* CurrentMapInfo() const { return m_CurrentMapInfo ? &*m_CurrentMapInfo : nullptr; }
    GAME_MODE CurrentMode() const { return m_CurrentMode; }
    int32_t PlayingLevel() const;
    // The targets panel's stars and score of the level just ended.
    int32_t ResultStars() const;
    int32_t ResultScore() const;
    const PopupResult& Result() const { return *m_PopupResult; }
    const PopupLevelInfo& LevelInfo() const { return *m_PopupLevelInfo; }
    PopupIngame& Ingame() { return *m_PopupIngame; }
    const PopupIngame& Ingame() const { return *m_PopupIngame; }
    const PopupBuyBoost& BuyBoost() const { return *m_PopupBuyBoost; }
    GameManager& Manager() { return m_Manager; }
    const GameManager& Manager() const { return m_Manager; }
    LevelController& Controller() { return m_Controller; }
    const LevelController& Controller() const { return m_Controller; }

    // The "End" check of the canvas; the game's time stands while the
    // pause or the leave-level confirmation is open.
    void Update(float deltaTime) override;
    // Opens and closes the journey's popups as their models ask, after the
    // frame's sequences have run.
    void LateUpdate(float deltaTime) override;

    // The mode of a level before its board is built: the last recognised
    // target key decides, DINO when there is none.
    static GAME_MODE ModeOf(const MapInfo& map);
    // The page of the mode tutorial after the pre-play popup of `level`, or -1.
    static int32_t TutorialPage(int32_t level);

    const LevelLibrary* m_Library = nullptr;
    bool isAppear = false;
    // The full-screen touch blocker of the timed transitions.
    // Pays the double chest when its video's reward arrives.
    std::function<void()> m_OnDoubleChest;
    Node m_BlockTouch;
    UIControl* m_NoInternet = nullptr;
    // Shown from the launch until the game appears.
    UIControl* m_PanelLoading = nullptr;
    // The win and lose banners (m_AnimWin, m_AnimLose), one control.
    UIControl* m_Banner = nullptr;

private:
    void Offer(int32_t level);
    void ShowResultPopup(bool isWin);
    void ShowBanner(bool isWin);
    void ShowMap();
    void RefreshTimeScale();
    // The rating prompt when due, else the next level's offer.
    void RateOrLetGo();
    // Opens or closes the journey's popups as their models want them.
    void SyncJourneyPopups();
    bool JourneyBusy() const;
    bool CanSelectOnMap() const;
    void ShowInterstitialDelayed();
    Sequence coShowNoInternet();
    Sequence coRetry();
    Sequence coLetGoDelay(double delay);
    Sequence coBanner();
    Sequence coInterstitial();

    GameManager& m_Manager;
    Board& m_Board;
    LevelController& m_Controller;
    UIOrder& m_Order;
    PopupLevelInfo* m_PopupLevelInfo = nullptr;
    PopupResult* m_PopupResult = nullptr;
    PopupLoseLife* m_PopupLoseLife = nullptr;
    PopupIngame* m_PopupIngame = nullptr;
    PopupBuyBoost* m_PopupBuyBoost = nullptr;
    UIControl* m_PreplayText = nullptr;
    UIControl* m_TutorialText = nullptr;
    UIControl* m_TutorialIcon = nullptr;

    Journey* m_Journey = nullptr;
    // The journey's popups and whether their models want them open.
    struct JourneyPopup {
        UIPopup* popup;
        std::function<bool()> wanted;
    };
    std::vector<JourneyPopup> m_JourneyPopups;

    std::optional<MapInfo> m_CurrentMapInfo;
    GAME_MODE m_CurrentMode = GAME_MODE::DINO;
    Screen m_Screen = Screen::Loading;
    bool m_Started = false;
    int32_t m_OfferOnAppear = 0;
    std::string m_BannerText;

    static inline PlayScene* s_Instance = nullptr;
};

}  // namespace hexpop
