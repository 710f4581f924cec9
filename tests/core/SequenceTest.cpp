/*
 * These tests drive coroutine sequences owned by scene nodes through a simulated frame loop and
 * compare the order of their log entries. A sequence starts on a node, runs until it first
 * suspends, and is resumed by later frames as its wait ends. Nothing moves between frames, so a
 * test decides how much time passes by how many frames it runs. The later tests cover cancelling
 * through the node, nesting, time scale and the return of coroutine memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FrameAllocator.h"
#include "core/Sequence.h"
#include "platform/FrameLoop.h"
#include "platform/Scene.h"

namespace hexpop {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct SequenceFixture : ::testing::Test {
    Scene scene;
    FrameLoop loop{scene};
    std::vector<std::string> log;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(kFrame);
    }
    // Rounds to the nearest whole frame: 0.25 s gives 15 frames and 0.12 s gives 7. The added 0.5
    // keeps a quotient such as 5.9999 from being cut down to 5.
    void RunFor(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
};

// The name is taken by value because the coroutine keeps its own copy across the wait; the log is
// a reference and must outlive the sequence. Calling this runs none of the body, which begins in
// StartSequence.
Sequence Steps(std::vector<std::string>& log, std::string name, double wait) {
    log.push_back(name + ":start");
    co_await WaitForSeconds(wait);
    log.push_back(name + ":after");
}

TEST_F(SequenceFixture, RunsInsideTheCallerUpToTheFirstWait) {
    Node& n = scene.Create<Node>();
    n.StartSequence(Steps(log, "a", 0.3));
    EXPECT_EQ(log, (std::vector<std::string>{"a:start"}));
    EXPECT_EQ(n.RunningSequenceCount(), 1u);
    RunFor(0.25);
    EXPECT_EQ(log.size(), 1u);
    // Brings the total to 21 frames, or 0.35 s, past the 0.3 s wait. The first 15 frames reached
    // only 0.25 s.
    RunFor(0.1);
    EXPECT_EQ(log.back(), "a:after");
    EXPECT_EQ(n.RunningSequenceCount(), 0u);
}

// Node a is created first but b starts first, so the expected order shows that ties follow the
// start of the wait and not the age of the node. The shorter wait of c still overtakes both.
TEST_F(SequenceFixture, EqualWaitsResumeInTheOrderTheyBegan) {
    Node& a = scene.Create<Node>();
    Node& b = scene.Create<Node>();
    b.StartSequence(Steps(log, "b", 0.5));
    a.StartSequence(Steps(log, "a", 0.5));
    a.StartSequence(Steps(log, "c", 0.2));
    RunFor(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"b:start", "a:start", "c:start", "c:after", "b:after", "a:after"}));
}

TEST_F(SequenceFixture, DisablingTheOwnerOrAnAncestorCancels) {
    Node& parent = scene.Create<Node>();
    Node& child = scene.Create<Node>();
    child.SetParent(&parent);
    child.StartSequence(Steps(log, "child", 0.1));
    parent.StartSequence(Steps(log, "parent", 0.1));
    parent.SetActive(false);
    EXPECT_EQ(child.RunningSequenceCount(), 0u);
    EXPECT_EQ(parent.RunningSequenceCount(), 0u);
    // Turning the parent back on must not revive anything: cancelled sequences are gone, not
    // paused, and the scheduler holds no leftover entry for them.
    parent.SetActive(true);
    RunFor(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"child:start", "parent:start"}));
    EXPECT_EQ(scene.GetScheduler().PendingCount(), 0u);
}

TEST_F(SequenceFixture, InactiveNodeDropsNewSequences) {
    Node& n = scene.Create<Node>();
    n.SetActive(false);
    n.StartSequence(Steps(log, "x", 0.1));
    EXPECT_TRUE(log.empty());
}

// The time is taken by reference so that each step reads the current frame count; a copy would log
// the same number throughout.
Sequence Frames3(std::vector<std::string>& log, const GameTime& t) {
    log.push_back("f" + std::to_string(t.frameCount));
    co_await WaitForFrame();
    log.push_back("f" + std::to_string(t.frameCount));
    co_await WaitForEndOfFrame();
    log.push_back("end" + std::to_string(t.frameCount));
    co_await WaitForFrame();
    log.push_back("f" + std::to_string(t.frameCount));
}

TEST_F(SequenceFixture, FrameAndEndOfFrameWaits) {
    Node& n = scene.Create<Node>();
    // One frame runs first, so the sequence starts with the count at 1. The next frame serves both
    // the frame wait and the end-of-frame wait, giving f2 and end2, and the one after gives f3.
    Frames(1);
    n.StartSequence(Frames3(log, scene.Time()));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"f1", "f2", "end2", "f3"}));
}

TEST_F(SequenceFixture, WaitUntilChecksOncePerFrame) {
    Node& n = scene.Create<Node>();
    int checks = 0;
    bool open = false;
    // The captures live in the lambda object, not in the coroutine's memory, so seq has to stay
    // alive for as long as the sequence can be resumed.
    auto seq = [&]() -> Sequence {
        co_await WaitUntil([&] {
            ++checks;
            return open;
        });
        log.push_back("opened");
    };
    n.StartSequence(seq());
    Frames(3);
    EXPECT_TRUE(log.empty());
    open = true;
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"opened"}));
    EXPECT_EQ(checks, 5);  // once at start, then once in each of the four frames
}

Sequence Inner(std::vector<std::string>& log) {
    log.push_back("inner:start");
    co_await WaitForSeconds(0.1);
    log.push_back("inner:end");
}

Sequence Outer(std::vector<std::string>& log) {
    log.push_back("outer:start");
    // Awaiting another sequence runs it at once up to its own first wait, and Outer continues only
    // after Inner has finished.
    co_await Inner(log);
    log.push_back("outer:after-inner");
    co_await WaitForSeconds(0.1);
    log.push_back("outer:end");
}

TEST_F(SequenceFixture, NestedSequencesRunAndDieTogether) {
    Node& n = scene.Create<Node>();
    n.StartSequence(Outer(log));
    RunFor(0.3);
    EXPECT_EQ(log,
              (std::vector<std::string>{"outer:start", "inner:start", "inner:end", "outer:after-inner", "outer:end"}));
    log.clear();
    n.StartSequence(Outer(log));
    // Inner is suspended here and Outer is waiting for it, so one deactivation has to drop both
    // levels.
    n.SetActive(false);
    RunFor(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"outer:start", "inner:start"}));
    EXPECT_EQ(scene.GetScheduler().PendingCount(), 0u);
}

TEST_F(SequenceFixture, StoppedFromInsideItselfEndsAtItsNextWait) {
    Node& n = scene.Create<Node>();
    auto seq = [&]() -> Sequence {
        co_await WaitForSeconds(0.1);
        log.push_back("disable");
        // Cancelling from within cannot cut off code that is already running, so the next log line
        // still appears. The sequence ends when it reaches the following wait.
        n.SetActive(false);  // as an object returning itself to its pool
        log.push_back("rest of the step");
        co_await WaitForSeconds(0.1);
        log.push_back("never");
    };
    n.StartSequence(seq());
    RunFor(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"disable", "rest of the step"}));
    EXPECT_EQ(n.RunningSequenceCount(), 0u);
}

TEST_F(SequenceFixture, ZeroSecondWaitResumesNextFrame) {
    Node& n = scene.Create<Node>();
    int spins = 0;
    auto seq = [&]() -> Sequence {
        for (;;) {
            // A zero wait still gives up the frame. If it resumed within the same frame, this
            // endless loop would never return control to the test.
            co_await WaitForSeconds(0);
            ++spins;
        }
    };
    n.StartSequence(seq());
    Frames(5);
    EXPECT_EQ(spins, 5);
}

TEST_F(SequenceFixture, TimeScaleZeroPausesWaits) {
    Node& n = scene.Create<Node>();
    n.StartSequence(Steps(log, "p", 0.1));
    // With the scale at zero, 60 frames pass without using up any of the 0.1 s wait.
    scene.Time().timeScale = 0;
    RunFor(1.0);
    EXPECT_EQ(log.size(), 1u);
    scene.Time().timeScale = 1;
    RunFor(0.12);
    EXPECT_EQ(log.back(), "p:after");
}

TEST_F(SequenceFixture, FramesReturnToTheAllocator) {
    Node& n = scene.Create<Node>();
    // The count is shared by the whole process, so the test compares with its starting value and
    // not with zero. Each Outer started below also holds a suspended Inner.
    const auto before = FrameAllocator::LiveBlocks();
    for (int i = 0; i < 100; ++i) n.StartSequence(Outer(log));
    EXPECT_GT(FrameAllocator::LiveBlocks(), before);
    n.StopAllSequences();
    EXPECT_EQ(FrameAllocator::LiveBlocks(), before);
}

}  // namespace
}  // namespace hexpop
