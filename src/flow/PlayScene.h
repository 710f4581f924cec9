// The scene controller: the game's popup canvas (every screen is a popup on
// it) and the SceneControl the shell's buttons reach. Today it carries what
// the shell needs around a level: scene start (popups collected, the
// canvas made current, the reward handler installed), the first screen (the
// menu bar), starting the offered level through the level controller,
// leaving it (home, retry), the lives refill, the pause rule (no result
// pending, opening scroll done), the touch blocker and the two-second
// no-internet banner. The level flow builds on it: the level-info offer,
// the result and the after-level chain come here.
//
// Instance() is the live play scene, or null. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Sequence.h"
#include "ui/AdmobController.h"
#include "ui/SceneControl.h"
#include "ui/UICanvas.h"
#include "ui/UIControl.h"

namespace hexpop {

class Board;
class GameManager;
class LevelController;
class LevelLibrary;
struct MapInfo;

class PlayScene : public UICanvas, public SceneControl {
public:
    static constexpr double NO_INTERNET_SECONDS = 2.0;
    static constexpr double RETRY_BLOCK_SECONDS = 0.5;
    static constexpr const char* NO_INTERNET_TEXT = "No internet connection";

    PlayScene(Scene& scene, GameManager& manager, Board& board, LevelController& controller);
    ~PlayScene() override;

    static PlayScene* Instance() { return s_Instance; }

    // Scene start: becomes the popup manager's canvas, takes the level's
    // popups from the level controller, installs the reward handler, and
    // shows the game once the profile is ready (without a cloud client at
    // once: GameAppear). Once; the sim's `start` and the desktop game call
    // only this.
    void SceneStart();
    // The first screen after start-up: today the menu bar. Once.
    void GameAppear();
    bool Started() const { return m_Started; }
    bool isAppear = false;

    // What the player is looking at: "level" while a level is on screen,
    // else "map".
    const char* CurrentScreen() const;
    // Nothing started by the player's last action still runs: no popup
    // animates, no banner or blocker is up, no timed step of the scene is
    // pending. The sim waits for this (and the level's own rule).
    bool WaitsForInput() const;

    bool IsTouchBlocked() const override;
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

    // The rewards of rewarded videos that the scene pays.
    void OnReward(RewardVideoType type);
    // Hands the rewards of the installed advertising provider to OnReward
    // (again after the provider changed).
    void InstallRewardHandler();

    const LevelLibrary* m_Library = nullptr;
    // Pays the double chest when its video's reward arrives.
    std::function<void()> m_OnDoubleChest;
    Node m_BlockTouch;
    UIControl* m_NoInternet = nullptr;

private:
    Sequence coShowNoInternet();
    Sequence coRetry();

    GameManager& m_Manager;
    Board& m_Board;
    LevelController& m_Controller;
    bool m_Started = false;

    static inline PlayScene* s_Instance = nullptr;
};

}  // namespace hexpop
