// Shared pieces of the flow tests: an in-memory level bundle, a sound player
// that records, and a fixture with a scene, a frame loop and a game manager
// whose flyer pools and targets are set up.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "core/EventManager.h"
#include "flow/FlyerBooster.h"
#include "flow/FlyerCoin.h"
#include "flow/GameManager.h"
#include "flow/GameServices.h"
#include "platform/FrameLoop.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Scene.h"
#include "platform/SimplePool.h"
#include "platform/SoundPlayer.h"
#include "platform/WallClock.h"

namespace hexpop::test {

// Holds level texts by name and stands in for a bundle read from disk. An unknown name gives no
// value, which differs from a level whose text is empty. Names come back in sorted order because
// the map keeps them so.
class MemoryLevelBundle final : public LevelBundle {
public:
    explicit MemoryLevelBundle(std::map<std::string, std::string> texts = {}) : m_Texts(std::move(texts)) {}
    std::optional<std::string> GetText(const std::string& name) const override {
        auto it = m_Texts.find(name);
        if (it == m_Texts.end()) return std::nullopt;
        return it->second;
    }
    std::vector<std::string> Names() const override {
        std::vector<std::string> names;
        for (const auto& [name, text] : m_Texts) names.push_back(name);
        return names;
    }

private:
    std::map<std::string, std::string> m_Texts;
};

// Keeps the sounds in playing order and repeats included, so tests can count them or check for
// silence.
class RecordingSoundPlayer final : public SoundPlayer {
public:
    void PlaySound(SoundName name) override { played.push_back(name); }
    int Count(SoundName name) const {
        int n = 0;
        for (SoundName s : played) n += s == name;
        return n;
    }
    std::vector<SoundName> played;
};

// Member order matters. The services take the address of the sound player, and the manager takes
// the store, clock and events, so those are declared first and are destroyed last. The scene comes
// before the loop, nodes and manager that depend on it.
class FlowTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // A gain sends five coins, so six leaves one spare and a full pool shows that every coin came
    // back.
    static constexpr int kFlyerPoolSize = 6;

    // Prepares the targets and pools but does not start the manager. Tests that need the pools or
    // the saved profile call Start themselves, after any settings they want loaded.
    void SetUp() override {
        sceneObject.SetPosition({1, -2, 0});
        coinBar.SetPosition({-3, 8, 5});
        playButton.SetPosition({2, -6, 0});
        gm.m_SceneObject = &sceneObject;
        gm.m_CoinBar = &coinBar;
        gm.m_PlayButton = &playButton;
        gm.m_PoolEffects = {
            {EFFECT_ID::FLYER_COIN, kFlyerPoolSize, Prefab::Of<FlyerCoin>(scene, "FlyerCoin")},
            {EFFECT_ID::FLYER_BOOSTER, kFlyerPoolSize, Prefab::Of<FlyerBooster>(scene, "FlyerBooster")},
        };
        gm.SetBundle(std::make_unique<MemoryLevelBundle>(std::map<std::string, std::string>{{"level_0", "{}"}}));
    }

    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(kFrame);
    }
    // Runs frames until game time reaches `t` seconds.
    void RunUntil(double t) {
        while (scene.Time().time + 1e-6 < t) loop.RunFrame(kFrame);
    }
    double Now() const { return scene.Time().time; }

    // Flyers of type T that have been placed under the scene object.
    template <class T>
    std::vector<T*> Flyers() {
        // Flyers that have gone back to their pool remain children of the scene object, so
        // inactive ones are returned too and callers check the active flag.
        std::vector<T*> out;
        for (Node* n : sceneObject.Children())
            if (auto* f = dynamic_cast<T*>(n)) out.push_back(f);
        return out;
    }

    MemorySettingsStore store;
    ManualWallClock clock{WallTime{std::chrono::hours(24 * 365 * 50)}};
    EventManager events;
    RecordingSoundPlayer sounds;
    std::vector<std::string> errors;
    Scene scene;
    FrameLoop loop{scene};
    GameServices services{{.sounds = &sounds,
                           .logSink =
                               [this](DebugLog::Level level, std::string_view text) {
                                   // Keeps errors only; messages of other levels are dropped.
                                   if (level == DebugLog::Level::Error) errors.emplace_back(text);
                               },
                           .debugMode = true}};
    Node& sceneObject = scene.Create<Node>("PlayScene");
    Node& coinBar = scene.Create<Node>("CoinBar");
    Node& playButton = scene.Create<Node>("ButtonPlay");
    GameManager& gm = scene.Create<GameManager>(store, clock, events);
};

}  // namespace hexpop::test
