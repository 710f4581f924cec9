/*
 * Spawns pooled effects, lets scene time pass in whole frames and checks when they are reported,
 * parked and reused. The fixture preloads one GREAT effect with a life of 3 seconds, so a second
 * spawn while the first is showing needs a new instance. Results are read from the effect itself,
 * the pool's counts and the recorded events. The last test builds effects directly on a scene,
 * with no pool.
 */
#include <gtest/gtest.h>

#include "../objects/PlayFixture.h"
#include "core/DebugLog.h"
#include "core/GlobalConfig.h"

namespace hexpop {
namespace {

using test::PlayTest;

class EffectTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        SimplePool::Preload(Prefab::Of<Effect>(scene, "GREAT", EFFECT_ID::GREAT, 3.0f), 1, "GREAT");
    }
};

TEST_F(EffectTest, ReturnsToItsPoolInTheFirstFrameItsLifeHasPassed) {
    Effect* e = Effect::Spawn(EFFECT_ID::GREAT, {1, 2, 0});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Id(), EFFECT_ID::GREAT);
    // Stops one frame short of the 3 second life, so that the single frame after it is the one
    // that ends it.
    RunUntil(3.0 - 1.0 / 60);
    EXPECT_TRUE(e->ActiveInHierarchy());
    RunFrames(1);
    EXPECT_FALSE(e->ActiveInHierarchy());
    EXPECT_EQ(SimplePool::GetInactiveCount("GREAT"), 1);
}

TEST_F(EffectTest, EverySpawnIsReportedOnceWithItsPosition) {
    // The pool holds one: the second spawn makes a fresh instance.
    Effect::Spawn(EFFECT_ID::GREAT, {1, 2, 0});
    Effect* fresh = Effect::Spawn(EFFECT_ID::GREAT, {3, 4, 0});
    ASSERT_EQ(events.effects.size(), 2u);
    EXPECT_EQ(events.effects[0].second, Vec2(1, 2));
    EXPECT_EQ(events.effects[1].second, Vec2(3, 4));
    // A fresh instance has a life too.
    RunUntil(3.0);
    EXPECT_FALSE(fresh->ActiveInHierarchy());
    Effect::Spawn(EFFECT_ID::GREAT, {5, 6, 0});
    EXPECT_EQ(events.Count(EFFECT_ID::GREAT), 3);
}

TEST_F(EffectTest, RespawnRestartsTheLife) {
    Effect* e = Effect::Spawn(EFFECT_ID::GREAT, {});
    RunUntil(2.0);
    SimplePool::Despawn(e);
    Effect* again = Effect::Spawn(EFFECT_ID::GREAT, {});
    ASSERT_EQ(again, e);
    // Respawned at 2.0, the effect lives until 5.0. A timer left over from the first spawn would
    // have parked it at 3.0, well before this check.
    RunUntil(4.5);
    EXPECT_TRUE(again->ActiveInHierarchy());
    RunUntil(5.0);
    EXPECT_FALSE(again->ActiveInHierarchy());
}

TEST_F(EffectTest, MissingPoolShowsNothingWithoutAnError) {
    const bool saved = GlobalConfig::isDebugMode;
    GlobalConfig::isDebugMode = true;
    std::vector<DebugLog::Level> lines;
    DebugLog::SetSink([&](DebugLog::Level level, std::string_view) { lines.push_back(level); });
    EXPECT_EQ(Effect::Spawn(EFFECT_ID::METEOR_LINE, {}), nullptr);
    // The sink captures the local vector by reference, so it is replaced before that vector goes
    // away. Both globals are restored ahead of the ASSERT, which leaves the test at once when it
    // fails.
    DebugLog::SetSink({});
    GlobalConfig::isDebugMode = saved;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], DebugLog::Level::Info);
    EXPECT_TRUE(events.effects.empty());
}

TEST(EffectLife, MeaninglessLifeTimesFallBackToThreeSeconds) {
    Scene scene;
    EXPECT_EQ(Effect(scene, EFFECT_ID::EXPLOSIVE, 0.0f).LifeTime(), 3.0f);
    EXPECT_EQ(Effect(scene, EFFECT_ID::EXPLOSIVE, -1.0f).LifeTime(), 3.0f);
    EXPECT_EQ(Effect(scene, EFFECT_ID::EXPLOSIVE, 0.5f).LifeTime(), 0.5f);
}

}  // namespace
}  // namespace hexpop
