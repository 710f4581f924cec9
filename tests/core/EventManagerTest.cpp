/*
 * Exercises an event bus that maps exact event text to an ordered list of callbacks.
 * StartListening returns an id that StopListening needs later, and TriggerEvent runs the callbacks
 * before it returns. The harder tests change the lists from inside a running callback: removals
 * count at once, while additions wait for the next trigger of that event.
 */
#include "core/EventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hexpop {
namespace {

TEST(EventManagerTest, CallsListenersOfTheEventInOrderAdded) {
    EventManager events;
    std::vector<std::string> calls;
    events.StartListening(EventManager::UPDATE_TEXT_COIN, [&] { calls.push_back("coin1"); });
    events.StartListening(EventManager::RESET_BOOSTER_BUTTON, [&] { calls.push_back("booster"); });
    events.StartListening(EventManager::UPDATE_TEXT_COIN, [&] { calls.push_back("coin2"); });
    events.StartListening(EventManager::UPDATE_TEXT_COIN, [&] { calls.push_back("coin3"); });

    // Triggers by literal text although the listeners used the constant, so the lookup has to
    // compare characters and not addresses.
    events.TriggerEvent("UpdateTextCoin");
    EXPECT_EQ(calls, (std::vector<std::string>{"coin1", "coin2", "coin3"}));

    calls.clear();
    events.TriggerEvent(EventManager::RESET_BOOSTER_BUTTON);
    EXPECT_EQ(calls, (std::vector<std::string>{"booster"}));
}

TEST(EventManagerTest, EventNamesAreExactText) {
    EXPECT_EQ(EventManager::UPDATE_TEXT_COIN, "UpdateTextCoin");
    EXPECT_EQ(EventManager::RESET_BOOSTER_BUTTON, "ResetBoosterButton");
    EXPECT_EQ(EventManager::ON_FACEBOOK_LOGIN, "OnFacebookLogin");

    EventManager events;
    int calls = 0;
    events.StartListening("OnFacebookLogin", [&] { ++calls; });
    events.TriggerEvent("onfacebooklogin");
    events.TriggerEvent("OnFacebookLogin ");
    EXPECT_EQ(calls, 0);
    events.TriggerEvent("OnFacebookLogin");
    EXPECT_EQ(calls, 1);
}

TEST(EventManagerTest, UnknownEventAndUnknownIdDoNothing) {
    EventManager events;
    events.TriggerEvent("NobodyListens");
    // A default id stands for no listener, so callers may stop one that was never started.
    events.StopListening({});
    events.StopListening(EventManager::ListenerId{12345});
    EXPECT_EQ(events.ListenerCount("NobodyListens"), 0u);
    // An empty callback is refused: the returned id tests false and nothing is added to the list.
    EXPECT_FALSE(events.StartListening("E", {}));
    EXPECT_EQ(events.ListenerCount("E"), 0u);
}

TEST(EventManagerTest, StoppedListenerIsNotCalledAndStopIsIdempotent) {
    EventManager events;
    std::vector<int> calls;
    const auto a = events.StartListening("E", [&] { calls.push_back(1); });
    const auto b = events.StartListening("E", [&] { calls.push_back(2); });
    events.StartListening("E", [&] { calls.push_back(3); });
    EXPECT_NE(a, b);

    events.StopListening(b);
    // The second stop must find nothing and must not take another listener with it; 1 and 3
    // remain.
    events.StopListening(b);
    events.TriggerEvent("E");
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(events.ListenerCount("E"), 2u);
}

TEST(EventManagerTest, ChangesDuringTriggerApplySafely) {
    EventManager events;
    std::vector<std::string> calls;
    // Declared before the callbacks because these capture them by reference. The ids are filled in
    // before TriggerEvent first reads them.
    EventManager::ListenerId self, later, added;
    self = events.StartListening("E", [&] {
        calls.push_back("self");
        // The callback removes itself and then goes on using its captures, so its closure must
        // stay alive until it returns.
        events.StopListening(self);
        events.StopListening(later);
        added = events.StartListening("E", [&] { calls.push_back("added"); });
    });
    events.StartListening("E", [&] { calls.push_back("middle"); });
    later = events.StartListening("E", [&] { calls.push_back("later"); });

    events.TriggerEvent("E");
    // "later" was removed before its turn came and is skipped, while "added" joined too late for
    // this round.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "middle"}));

    calls.clear();
    events.TriggerEvent("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"middle", "added"}));
    EXPECT_EQ(events.ListenerCount("E"), 2u);
}

TEST(EventManagerTest, ListenerMayAddManyListenersWhileRunning) {
    // Enough additions to force the list to grow under the running listener.
    EventManager events;
    int added = 0;
    int runs = 0;
    events.StartListening("E", [&] {
        // Each run adds 200 more listeners.
        for (int i = 0; i < 200; ++i) events.StartListening("E", [&] { ++added; });
        ++runs;
    });
    events.TriggerEvent("E");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(added, 0);
    // The first 200 run now, and the 200 added during this round do not, so the total is exactly
    // 200.
    events.TriggerEvent("E");
    EXPECT_EQ(added, 200);
}

TEST(EventManagerTest, NestedTriggersSeeRemovalsAtOnce) {
    EventManager events;
    std::vector<std::string> calls;
    EventManager::ListenerId coinListener;
    events.StartListening("Outer", [&] {
        calls.push_back("outer");
        events.TriggerEvent("Inner");
        // The stop happens while the outer trigger is still running, so the first inner trigger
        // reaches the listener and the second does not.
        events.StopListening(coinListener);
        events.TriggerEvent("Inner");
    });
    coinListener = events.StartListening("Inner", [&] { calls.push_back("inner"); });

    events.TriggerEvent("Outer");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST(EventManagerTest, CurrentIsExplicitAndClearedWhenTheManagerGoes) {
    EventManager::SetCurrent(nullptr);
    EXPECT_EQ(EventManager::Current(), nullptr);
    {
        EventManager events;
        EventManager::SetCurrent(&events);
        EXPECT_EQ(EventManager::Current(), &events);
    }
    // The manager's destructor has to clear the pointer, which would otherwise refer to a dead
    // local object.
    EXPECT_EQ(EventManager::Current(), nullptr);
}

}  // namespace
}  // namespace hexpop
