/*
 * Assembles one playable session from the outside services in `setup` and takes it apart again.
 * The manager comes first, then the scene, and the level library and journey are plugged into the
 * scene's play scene last. The destructor first cuts the links between these parts, then frees
 * them with the manager at the end.
 */
#include "flow/GameSession.h"

#include <utility>

#include "flow/AdmobChestAds.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/Journey.h"
#include "online/AnalyticsQueue.h"
#include "online/CloudProfile.h"
#include "platform/SimplePool.h"
#include "progress/ProgressMap.h"

namespace hexpop {

GameSession::GameSession(Setup setup) {
    auto phase = [&](const char* what) {
        if (setup.onPhase) setup.onPhase(what);
    };
    m_Manager = std::make_unique<GameManager>(setup.scene, setup.store, setup.clock, setup.events);
    m_Cloud = std::make_unique<OfflineCloudProfile>();
    // Hooked up before Start, which loads the profile.
    m_Manager->m_PlayerInfo.SetOnlineHooks(m_Cloud.get());
    m_Manager->SetBundle(std::move(setup.bundle));
    // Started before the scene is built: the scene fills the pool lists and
    // preloads them once (a later Start would preload them a second time).
    m_Manager->Start();
    phase("game manager started");
    GameScene::Options sceneOptions;
    sceneOptions.screenWidth = setup.screenWidth;
    sceneOptions.screenHeight = setup.screenHeight;
    m_Game = std::make_unique<GameScene>(setup.scene, *m_Manager, sceneOptions);
    phase("scene built, pools filled");
    // The library gets the manager's bare bundle pointer, null if no bundle was opened, so it has
    // to go before the manager does.
    m_Library = std::make_unique<LevelLibrary>(m_Manager->bundle, nullptr, std::move(setup.onLevelError));
    // A queue installed by the caller is kept. Only a queue made here is remembered in m_Analytics
    // and removed at the end.
    if (!Analytics::Queue()) {
        m_Analytics = std::make_unique<AnalyticsQueue>(setup.store);
        Analytics::SetQueue(m_Analytics.get());
    }
    m_Game->playScene->m_Store = &setup.store;
    m_Game->playScene->m_Library = m_Library.get();
    m_ChestAds = std::make_unique<AdmobChestAds>();
    m_Journey = std::make_unique<Journey>(Journey::Setup{.scene = setup.scene,
                                                         .manager = *m_Manager,
                                                         .store = setup.store,
                                                         .clock = setup.clock,
                                                         .ads = *m_ChestAds,
                                                         .localTime = setup.localTime});
    m_Journey->Map().m_ScreenWidth = setup.screenWidth;
    m_Journey->Map().m_ScreenHeight = setup.screenHeight;
    m_Game->playScene->SetJourney(m_Journey.get());
    // The callback captures a bare pointer to m_ChestAds, so the destructor empties it.
    m_Game->playScene->m_OnDoubleChest = [ads = m_ChestAds.get()] { ads->PayDoubleChest(); };
}

GameSession::~GameSession() {
    if (m_Analytics && Analytics::Queue() == m_Analytics.get()) Analytics::SetQueue(nullptr);
    // The pools are emptied while the scene and manager that their nodes were used with still
    // exist.
    SimplePool::Reset();
    if (m_Game) {
        m_Game->playScene->SetJourney(nullptr);
        m_Game->playScene->m_OnDoubleChest = nullptr;
    }
    m_Journey.reset();
    m_Library.reset();
    // The scene goes before the manager because its destructor still reads and clears the
    // manager's target pointers.
    m_Game.reset();
    if (m_Manager) m_Manager->m_PlayerInfo.SetOnlineHooks(nullptr);
    m_Manager.reset();
}

}  // namespace hexpop
