/*
 * Follows reward flights from the manager through the flyer pools to their targets. A coin carries
 * an amount that is credited when it lands, while a booster icon is only for show. Each landing
 * coin raises a text update event, and the fixture records the time and the gold at that moment.
 * Tests step the game clock to chosen points of a flight, or run until both pools are full again,
 * and then compare gold, sounds and pool counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "progress/KeyString.h"

namespace hexpop {
namespace {

using test::FlowTest;

class FlyerTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // Stored before Start, because Start loads the profile; every test therefore begins with
        // 500 gold.
        store.SetInt(KeyString::KEY_GOLD, 500);
        gm.Start();
        // The event comes after the coin's amount has been added, so the recorded gold already
        // includes it.
        events.StartListening(EventManager::UPDATE_TEXT_COIN, [this] {
            arrivals.push_back(Now());
            goldAtArrival.push_back(gm.m_PlayerInfo.m_Gold);
        });
    }
    // Full pools alone do not mean the end, since coins still waiting to leave have not been taken
    // out yet; the running sequences cover those. The limit of 600 frames, ten seconds, keeps a
    // flight that never ends from hanging the test.
    void RunUntilFlightsEnd() {
        for (int i = 0; i < 600 && (SimplePool::GetInactiveCount("FLYER_COIN") < kFlyerPoolSize ||
                                    SimplePool::GetInactiveCount("FLYER_BOOSTER") < kFlyerPoolSize ||
                                    gm.RunningSequenceCount() > 0);
             ++i)
            RunFrames(1);
        RunFrames(5);
    }
    // Depth is left out of the comparison; only the place on the plane counts.
    static void ExpectNear(Vec3 a, Vec3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4);
        EXPECT_NEAR(a.y, b.y, 1e-4);
    }

    std::vector<double> arrivals;
    std::vector<int32_t> goldAtArrival;
};

// 12 is split by whole division into five coins of 2, so 10 is credited and the remaining 2 is
// dropped. The gold stays at 500 until the first coin lands, then rises by 2 each time.
TEST_F(FlyerTest, GainSendsFiveCoinsThatCreditOneFifthEachOnArrival) {
    gm.AddGold(12);
    EXPECT_EQ(gm.m_PlayerInfo.m_Gold, 500);
    RunUntilFlightsEnd();

    EXPECT_EQ(gm.m_PlayerInfo.m_Gold, 510);
    EXPECT_EQ(store.GetInt(KeyString::KEY_GOLD, 0), 510);
    EXPECT_EQ(goldAtArrival, (std::vector<int32_t>{502, 504, 506, 508, 510}));
    EXPECT_EQ(sounds.Count(SoundName::Collect), 5);
    ASSERT_EQ(arrivals.size(), 5u);
    // The first coin lands one frame after its one-second flight, the others
    // follow 0.1 s apart.
    EXPECT_NEAR(arrivals[0], 1.0 + kFrame, 1e-4);
    for (std::size_t i = 1; i < arrivals.size(); ++i) EXPECT_NEAR(arrivals[i] - arrivals[i - 1], 0.1, 1e-4);

    const auto coins = Flyers<FlyerCoin>();
    ASSERT_EQ(coins.size(), 5u);
    for (FlyerCoin* c : coins) {
        EXPECT_FALSE(c->ActiveSelf());
        EXPECT_EQ(c->Picture(), 0);
        ExpectNear(c->Position(), coinBar.Position());
    }
    EXPECT_EQ(SimplePool::GetInactiveCount("FLYER_COIN"), kFlyerPoolSize);
}

// The amount per coin is the gain divided by five and rounded down: 101 gives 20 each, 100 in
// total. A gain of 4 gives 0 each, yet five coins still fly and announce themselves.
TEST_F(FlyerTest, GainIsCreditedInWholeFifths) {
    struct Case {
        int32_t amount;
        int32_t gain;
    };
    int32_t gold = gm.m_PlayerInfo.m_Gold;
    for (const Case c : {Case{5, 5}, Case{4, 0}, Case{101, 100}, Case{250, 250}}) {
        SCOPED_TRACE(c.amount);
        arrivals.clear();
        gm.AddGold(c.amount);
        RunUntilFlightsEnd();
        gold += c.gain;
        EXPECT_EQ(gm.m_PlayerInfo.m_Gold, gold);
        EXPECT_EQ(arrivals.size(), 5u);
    }
}

TEST_F(FlyerTest, CoinsLeaveFromTheSceneObjectAndGrowFirst) {
    // Two coins with picture 3 and an amount of 7 each, so the total rises by 14 to 514. Only the
    // first has left when the call returns.
    gm.EffectGetCoin({4, 4, 9}, 2, 3, 7);
    const auto coins = Flyers<FlyerCoin>();
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_TRUE(coins[0]->ActiveSelf());
    EXPECT_EQ(coins[0]->Picture(), 3);
    EXPECT_EQ(coins[0]->Amount(), 7);
    ExpectNear(coins[0]->Position(), sceneObject.Position());
    EXPECT_EQ(coins[0]->LocalScale(), Vec2(1, 1));

    // The coin grows to 1.5 times its size by 0.3 s and then shrinks on the way to its target.
    RunUntil(0.3);
    EXPECT_NEAR(coins[0]->LocalScale().x, 1.5f, 1e-3);
    RunUntil(0.9);
    EXPECT_LT(coins[0]->LocalScale().x, 1.5f);
    EXPECT_GT(coins[0]->LocalScale().x, 0.5f);
    EXPECT_EQ(Flyers<FlyerCoin>().size(), 2u);

    RunUntilFlightsEnd();
    for (FlyerCoin* c : Flyers<FlyerCoin>()) ExpectNear(c->Position(), {4, 4, 0});
    EXPECT_EQ(gm.m_PlayerInfo.m_Gold, 514);
}

TEST_F(FlyerTest, DebitIsImmediateAndFliesNothing) {
    // The debit takes 500 to 300, and zero leaves it there. Both skip the coins, so the wait
    // afterwards shows that nothing arrives late.
    for (const int32_t amount : {-200, 0}) {
        SCOPED_TRACE(amount);
        const int32_t before = gm.m_PlayerInfo.m_Gold;
        gm.AddGold(amount);
        EXPECT_EQ(gm.m_PlayerInfo.m_Gold, before + amount);
        EXPECT_EQ(store.GetInt(KeyString::KEY_GOLD, 0), before + amount);
        EXPECT_EQ(SimplePool::GetInactiveCount("FLYER_COIN"), kFlyerPoolSize);
        RunUntil(Now() + 2);
        EXPECT_EQ(gm.m_PlayerInfo.m_Gold, before + amount);
    }
    EXPECT_TRUE(Flyers<FlyerCoin>().empty());
    EXPECT_TRUE(arrivals.empty());
    EXPECT_TRUE(sounds.played.empty());
}

// 50 gold is five coins of 10. Losing one mid-flight leaves 40, with four landings and four
// sounds, however the coin was removed.
TEST_F(FlyerTest, CoinTakenOutOfPlayMidFlightCreditsNothing) {
    struct Case {
        const char* how;
        void (*takeOut)(FlyerCoin&);
    };
    const Case cases[] = {
        {"despawn", [](FlyerCoin& c) { SimplePool::Despawn(&c); }},
        {"deactivate", [](FlyerCoin& c) { c.SetActive(false); }},
    };
    int32_t gold = gm.m_PlayerInfo.m_Gold;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        arrivals.clear();
        sounds.played.clear();
        gm.AddGold(50);
        // After half a second all five coins have left, the last at 0.4 s, and none has landed,
        // since a flight takes a second.
        RunUntil(Now() + 0.5);
        FlyerCoin* first = nullptr;
        for (FlyerCoin* coin : Flyers<FlyerCoin>())
            if (coin->ActiveSelf()) {
                first = coin;
                break;
            }
        ASSERT_NE(first, nullptr);
        c.takeOut(*first);
        RunUntil(Now() + 3);
        gold += 40;
        EXPECT_EQ(gm.m_PlayerInfo.m_Gold, gold);
        EXPECT_EQ(arrivals.size(), 4u);
        EXPECT_EQ(sounds.Count(SoundName::Collect), 4);
        // Hands the coin back through the pool, so that a coin that was merely deactivated is not
        // missing from the next case.
        first->SetActive(true);
        SimplePool::Despawn(first);
    }
}

TEST_F(FlyerTest, PoolsResetMidFlightCreditNothingAndDoNotFail) {
    gm.AddGold(50);
    // At this point some coins are in the air and others are still waiting to leave, so the reset
    // hits both kinds.
    RunUntil(0.25);
    SimplePool::Reset();
    RunUntil(3);
    EXPECT_EQ(gm.m_PlayerInfo.m_Gold, 500);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(gm.RunningSequenceCount(), 0u);
}

TEST_F(FlyerTest, BoosterIconLeavesAfterItsTurnAndCreditsNothing) {
    const int32_t stock = gm.m_PlayerInfo.GetBoostAmount(BOOSTER_TYPE::BOOST2);
    // The second argument is a turn, each worth 0.15 s: turn 2 leaves at 0.3 s and lands a second
    // later, at 1.3 s. The checks sit a frame or two either side of those times.
    gm.FlyerBoosterEffect(ToInt(BOOSTER_TYPE::BOOST2), 2);
    RunUntil(0.3 - 2 * kFrame);
    EXPECT_EQ(SimplePool::GetInactiveCount("FLYER_BOOSTER"), kFlyerPoolSize);
    RunUntil(0.3 + kFrame);
    EXPECT_EQ(SimplePool::GetInactiveCount("FLYER_BOOSTER"), kFlyerPoolSize - 1);
    const auto icons = Flyers<FlyerBooster>();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->Picture(), ToInt(BOOSTER_TYPE::BOOST2));

    RunUntil(0.6);
    EXPECT_NEAR(icons[0]->LocalScale().x, 1.5f, 1e-3);
    RunUntil(1.3 - kFrame);
    EXPECT_TRUE(icons[0]->ActiveSelf());
    EXPECT_EQ(sounds.Count(SoundName::Collect), 0);
    RunUntil(1.3 + 2 * kFrame);
    EXPECT_FALSE(icons[0]->ActiveSelf());
    EXPECT_EQ(sounds.Count(SoundName::Collect), 1);
    ExpectNear(icons[0]->Position(), playButton.Position());
    EXPECT_EQ(SimplePool::GetInactiveCount("FLYER_BOOSTER"), kFlyerPoolSize);
    EXPECT_EQ(gm.m_PlayerInfo.GetBoostAmount(BOOSTER_TYPE::BOOST2), stock);
    EXPECT_EQ(gm.m_PlayerInfo.m_Gold, 500);
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(FlyerTest, BoosterIconsWithRisingWaitsLeaveOneAfterAnother) {
    // Turns 0, 1 and 2 leave at once, at 0.15 s and at 0.3 s, so the list grows by one at each
    // step.
    for (int32_t i = 0; i < 3; ++i) gm.FlyerBoosterEffect(i, i);
    EXPECT_EQ(Flyers<FlyerBooster>().size(), 1u);
    RunUntil(0.15 + kFrame);
    EXPECT_EQ(Flyers<FlyerBooster>().size(), 2u);
    RunUntil(0.3 + kFrame);
    const auto icons = Flyers<FlyerBooster>();
    ASSERT_EQ(icons.size(), 3u);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(icons[static_cast<std::size_t>(i)]->Picture(), i);
    RunUntilFlightsEnd();
    EXPECT_EQ(sounds.Count(SoundName::Collect), 3);
}

TEST_F(FlyerTest, FlightWithoutAPoolLogsAndSkips) {
    SimplePool::Reset();
    // Drops anything logged during set-up, so an error found below comes from the missing pools.
    errors.clear();
    gm.AddGold(10);
    gm.FlyerBoosterEffect(0, 0);
    RunUntil(2);
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(gm.m_PlayerInfo.m_Gold, 500);
}

}  // namespace
}  // namespace hexpop
