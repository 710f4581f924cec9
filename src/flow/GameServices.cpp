/*
 * Swaps a whole set of global hooks in when the scope begins and back out when it ends. Install is
 * its own inverse: it leaves the replaced values in the struct it was given, so the constructor
 * keeps that struct and the destructor passes it in again.
 */
#include "flow/GameServices.h"

#include <utility>

#include "core/EventManager.h"
#include "core/GlobalConfig.h"
#include "objects/BoardObject.h"
#include "online/Analytics.h"
#include "platform/GameEvents.h"
#include "platform/SimplePool.h"
#include "platform/SoundPlayer.h"
#include "progress/QuestProgress.h"
#include "shooting/PlayerBubble.h"

namespace hexpop {
namespace {

// Puts `hook` in place of the installed one and leaves that one in `hook`.
template <class T>
void Exchange(T*& hook, T* (*installed)(), void (*install)(T*)) {
    // If A is installed and `hook` is B, B ends up installed and `hook` holds A; a second call
    // turns this round.
    T* previous = installed();
    install(hook);
    hook = previous;
}

}  // namespace

GameServices::GameServices() : GameServices(Hooks{}) {}

GameServices::GameServices(Hooks hooks) {
    // The gaps are filled before Install, with pointers to this object's own members, so the
    // object must stay in place while they are installed.
    if (!hooks.random) hooks.random = &m_Random;
    if (!hooks.ui) hooks.ui = &m_UIManager;
    if (!hooks.ads) hooks.ads = &m_OfflineAds;
    Install(hooks);
    m_Previous = std::move(hooks);
    StartClean();
}

GameServices::~GameServices() {
    // Pooled nodes die while the hooks they may report to are still in.
    StartClean();
    // Done in the body, while the members that may be installed still exist. It also undoes hooks
    // replaced later through the setters, since those leave m_Previous alone.
    Install(m_Previous);
}

void GameServices::SetSoundPlayer(SoundPlayer* sounds) { SoundPlayer::SetInstance(sounds); }

void GameServices::SetGameEvents(GameEvents* events) { GameEvents::SetCurrent(events); }

// Null brings back the scope's offline provider, so the hook is not left empty.
void GameServices::SetAds(AdmobController* ads) { AdmobController::SetInstance(ads ? ads : &m_OfflineAds); }

void GameServices::StartClean() {
    SimplePool::Reset();
    BoardObject::ResetLeavingCount();
    PlayerBubble::ResetFlyingCount();
}

// Installs `hooks` and leaves the ones they replace in `hooks`.
void GameServices::Install(Hooks& hooks) {
    Exchange(hooks.random, &Random::Installed, &Random::SetCurrent);
    Exchange(hooks.events, &EventManager::Current, &EventManager::SetCurrent);
    Exchange(hooks.gameEvents, &GameEvents::Current, &GameEvents::SetCurrent);
    Exchange(hooks.quests, &QuestProgress::Current, &QuestProgress::SetCurrent);
    Exchange(hooks.sounds, &SoundPlayer::Instance, &SoundPlayer::SetInstance);
    Exchange(hooks.ui, &UIManager::Instance, &UIManager::SetInstance);
    Exchange(hooks.ads, &AdmobController::Instance, &AdmobController::SetInstance);
    Exchange(hooks.analytics, &Analytics::Queue, &Analytics::SetQueue);
    hooks.logSink = DebugLog::SetSink(std::move(hooks.logSink));
    std::swap(hooks.debugMode, GlobalConfig::isDebugMode);
    std::swap(hooks.levelEditor, GlobalConfig::isLevelEditor);
}

}  // namespace hexpop
