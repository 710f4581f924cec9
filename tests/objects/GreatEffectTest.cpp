// The "great" banner shows one of its three pictures, picked anew with equal
// chance each time it is shown; the game's pools make it.
#include <gtest/gtest.h>

#include <map>

#include "../objects/PlayFixture.h"
#include "flow/DefaultPools.h"
#include "flow/GameManager.h"
#include "objects/GreatEffect.h"
#include "platform/MemorySettingsStore.h"
#include "platform/WallClock.h"

namespace hexpop {
namespace {

using test::PlayTest;

class GreatEffectTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        SimplePool::Preload(Prefab::Of<GreatEffect>(scene, "GREAT", 3.0f), 1, "GREAT");
    }
};

TEST_F(GreatEffectTest, EachShowingPicksOneOfThreePicturesWithEqualChance) {
    constexpr int kShows = 3000;
    std::map<std::string, int> shown;
    for (int i = 0; i < kShows; ++i) {
        auto* great = dynamic_cast<GreatEffect*>(Effect::Spawn(EFFECT_ID::GREAT, {}));
        ASSERT_NE(great, nullptr);
        ++shown[great->m_Sprite.picture];
        // Parking the banner lets the next spawn reuse it, so the picture has to be picked at each
        // spawn; a pick made only at construction would show one picture 3000 times.
        SimplePool::Despawn(great);
    }
    ASSERT_EQ(shown.size(), 3u);
    // A throwaway banner supplies the picture names. A name that was not drawn reads as 0 from the
    // map and fails the range check.
    for (const std::string& picture : GreatEffect(scene, 1.0f).m_Sprites) {
        // Expects 1000 showings of each picture, give or take 100. The standard deviation is about
        // 26, so an even pick stays well inside.
        EXPECT_NEAR(shown[picture], kShows / 3, kShows / 30) << picture;
    }
    EXPECT_EQ(events.Count(EFFECT_ID::GREAT), kShows);
}

TEST_F(GreatEffectTest, TheGamePoolsMakeTheBanner) {
    MemorySettingsStore store;
    ManualWallClock clock{WallTime{}};
    EventManager eventBus;
    GameManager manager{scene, store, clock, eventBus};
    AddDefaultPools(manager, scene);
    for (const auto& pool : manager.m_PoolEffects) {
        if (pool.id != EFFECT_ID::GREAT) continue;
        EXPECT_NE(dynamic_cast<GreatEffect*>(pool.prefab.make(scene).get()), nullptr);
        // Leaves at the first GREAT pool; the failure below is reached only when the loop finds
        // none.
        return;
    }
    ADD_FAILURE() << "no GREAT pool";
}

}  // namespace
}  // namespace hexpop
