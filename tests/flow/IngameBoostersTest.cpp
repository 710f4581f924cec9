#include "flow/IngameBoosters.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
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

namespace hexpop {
namespace {

using B = BOOSTER_TYPE;

MapInfo SmallLevel() {
    MapInfo map;
    map.steps_num = 20;
    map.target_scores = std::vector<int32_t>{100, 200, 300};
    map.target_bubbles = TargetCounts{{"type_1", 1}};
    for (int32_t column = 0; column < 10; ++column) map.bubbles.push_back({column % 3, column, 1});
    map.bubbles.push_back({136, 10, 1});
    return map;
}

class IngameBoostersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::Current().Seed(3);
        test::AddSmallDefaultPools(manager, scene, 8);
        game = std::make_unique<GameScene>(scene, manager, GameScene::Options{});
        game->boosters->onBuyRequest = [this](B type) { buyRequests.push_back(type); };
    }

    void Start(int32_t level) {
        game->controller->StartLevel(level, map, {});
        ASSERT_TRUE(backend.RunUntil([&] { return game->controller->IsPlaying(); }, 10.0));
        loadedColor = Loaded()->m_Color;
    }

    IngameBoosters::Tap Tap(B type) {
        const IngameBoosters::Tap tap = game->boosters->OnClick(type);
        backend.RunUntil([&] { return !game->boosters->IsEquipping(); }, 5.0);
        return tap;
    }

    const PlayerBubble* Loaded() const { return game->gun->playerBubble; }
    OBJECT_ID LoadedKind() const { return Loaded() ? Loaded()->m_Id : OBJECT_ID::NONE; }
    int32_t Stock(B type) const { return manager.m_PlayerInfo.GetBoostAmount(type); }
    void SetStock(B type, int32_t n) { manager.m_PlayerInfo.SetBoostAmount(type, n); }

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
};

TEST_F(IngameBoostersTest, FreeAtItsIntroductionLevelAsOftenAsWanted) {
    SetStock(B::BOOST1, 3);
    Start(5);
    EXPECT_EQ(game->boosters->Marks(B::BOOST1), (BoosterMarks{.unlimited = true}));
    for (int round = 0; round < 3; ++round) {
        Tap(B::BOOST1);
        EXPECT_EQ(LoadedKind(), OBJECT_ID::METEOR);
        Tap(B::BOOST1);
        EXPECT_EQ(LoadedKind(), OBJECT_ID::BUBBLE);
        EXPECT_EQ(Loaded()->m_Color, loadedColor);
    }
    EXPECT_EQ(Stock(B::BOOST1), 3);
}

TEST_F(IngameBoostersTest, ASwitchGivesTheFirstBoosterBack) {
    SetStock(B::BOOST1, 2);
    SetStock(B::BOOST2, 2);
    Start(20);
    Tap(B::BOOST1);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::METEOR);
    EXPECT_EQ(Stock(B::BOOST1), 1);
    Tap(B::BOOST2);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::LIGHTING);
    EXPECT_EQ(Stock(B::BOOST1), 2);
    EXPECT_EQ(Stock(B::BOOST2), 1);
    Tap(B::BOOST2);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::BUBBLE);
    EXPECT_EQ(Loaded()->m_Color, loadedColor) << "the ordinary bubble comes back in its colour";
    EXPECT_EQ(Stock(B::BOOST2), 2) << "loading and unloading leaves the stock as it was";
}

TEST_F(IngameBoostersTest, AChargedBombCostsNothingAndGoesBackIntoItsCharge) {
    Start(20);
    PowerBooster& bomb = game->powerBooster2;
    for (int shot = 0; shot < 6; ++shot) bomb.AddProgress(1.0f / 6);
    ASSERT_TRUE(bomb.m_IsPowered);
    EXPECT_TRUE(game->boosters->Marks(B::BOOST4).fullPower);
    Tap(B::BOOST4);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::BOMB_FIVE);
    Tap(B::BOOST4);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::BUBBLE);
    EXPECT_EQ(Stock(B::BOOST4), 0);
    EXPECT_TRUE(bomb.m_IsPowered);
    EXPECT_EQ(bomb.m_Progress, 1);
}

TEST_F(IngameBoostersTest, TapsThatLoadNothing) {
    struct Case {
        const char* name;
        int32_t level;
        B type;
        IngameBoosters::Tap tap;
        std::vector<B> buy;
    };
    const Case cases[] = {
        {"locked below its level", 4, B::BOOST1, IngameBoosters::Tap::Nothing, {}},
        {"empty stock opens the buy popup", 20, B::BOOST2, IngameBoosters::Tap::BuyPopup, {B::BOOST2}},
        {"an uncharged empty bomb too", 20, B::BOOST4, IngameBoosters::Tap::BuyPopup, {B::BOOST4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buyRequests.clear();
        Start(c.level);
        EXPECT_EQ(Tap(c.type), c.tap);
        EXPECT_EQ(LoadedKind(), OBJECT_ID::BUBBLE);
        EXPECT_EQ(buyRequests, c.buy);
    }
}

TEST_F(IngameBoostersTest, ATapDuringALoadIsIgnored) {
    SetStock(B::BOOST1, 2);
    Start(20);
    EXPECT_EQ(game->boosters->OnClick(B::BOOST1), IngameBoosters::Tap::Equip);
    EXPECT_EQ(game->boosters->OnClick(B::BOOST1), IngameBoosters::Tap::Busy);
    backend.RunFor(1.0);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::METEOR);
    EXPECT_EQ(Stock(B::BOOST1), 1);
}

TEST_F(IngameBoostersTest, TheIntroductionPanelNamesTheBoosterAndHidesOnALoad) {
    Start(10);
    EXPECT_TRUE(game->boosters->m_TutorialIngame);
    EXPECT_EQ(game->boosters->m_TutorialIngameMask, B::BOOST2);
    EXPECT_EQ(game->boosters->m_TutorialIngameText,
              "You just unlocked the Lightning Bubble\nIt's FREE at this level, enjoy!");
    Tap(B::BOOST2);
    EXPECT_FALSE(game->boosters->m_TutorialIngame);
    Start(11);
    EXPECT_FALSE(game->boosters->m_TutorialIngame);
}

TEST_F(IngameBoostersTest, GivenShotsReplaceTheLoadedBubbleAfterAWhile) {
    Start(16);
    game->boosters->RandomIngameBooster();
    backend.RunFor(0.7);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::BUBBLE);
    backend.RunFor(0.2);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::BOMB_FIVE) << "level 16 always gives the Bomb";
    Tap(B::BOOST4);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::BUBBLE);
    EXPECT_EQ(Loaded()->m_Color, loadedColor);
    EXPECT_EQ(Stock(B::BOOST4), 0) << "a given shot puts nothing into the stock";
}

}  // namespace
}  // namespace hexpop
