// What the idle loop asks before it sleeps: whether a node kept the frame
// awake or asked to wake at a moment, whether a wait ended in the frame,
// and which waits only frames can end (a condition does not count). A dino
// of a level keeps frames awake only while it fidgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/Sequence.h"
#include "platform/FrameLoop.h"
#include "platform/Scene.h"
#include "platform/TempDir.h"
#include "platform/headless/HeadlessBackend.h"
#include "sim/SimReplies.h"
#include "sim/SimSession.h"

namespace hexpop {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A node that keeps frames awake while `moving` and asks to wake at `wake`
// when it is not negative.
struct Mover : Node {
    using Node::Node;
    void Update(float deltaTime) override {
        if (moving) GetScene().KeepAwake(deltaTime);
        if (wake >= 0) GetScene().WakeAt(wake);
    }
    bool moving = false;
    double wake = -1;
};

struct IdleReport : ::testing::Test {
    Scene scene;
    FrameLoop loop{scene};
    void Frame() { loop.RunFrame(kFrame); }
};

TEST_F(IdleReport, AwakeAndWakeHoldForTheFrameThatAskedOnly) {
    Mover& a = scene.Create<Mover>("a");
    Mover& b = scene.Create<Mover>("b");
    Frame();
    EXPECT_FALSE(scene.KeptAwake());
    EXPECT_LT(scene.NextWake(), 0);
    a.moving = true;
    a.wake = 3.0;
    b.wake = 2.0;
    Frame();
    EXPECT_TRUE(scene.KeptAwake());
    EXPECT_DOUBLE_EQ(scene.NextWake(), 2.0) << "the earliest of the frame";
    a.moving = false;
    a.wake = b.wake = -1;
    Frame();
    EXPECT_FALSE(scene.KeptAwake());
    EXPECT_LT(scene.NextWake(), 0);
}

// Under pause game time stops: what moves in game time stands still, and a
// frame that keeps running for it would never let the game sleep.
TEST_F(IdleReport, AFrameOfNoGameTimeKeepsNothingAwake) {
    Mover& a = scene.Create<Mover>("a");
    a.moving = true;
    scene.Time().timeScale = 0;
    Frame();
    EXPECT_FALSE(scene.KeptAwake());
    scene.Time().timeScale = 1;
    Frame();
    EXPECT_TRUE(scene.KeptAwake());
}

TEST_F(IdleReport, AnEndedWaitIsSeenForItsFrameAndConditionsNeedNoFrames) {
    Node& n = scene.Create<Node>("n");
    bool open = false;
    auto seq = [&]() -> Sequence {
        co_await WaitForSeconds(0.05);
        co_await WaitUntil([&] { return open; });
    };
    n.StartSequence(seq());
    int resumedFrames = 0;
    for (int i = 0; i < 10; ++i) {
        Frame();
        resumedFrames += scene.GetScheduler().ResumedThisFrame() ? 1 : 0;
    }
    EXPECT_EQ(resumedFrames, 1) << "the frame the wait of seconds ended";
    EXPECT_FALSE(scene.GetScheduler().HasFrameWaits()) << "only the condition is left";
    open = true;
    Frame();
    EXPECT_TRUE(scene.GetScheduler().ResumedThisFrame());
}

// Eight rows of bubbles with a dino in the middle.
std::string DinoField() {
    std::string bubbles;
    for (int y = 1; y <= 8; ++y)
        for (int x = 0; x < (y % 2 == 1 ? 11 : 10); ++x) {
            const int id = x == 5 && y == 4 ? 136 : 1 + (x + y) % 3;
            bubbles += std::string(bubbles.empty() ? "" : ",") + R"({"id":)" + std::to_string(id) + R"(,"x":)" +
                       std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}";
        }
    return R"({"steps_num":20,"target_scores":[100,200,300],"target_bubbles":{"type_1":1},"bubbles":[)" + bubbles +
           "]}";
}

// The dino fidgets for 1.2 s every 3 s: frames are kept awake then and not
// between, so the loop can sleep until the next fidget is due.
TEST(IdleReportInPlay, ADinoKeepsFramesAwakeOnlyWhileItFidgets) {
    test::TempDir dir;
    test::WriteBytes(dir.Path() / "dino.txt", DinoField());
    SimSession sim{SimSession::Options{}};
    test::SendOk(sim, "load-file " + dir.File("dino.txt"));
    HeadlessBackend& backend = *sim.Backend();
    backend.RunFor(5.0);
    int awake = 0, longestRest = 0, rest = 0;
    for (int f = 0; f < 6 * 60; ++f) {
        backend.RunFrames(1);
        const bool kept = backend.GetScene().KeptAwake();
        awake += kept ? 1 : 0;
        rest = kept ? 0 : rest + 1;
        longestRest = std::max(longestRest, rest);
    }
    EXPECT_NEAR(awake, 2 * 72, 6) << "two fidgets of 1.2 s";
    EXPECT_GE(longestRest, 100) << "the 1.8 s between fidgets";
}

}  // namespace
}  // namespace hexpop
