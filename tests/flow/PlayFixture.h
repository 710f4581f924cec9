// A fixture with the shipped play scene on the headless backend, a small
// level and helpers to start it, tap in-game boosters and read the stock.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "core/EventManager.h"
#include "core/Random.h"
#include "flow/GameScene.h"
#include "flow/GameServices.h"
#include "platform/MemorySettingsStore.h"
#include "platform/WallClock.h"
#include "platform/headless/HeadlessBackend.h"
#include "shooting/PlayerBubble.h"
#include "support/RecordingEvents.h"
#include "support/SmallPools.h"

namespace hexpop::test {

using B = BOOSTER_TYPE;

// Row 1 of bubbles in three colours, one dino.
inline MapInfo SmallLevel() {
    MapInfo map;
    map.steps_num = 20;
    map.target_scores = std::vector<int32_t>{100, 200, 300};
    map.target_bubbles = TargetCounts{{"type_1", 1}};
    // Colours run 0, 1, 2 and repeat, so no two neighbours in the row match and the level starts
    // without a ready group. The dino takes column 10, after the ten bubbles.
    for (int32_t column = 0; column < 10; ++column) map.bubbles.push_back({column % 3, column, 1});
    map.bubbles.push_back({136, 10, 1});
    return map;
}

class PlayFixture : public ::testing::Test {
protected:
    static constexpr int32_t POOL_SIZE = 8;

    void SetUp() override {
        // Seeding comes before the scene is built, so scene and level draw from a known sequence.
        // A derived fixture that wants another seed sets m_Seed in its constructor; after SetUp it
        // has no effect.
        Random::Current().Seed(m_Seed);
        test::AddSmallDefaultPools(manager, scene, POOL_SIZE);
        game = std::make_unique<GameScene>(scene, manager, GameScene::Options{});
        // Requests to buy are only noted, so a test can see that a tap asked for one.
        game->boosters->onBuyRequest = [this](B type) { buyRequests.push_back(type); };
    }

    void Start(int32_t level, const std::vector<B>& preboosters = {}) {
        game->controller->StartLevel(level, map, preboosters);
        ASSERT_TRUE(backend.RunUntil([&] { return game->controller->IsPlaying(); }, 10.0));
        // Kept from the start of play, so a test can compare the bubble's colour after a booster
        // has changed it.
        loadedColor = Loaded()->m_Color;
    }

    IngameBoosters::Tap Tap(B type) {
        // The answer is taken at the tap itself; frames then run until equipping ends, for at most
        // 5 seconds, so the caller sees the finished state.
        const IngameBoosters::Tap tap = game->boosters->OnClick(type);
        backend.RunUntil([&] { return !game->boosters->IsEquipping(); }, 5.0);
        return tap;
    }

    const PlayerBubble* Loaded() const { return game->gun->playerBubble; }
    OBJECT_ID LoadedKind() const { return Loaded() ? Loaded()->m_Id : OBJECT_ID::NONE; }
    int32_t Stock(B type) const { return manager.m_PlayerInfo.GetBoostAmount(type); }
    void SetStock(B type, int32_t n) { manager.m_PlayerInfo.SetBoostAmount(type, n); }

    // The order of these members matters: the scene belongs to the backend, and the manager is
    // built on the scene, store, clock and event bus. `game` comes after all of them and is
    // therefore destroyed before them.
    HeadlessBackend backend;
    Scene& scene = backend.GetScene();
    MemorySettingsStore store;
    ManualWallClock clock{WallTime{std::chrono::hours(24 * 365 * 50)}};
    EventManager eventBus;
    test::RecordingEvents events;
    GameServices services{{.events = &eventBus, .gameEvents = &events, .sounds = &backend}};
    GameManager manager{scene, store, clock, eventBus};
    std::unique_ptr<GameScene> game;
    MapInfo map = SmallLevel();
    OBJECT_COLOR loadedColor = OBJECT_COLOR::NONE;
    std::vector<B> buyRequests;
    // The random source's seed for the scene and its level.
    uint64_t m_Seed = 3;
};

}  // namespace hexpop::test
