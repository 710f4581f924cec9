#include "flow/GameSession.h"

#include <utility>

#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "online/AnalyticsQueue.h"
#include "online/CloudProfile.h"
#include "platform/SimplePool.h"

namespace hexpop {

GameSession::GameSession(Setup setup) {
    auto phase = [&](const char* what) {
        if (setup.onPhase) setup.onPhase(what);
    };
    m_Manager = std::make_unique<GameManager>(setup.scene, setup.store, setup.clock, setup.events);
    m_Cloud = std::make_unique<OfflineCloudProfile>();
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
    m_Library = std::make_unique<LevelLibrary>(m_Manager->bundle, nullptr, std::move(setup.onLevelError));
    if (!Analytics::Queue()) {
        m_Analytics = std::make_unique<AnalyticsQueue>(setup.store);
        Analytics::SetQueue(m_Analytics.get());
    }
    m_Game->playScene->m_Store = &setup.store;
    m_Game->playScene->m_Library = m_Library.get();
}

GameSession::~GameSession() {
    if (m_Analytics && Analytics::Queue() == m_Analytics.get()) Analytics::SetQueue(nullptr);
    SimplePool::Reset();
    m_Library.reset();
    m_Game.reset();
    if (m_Manager) m_Manager->m_PlayerInfo.SetOnlineHooks(nullptr);
    m_Manager.reset();
}

}  // namespace hexpop
