/*
 * Covers the game manager outside the flights: pool names, the booster catalogue, the single live
 * instance, the order of work in Start, and the stock of boosters and lives. Start opens the level
 * bundle, loads the lives, fills the pools and reads the profile last, and it gives up at the
 * first step if there is no bundle. The order is checked through one log shared by a recording
 * settings store and by prefabs that record each clone. Other tests use the common flow fixture
 * and check that changes reach the store and the listeners.
 */
#include "flow/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "flow/BoosterCatalogue.h"
#include "flow/GameServices.h"
#include "progress/KeyString.h"

namespace hexpop {
namespace {

using test::FlowTest;
using test::MemoryLevelBundle;

// The prefix keeps the shooter's pool for a kind apart from the board's pool for the same kind, as
// both use the same enum value. A value with no name falls back to its number, so 99 still gives a
// usable name.
TEST(GameManagerPoolNames, AreTheEnumValueNames) {
    struct Case {
        std::string actual;
        std::string expected;
    };
    const Case cases[] = {
        {GameManager::GetPoolNameById(OBJECT_ID::BUBBLE), "BUBBLE"},
        {GameManager::GetPoolNameById(OBJECT_ID::DINO_ROTATE), "DINO_ROTATE"},
        {GameManager::GetPoolNameById(OBJECT_ID::BUBBLE_PLANE), "BUBBLE_PLANE"},
        {GameManager::GetPoolNameByEffect(EFFECT_ID::EXPLOSIVE), "EXPLOSIVE"},
        {GameManager::GetPoolNameByEffect(EFFECT_ID::FLYER_COIN), "FLYER_COIN"},
        {GameManager::GetPoolNameByEffect(EFFECT_ID::ENERGY_DOT_2), "ENERGY_DOT_2"},
        {GameManager::GetPlayerBubbePoolNameById(OBJECT_ID::BUBBLE), "PlayerBubbleBUBBLE"},
        {GameManager::GetPlayerBubbePoolNameById(OBJECT_ID::BOMB_FIVE), "PlayerBubbleBOMB_FIVE"},
        {GameManager::GetPoolNameById(static_cast<OBJECT_ID>(99)), "99"},
        {GameManager::GetPlayerBubbePoolNameById(static_cast<OBJECT_ID>(99)), "PlayerBubble99"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// Ids 0 to 6 are the known boosters. Anything outside, below zero included, gives empty texts and
// the price of 100 instead of failing. That price is also a real one, for ids 4 and 5, so it does
// not show by itself that an id is unknown.
TEST(BoosterCatalogueTest, NamesDescriptionsAndPrices) {
    struct Case {
        int32_t id;
        const char* name;
        const char* desc;
        int32_t price;
    };
    const Case cases[] = {
        {0, "Triple Swap", "Start the level with a\nTriple Swap", 70},
        {1, "Paper Plane", "Start the level with a\nPaper Plane", 70},
        {2, "Fire Bubble", "Blast all the bubbles same impacted color!", 120},
        {3, "Lightning Bubble", "Blast a row of bubbles!", 140},
        {4, "Nuclear", "Nuclear......", 100},
        {5, "Bomb", "Blasts everything around it in\n radius of 3!", 100},
        {6, "5 Bubbles", "Start the level with a\n+5 Bubbles", 80},
        {7, "", "", 100},
        {-1, "", "", 100},
        {1000, "", "", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GameManager::GetBoosterName(c.id), c.name);
        EXPECT_EQ(GameManager::GetBoosterDesc(c.id), c.desc);
        EXPECT_EQ(GameManager::GetBoosterPrice(c.id), c.price);
    }
    EXPECT_EQ(BoosterCatalogue::GetPrice(BOOSTER_TYPE::NONE), 100);
    EXPECT_EQ(BoosterCatalogue::GetName(BOOSTER_TYPE::BOOST4), "Bomb");
}

TEST(GameManagerInstance, IsTheLiveOneAndNullOtherwise) {
    MemorySettingsStore store;
    ManualWallClock clock;
    EventManager events;
    Scene scene;
    EXPECT_EQ(GameManager::Instance(), nullptr);
    {
        // Built as a local and not through the scene, so that its life ends with the inner braces
        // and the test can see the instance pointer cleared.
        GameManager gm(scene, store, clock, events);
        EXPECT_EQ(GameManager::Instance(), &gm);
    }
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

class GameManagerTest : public FlowTest {};

TEST_F(GameManagerTest, BubbleColoursAndBoosterSpritesHaveOneEntryEach) {
    ASSERT_EQ(gm.m_BubbleColors.size(), 7u);
    // Putting the sprites into a set drops repeats, so a size of 7 proves that they all differ.
    // The colours are compared pair by pair below, which needs no ordering of the colour type.
    EXPECT_EQ(std::set<std::string>(gm.m_BoosterSprites.begin(), gm.m_BoosterSprites.end()).size(), 7u);
    for (std::size_t i = 0; i < gm.m_BubbleColors.size(); ++i)
        for (std::size_t j = i + 1; j < gm.m_BubbleColors.size(); ++j)
            EXPECT_NE(gm.m_BubbleColors[i], gm.m_BubbleColors[j]) << i << " " << j;
    EXPECT_TRUE(gm.m_GameModeLevels.empty());
    EXPECT_EQ(gm.GetBoosterSprite(3), gm.m_BoosterSprites[3]);
    // An id just past the end and one below zero both give an empty sprite name, not an
    // out-of-range access.
    EXPECT_EQ(gm.GetBoosterSprite(7), "");
    EXPECT_EQ(gm.GetBoosterSprite(-1), "");
}

TEST_F(GameManagerTest, GetMapReadsTheBundle) {
    gm.Start();
    EXPECT_EQ(gm.GetMap("level_0"), "{}");
    EXPECT_EQ(gm.GetMap("level_1"), std::nullopt);
}

// Records the settings reads of the life counter and the profile, and the
// clones the pools make, in one log.
class LoggingStore final : public SettingsStore {
public:
    // Only reads of numbers and strings are logged; writes, key checks and deletes pass straight
    // through. A test can therefore prepare settings without disturbing the order it wants to
    // check. The log is held by reference and must outlive the store.
    explicit LoggingStore(std::vector<std::string>& log) : m_Log(log) {}
    int32_t GetInt(const std::string& key, int32_t def) override {
        m_Log.push_back("read " + key);
        return m_Inner.GetInt(key, def);
    }
    void SetInt(const std::string& key, int32_t v) override { m_Inner.SetInt(key, v); }
    std::string GetString(const std::string& key, const std::string& def) override {
        m_Log.push_back("read " + key);
        return m_Inner.GetString(key, def);
    }
    void SetString(const std::string& key, const std::string& v) override { m_Inner.SetString(key, v); }
    bool HasKey(const std::string& key) override { return m_Inner.HasKey(key); }
    void DeleteKey(const std::string& key) override { m_Inner.DeleteKey(key); }
    void WriteBatch(const SettingsBatch& batch) override { m_Inner.WriteBatch(batch); }

private:
    std::vector<std::string>& m_Log;
    MemorySettingsStore m_Inner;
};

// Uses a bare scene and not the flow fixture, because the store has to write into the same log as
// the prefabs. The log is declared first, since the store refers to it.
class GameManagerStartTest : public ::testing::Test {
protected:
    // The prefab writes to the log each time the pool builds a clone, so the number and order of
    // clones can be read back afterwards. The name is captured by copy because the factory runs
    // long after this call has returned.
    Prefab Logged(const std::string& name) {
        return Prefab{name,
                      [this, name](Scene& s) {
                          log.push_back("make " + name);
                          return std::make_unique<Node>(s, name);
                      },
                      &scene};
    }
    // Gives the position of the first entry that begins with the prefix. When there is none it
    // gives the size of the log, so callers must rule that value out before they compare
    // positions.
    std::size_t First(const std::string& prefix) const {
        auto it = std::find_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
        return static_cast<std::size_t>(it - log.begin());
    }

    std::vector<std::string> log;
    LoggingStore store{log};
    ManualWallClock clock;
    EventManager events;
    Scene scene;
    GameServices services;
    GameManager& gm = scene.Create<GameManager>(store, clock, events);
};

// The lists are filled so that the log tells them apart: board objects come first, then effects,
// then player bubbles, each in list order and with as many clones as its entry asks for. The
// board's two bubbles and the single shot share an enum value but land in different pools.
TEST_F(GameManagerStartTest, LivesThenPoolsInListOrderThenProfile) {
    gm.m_PoolBoardObjects = {{OBJECT_ID::DINO, 1, Logged("Dino")}, {OBJECT_ID::BUBBLE, 2, Logged("Bubble")}};
    gm.m_PoolEffects = {{EFFECT_ID::EXPLOSIVE, 1, Logged("Explosive")}};
    gm.m_PoolPlayerBubbles = {{OBJECT_ID::BUBBLE, 1, Logged("Shot")}};
    int opened = 0;
    gm.SetBundleOpener([&] {
        ++opened;
        log.push_back("open bundle");
        return std::make_unique<MemoryLevelBundle>();
    });
    gm.Start();
    // The second call must do nothing: a repeat would open the bundle again and add further clones
    // to the list checked below.
    gm.Start();

    EXPECT_EQ(opened, 1);
    std::vector<std::string> makes;
    for (const std::string& l : log)
        if (l.rfind("make ", 0) == 0) makes.push_back(l);
    EXPECT_EQ(makes,
              (std::vector<std::string>{"make Dino", "make Bubble", "make Bubble", "make Explosive", "make Shot"}));
    const std::size_t bundle = First("open bundle");
    const std::size_t lives = First(std::string("read ") + KeyString::KEY_LIFE_REFILL);
    const std::size_t pools = First("make ");
    const std::size_t profile = First(std::string("read ") + KeyString::KEY_CURRENT_LEVEL);
    // A missing profile read would give the log size and pass the later comparisons, so it is
    // ruled out first. The other positions are all held below this one, which shows that they were
    // found too.
    ASSERT_LT(profile, log.size());
    EXPECT_LT(bundle, lives);
    EXPECT_LT(lives, pools);
    EXPECT_LT(First("make Shot"), profile);
    EXPECT_EQ(SimplePool::GetInactiveCount("DINO"), 1);
    EXPECT_EQ(SimplePool::GetInactiveCount("BUBBLE"), 2);
    EXPECT_EQ(SimplePool::GetInactiveCount("EXPLOSIVE"), 1);
    EXPECT_EQ(SimplePool::GetInactiveCount("PlayerBubbleBUBBLE"), 1);
}

// Without a bundle Start must leave everything untouched. The stored 77 gold and 2 lives differ
// from the values of a manager that has loaded nothing, so any loading would show.
TEST_F(GameManagerStartTest, MissingBundleLogsAndStopsBeforeEverythingElse) {
    GlobalConfig::isDebugMode = true;
    std::vector<std::string> errors;
    DebugLog::SetSink([&](DebugLog::Level level, std::string_view text) {
        if (level == DebugLog::Level::Error) errors.emplace_back(text);
    });
    store.SetInt(KeyString::KEY_GOLD, 77);
    store.SetInt(KeyString::KEY_LIFE_REFILL, 2);
    gm.m_PoolBoardObjects = {{OBJECT_ID::BUBBLE, 2, Logged("Bubble")}};
    gm.m_PoolEffects = {{EFFECT_ID::FLYER_COIN, 2, Logged("Coin")}};
    // An opener that returns an empty pointer stands for a bundle that could not be opened.
    gm.SetBundleOpener([] { return std::unique_ptr<LevelBundle>(); });
    gm.Start();

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("level bundle"), std::string::npos);
    EXPECT_NE(errors[0].find("failed to load"), std::string::npos);
    EXPECT_EQ(gm.bundle, nullptr);
    EXPECT_FALSE(SimplePool::HasPool("BUBBLE"));
    EXPECT_FALSE(SimplePool::HasPool("FLYER_COIN"));
    EXPECT_EQ(gm.m_PlayerInfo.m_Gold, 0);
    EXPECT_EQ(gm.GetCurrentLife(), GlobalConfig::MAX_LIFE);
    // The log size means no entry was found: neither the lives nor the profile were read. The two
    // settings written above are not logged, so they cannot blur this.
    EXPECT_EQ(First("read "), log.size());
    EXPECT_EQ(gm.GetMap("level_0"), std::nullopt);
}

// The stock goes 3, 2, -3 and finally 1, and the listener is called once for each of the counted
// changes. Listeners are told even when the stock drops below zero.
TEST_F(GameManagerTest, BoosterStockChangesAreStoredAndAnnounced) {
    gm.Start();
    int resets = 0;
    events.StartListening(EventManager::RESET_BOOSTER_BUTTON, [&] { ++resets; });
    const int32_t boost = ToInt(BOOSTER_TYPE::BOOST2);

    gm.AddBooster(boost, 3);
    EXPECT_EQ(gm.m_PlayerInfo.GetBoostAmount(boost), 3);
    EXPECT_EQ(resets, 1);
    gm.ConsumeBooster(boost, 1);
    EXPECT_EQ(gm.m_PlayerInfo.GetBoostAmount(boost), 2);
    EXPECT_EQ(resets, 2);
    // Stock is not checked against zero: callers consume only what is held.
    gm.ConsumeBooster(boost, 5);
    EXPECT_EQ(gm.m_PlayerInfo.GetBoostAmount(boost), -3);
    EXPECT_EQ(resets, 3);
    gm.AddBooster(boost, 4);

    // A second profile over the same store sees only what was saved, so finding 1 here shows that
    // the changes were written and not just kept in memory. The other booster stays at 0, so the
    // amounts do not run into each other.
    PlayerInfo reloaded(store);
    reloaded.Load();
    EXPECT_EQ(reloaded.GetBoostAmount(boost), 1);
    EXPECT_EQ(reloaded.GetBoostAmount(BOOSTER_TYPE::BOOST1), 0);
}

TEST_F(GameManagerTest, LifeOperations) {
    struct Case {
        int32_t stored;
        int32_t afterToFull;
    };
    for (const Case c : {Case{3, 5}, Case{0, 5}, Case{5, 5}}) {
        SCOPED_TRACE(c.stored);
        // Written to the store and loaded directly, which sets the starting count without running
        // Start. The row that begins with 5 shows that filling up a full count adds nothing.
        store.SetInt(KeyString::KEY_LIFE_REFILL, c.stored);
        gm.m_LifeRefillCounter.Load();
        EXPECT_EQ(gm.GetCurrentLife(), c.stored);
        gm.AddLifeToFull();
        EXPECT_EQ(gm.GetCurrentLife(), c.afterToFull);
        EXPECT_EQ(gm.GetTimeToNextAddLife(), "FULL");
    }
}

// Lives come back by the wall clock, but the manager notices only during a frame, so every clock
// change is followed by one. A life takes 900 seconds, shown as 15:00.
TEST_F(GameManagerTest, SpentLifeComesBackThroughTheFrameUpdate) {
    gm.Start();
    ASSERT_EQ(gm.GetCurrentLife(), 5);
    gm.ConsumeLife();
    gm.ConsumeLife();
    EXPECT_EQ(gm.GetCurrentLife(), 3);
    RunFrames(1);
    EXPECT_EQ(gm.GetTimeToNextAddLife(), "15:00");
    // A life added by hand does not restart the countdown: 899 seconds later one second is still
    // left, and the next second brings the count to 5.
    gm.AddLife();
    EXPECT_EQ(gm.GetCurrentLife(), 4);

    clock.Advance(std::chrono::seconds(899));
    RunFrames(1);
    EXPECT_EQ(gm.GetCurrentLife(), 4);
    EXPECT_EQ(gm.GetTimeToNextAddLife(), "00:01");
    clock.Advance(std::chrono::seconds(1));
    RunFrames(1);
    EXPECT_EQ(gm.GetCurrentLife(), 5);
    EXPECT_EQ(gm.GetTimeToNextAddLife(), "FULL");
}

}  // namespace
}  // namespace hexpop
