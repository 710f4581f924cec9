// The process-wide hooks of one game session, installed together and
// restored together: the random source, the event bus, the recorder of game
// events, the quest hook, the sound player, the popup manager, the
// advertising controller, the analytics queue, the debug log's sink and the
// two configuration switches. The object pools are emptied and the play
// counters (objects leaving the board, shots in flight) set to zero when
// the scope begins and when it ends, so a second session in the same
// process starts as the first did.
//
// Every program, benchmark and test fixture makes one before anything of
// the game and lets it go after everything else that uses the scene: it
// must outlive what it installs and be outlived by the scene whose nodes
// the pools hold (declare it after the backend, before the game). Board::
// Instance and GameManager::Instance are not installed here: those objects
// register themselves while they live. One scope at a time; main thread
// only.
#pragma once

#include "core/DebugLog.h"
#include "core/Random.h"
#include "ui/OfflineAds.h"
#include "ui/UIManager.h"

namespace hexpop {

class AdmobController;
class AnalyticsQueue;
class EventManager;
class GameEvents;
class QuestProgress;
class SoundPlayer;

class GameServices {
public:
    struct Hooks {
        Random* random = nullptr;  // null: a source of the scope's own, seeded with 1
        EventManager* events = nullptr;
        GameEvents* gameEvents = nullptr;
        QuestProgress* quests = nullptr;
        SoundPlayer* sounds = nullptr;
        UIManager* ui = nullptr;              // null: the scope's own
        AdmobController* ads = nullptr;       // null: the scope's own offline provider
        AnalyticsQueue* analytics = nullptr;  // null: events are only recorded
        DebugLog::Sink logSink{};             // empty: standard error
        bool debugMode = false;               // GlobalConfig::isDebugMode
        bool levelEditor = false;             // GlobalConfig::isLevelEditor
    };

    GameServices();
    explicit GameServices(Hooks hooks);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // Replace one hook while the session runs (the desktop game's sound
    // starts after its first frame; a benchmark silences the recorders).
    void SetSoundPlayer(SoundPlayer* sounds);
    void SetGameEvents(GameEvents* events);
    // The sim's `ads` command switches the provider.
    void SetAds(AdmobController* ads);

private:
    static void StartClean();
    void Install(Hooks& hooks);

    Random m_Random;
    UIManager m_UIManager;
    OfflineAds m_OfflineAds;
    Hooks m_Previous;
};

}  // namespace hexpop
