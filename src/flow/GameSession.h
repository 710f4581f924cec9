// One game on a backend, set up the same way by every program: the game
// manager on the program's settings store, wall clock and event bus, given
// the opened level bundle and started (lives, pools, profile); the play
// scene built for the screen, which fills the pool lists and preloads them
// once; the level library over the bundle; the analytics queue on the
// store; the profile's offline cloud hooks; and the journey between levels
// (map, quests, chests, daily gift) handed to the play scene, its chest
// ads through the installed advertising controller. The desktop game and
// hexpop-sim make one, each with its own backend, store and clock.
//
// A GameServices scope must be in place before and after it. The session
// returns the pooled objects first when it ends, while the scene objects
// they hang under still stand.
#pragma once

#include <functional>
#include <memory>

#include "level/LevelLibrary.h"

namespace hexpop {

class AdmobChestAds;
class AnalyticsQueue;
class Journey;
class OfflineCloudProfile;
class EventManager;
class GameManager;
class GameScene;
class LevelBundle;
class Scene;
class SettingsStore;
class WallClock;

class GameSession {
public:
    struct Setup {
        Scene& scene;
        SettingsStore& store;
        const WallClock& clock;
        EventManager& events;
        std::unique_ptr<LevelBundle> bundle;
        float screenWidth = 1080;
        float screenHeight = 1920;
        // Unreadable level texts and warnings; without one, the debug log.
        LevelLibrary::MessageSink onLevelError{};
        // Told "game manager started" and "scene built, pools filled" as the
        // set-up passes them (start-up timings).
        std::function<void(const char*)> onPhase{};
        // The daily gift counts days in the device's time zone; the sim
        // counts them in UTC.
        bool localTime = true;
    };

    explicit GameSession(Setup setup);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    GameManager& Manager() { return *m_Manager; }
    GameScene& Game() { return *m_Game; }
    // The offline cloud side: what the profile asked to upload.
    OfflineCloudProfile& Cloud() { return *m_Cloud; }
    const LevelLibrary& Library() const { return *m_Library; }
    Journey& GetJourney() { return *m_Journey; }

private:
    std::unique_ptr<GameManager> m_Manager;
    std::unique_ptr<GameScene> m_Game;
    std::unique_ptr<LevelLibrary> m_Library;
    // The analytics events' durable queue on the session's store, installed
    // for Analytics::LogEvent while the session lives (unless the program
    // installed one).
    std::unique_ptr<AnalyticsQueue> m_Analytics;
    // The cloud side of the profile (its online hooks) until an online
    // client exists.
    std::unique_ptr<OfflineCloudProfile> m_Cloud;
    std::unique_ptr<AdmobChestAds> m_ChestAds;
    std::unique_ptr<Journey> m_Journey;
};

}  // namespace hexpop
