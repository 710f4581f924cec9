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
// The level itself is played by the board through the level controller,
// which sends its popups to this canvas. The map, the daily gift, quests
// and chests hang from the seams marked below until they arrive. Main
// thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/Sequence.h"
#include "level/MapInfo.h"
#include "online/CloudProfile.h"
#include "ui/SceneControl.h"
#include "ui/UICanvas.h"

namespace hexpop {

class Board;
class GameManager;
class LevelController;
class LevelLibrary;
class PopupLevelInfo;
class PopupLoseLife;
class PopupResult;
class UIOrder;

class PlayScene : public UICanvas, public SceneControl {
public:
    enum class Screen { Loading, Map, Level };

    static constexpr double BANNER_SECONDS = 1.66;
    static constexpr double NO_INTERNET_SECONDS = 2.0;
    static constexpr int32_t VIDEO_CONTINUE_MOVES = 3;
    static constexpr int32_t COIN_CONTINUE_MOVES = 8;
    static constexpr int32_t CLOUD_SAVE_EVERY = 20;
    static constexpr int32_t RATE_EVERY = 25;
    static constexpr double RETRY_BLOCK_SECONDS = 0.5;
    static constexpr const char* APP_OPEN_EVENT = "app_open";

    PlayScene(Scene& scene, GameManager& manager, Board& board, LevelController& controller, UIOrder& order);

    // Builds the popups and collects them (Init). Once, before the first
    // frame. A bare level (the sim's load) never goes further.
    void Build();
    void SetLibrary(const LevelLibrary* library) { m_Library = library; }
    // The cloud seam; null: the scene's own offline one.
    void SetCloud(CloudProfile* cloud) { m_Cloud = cloud ? cloud : &m_OfflineCloud; }
    CloudProfile& Cloud() { return *m_Cloud; }

    // Start-up of the game: the level controller sends its popups here from
    // now on, and the cloud fetch runs; its end (or its fallback timer)
    // shows the game once (GameAppear).
    void StartGame();
    void GameAppear();

    void OnLetGo();
    void OnLetGo2();
    void OnSelectLevel(int32_t level);

    // SceneControl.
    bool IsTouchBlocked() const override { return m_BlockTouch; }
    bool CanPause() const override;
    void PlayLevel(const std::vector<BOOSTER_TYPE>& preboosters) override;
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

    Screen GetScreen() const { return m_Screen; }
    bool IsAppear() const { return isAppear; }
    // A timed step of the flow is running (a transition with the touch
    // blocker, a banner, the result's wait).
    bool IsBusy() const;
    const std::string& BannerText() const { return m_BannerText; }
    bool NoInternetShown() const { return m_NoInternetTime > 0; }
    const MapInfo* CurrentMapInfo() const { return m_CurrentMapInfo ? &*m_CurrentMapInfo : nullptr; }
    GAME_MODE CurrentMode() const { return m_CurrentMode; }
    int32_t PlayingLevel() const;
    // The targets panel's stars and score of the level just ended.
    int32_t ResultStars() const;
    int32_t ResultScore() const;
    GameManager& Manager() { return m_Manager; }
    const GameManager& Manager() const { return m_Manager; }
    LevelController& Controller() { return m_Controller; }
    const LevelController& Controller() const { return m_Controller; }

    void Update(float deltaTime) override;

    // The mode of a level before its board is built: the last recognised
    // target key decides, DINO when there is none.
    static GAME_MODE ModeOf(const MapInfo& map);
    // The page of the mode tutorial after the pre-play popup of `level`, or -1.
    static int32_t TutorialPage(int32_t level);

private:
    void Offer(int32_t level);
    void ShowResultPopup(bool isWin);
    void ShowBanner(bool isWin);
    void ShowMap();
    // The rating prompt when due, else the next level's offer.
    void RateOrLetGo();
    void SaveProfileToCloud(const char* reason);
    void ShowInterstitialDelayed();
    Sequence coRetry();
    Sequence coNextLevel();
    Sequence coNewLevelChain();
    Sequence coReplayChain();
    Sequence coBanner();
    Sequence coInterstitial();

    GameManager& m_Manager;
    Board& m_Board;
    LevelController& m_Controller;
    UIOrder& m_Order;
    const LevelLibrary* m_Library = nullptr;
    OfflineCloudProfile m_OfflineCloud;
    CloudProfile* m_Cloud = &m_OfflineCloud;
    PopupLevelInfo* m_PopupLevelInfo = nullptr;
    PopupResult* m_PopupResult = nullptr;
    PopupLoseLife* m_PopupLoseLife = nullptr;

    std::optional<MapInfo> m_CurrentMapInfo;
    GAME_MODE m_CurrentMode = GAME_MODE::DINO;
    Screen m_Screen = Screen::Loading;
    bool isAppear = false;
    bool m_BlockTouch = false;
    bool m_Chain = false;
    std::string m_BannerText;
    double m_NoInternetTime = 0;
};

}  // namespace hexpop
