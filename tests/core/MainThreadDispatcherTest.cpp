/*
 * Covers a queue that lets any thread hand work to the thread that calls Drain. Enqueue stores a
 * callable, and Drain runs what was waiting when it began, in order, and returns how many ran.
 * Work queued meanwhile waits for the next drain. The last part queues coroutines instead, which
 * start on a host node when FrameLoop drains the dispatcher.
 */
#include "core/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace hexpop {
namespace {

TEST(MainThreadDispatcherTest, RunsQueuedActionsInOrderOnce) {
    MainThreadDispatcher dispatcher;
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) dispatcher.Enqueue([&order, i] { order.push_back(i); });
    // An empty action is ignored, so the count stays at 5.
    dispatcher.Enqueue({});
    EXPECT_EQ(dispatcher.PendingCount(), 5u);

    EXPECT_EQ(dispatcher.Drain(), 5u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(dispatcher.Drain(), 0u);
    EXPECT_EQ(order.size(), 5u);
}

TEST(MainThreadDispatcherTest, ActionsQueuedDuringADrainRunInTheNextDrain) {
    MainThreadDispatcher dispatcher;
    std::vector<int> order;
    dispatcher.Enqueue([&] {
        order.push_back(1);
        dispatcher.Enqueue([&] { order.push_back(3); });
        // A drain inside a running action does nothing and returns 0, even though two actions are
        // waiting; otherwise 3 would run before 2.
        EXPECT_EQ(dispatcher.Drain(), 0u);
    });
    dispatcher.Enqueue([&] { order.push_back(2); });

    EXPECT_EQ(dispatcher.Drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(dispatcher.Drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadDispatcherTest, ThrowingActionKeepsTheRestQueued) {
    MainThreadDispatcher dispatcher;
    std::vector<int> order;
    dispatcher.Enqueue([&] { order.push_back(1); });
    dispatcher.Enqueue([] { throw std::runtime_error("reply handler failed"); });
    dispatcher.Enqueue([&] { order.push_back(3); });
    dispatcher.Enqueue([&] { order.push_back(4); });

    EXPECT_THROW(dispatcher.Drain(), std::runtime_error);
    dispatcher.Enqueue([&] { order.push_back(5); });
    // The action that threw is gone, so it cannot fail again. What was behind it, 3 and 4, stays
    // ahead of the newly queued 5.
    EXPECT_EQ(dispatcher.Drain(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4, 5}));
}

// Several producers fill the queue while the main thread drains it: every
// action runs exactly once and each producer's actions keep their order.
TEST(MainThreadDispatcherTest, ManyProducersKeepTheirOwnOrder) {
    constexpr int kProducers = 4;
    constexpr int kPerProducer = 2000;
    MainThreadDispatcher dispatcher;
    // Sized before the threads start. Only the drained actions write to it, and they run on this
    // thread, so it needs no lock.
    std::vector<std::vector<int>> seen(kProducers);

    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&dispatcher, &seen, p] {
            for (int i = 0; i < kPerProducer; ++i) dispatcher.Enqueue([&seen, p, i] { seen[p].push_back(i); });
        });
    }
    std::size_t ran = 0;
    // Loops until all 8000 actions have run, since a single drain may come before the producers
    // have finished.
    while (ran < static_cast<std::size_t>(kProducers * kPerProducer)) {
        ran += dispatcher.Drain();
        std::this_thread::yield();
    }
    for (auto& t : producers) t.join();
    EXPECT_EQ(dispatcher.Drain(), 0u);

    for (int p = 0; p < kProducers; ++p) {
        ASSERT_EQ(seen[p].size(), static_cast<std::size_t>(kPerProducer)) << "producer " << p;
        for (int i = 0; i < kPerProducer; ++i) ASSERT_EQ(seen[p][i], i) << "producer " << p;
    }
}

}  // namespace
}  // namespace hexpop

#include "platform/FrameLoop.h"
#include "platform/Scene.h"

namespace hexpop {
namespace {

// The log is held by reference across a suspension, so it must outlive the routine.
Sequence HandleReply(std::vector<std::string>& log) {
    log.push_back("reply handled");
    co_await WaitForFrame();
    log.push_back("next frame");
}

Sequence Dropped(std::vector<std::string>& log) {
    log.push_back("dropped");
    co_return;
}

TEST(MainThreadDispatcherRoutine, StartsQueuedRoutinesOnItsHostAtTheDrain) {
    Scene scene;
    FrameLoop loop(scene);
    MainThreadDispatcher dispatcher;
    Node& host = scene.Create<Node>("dispatcher");
    dispatcher.SetSequenceHost(&host);
    loop.dispatcher = &dispatcher;
    std::vector<std::string> log;
    // The worker only queues the factory; HandleReply is called later, during the drain. Joining
    // first makes sure it is queued before the frame runs.
    std::thread worker([&] { dispatcher.EnqueueRoutine([&log] { return HandleReply(log); }); });
    worker.join();
    EXPECT_TRUE(log.empty());
    loop.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"reply handled"}));
    loop.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(log.back(), "next frame");
    host.SetActive(false);  // a routine dies with its host
    // With the host inactive the routine never gets to its first line, so the log keeps its two
    // entries.
    dispatcher.EnqueueRoutine([&log] { return Dropped(log); });
    loop.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(log.size(), 2u);
}

}  // namespace
}  // namespace hexpop
