/*
 * Checks how nodes compose transforms, switch on and off, take part in frames and are freed. Most
 * tests build a small scene, drive it through SetActive, Destroy or FrameLoop::RunFrame, and
 * compare the exact order of lines that logging nodes write into a vector owned by the test.
 * Within a frame the order is Update, then the fixed steps that are due, then LateUpdate, then
 * drawing. Destroyed nodes stay in memory until the frame ends, so their references can still be
 * read before that.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/FrameLoop.h"
#include "platform/Scene.h"

namespace hexpop {
namespace {

// Writes a line for each callback it receives into the test's vector, so one log shows the order
// across nodes as well as across phases. The vector is borrowed and must outlive the callbacks.
struct Recorder : Node {
    Recorder(Scene& s, std::string name, std::vector<std::string>* log) : Node(s, std::move(name)), m_Log(log) {}
    void Update(float) override { m_Log->push_back(Name() + ".Update"); }
    void FixedUpdate(float) override { m_Log->push_back(Name() + ".Fixed"); }
    void LateUpdate(float) override { m_Log->push_back(Name() + ".Late"); }
    void OnEnable() override { m_Log->push_back(Name() + ".OnEnable"); }
    void OnDisable() override { m_Log->push_back(Name() + ".OnDisable"); }
    std::vector<std::string>* m_Log;
};

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// A child's offset is scaled, then turned, then moved by its parent: (1, 0) becomes (2, 0), then
// (0, 2), then (10, 2).
TEST(Node, WorldTransformComposesParents) {
    Scene scene;
    Node& root = scene.Create<Node>("root");
    Node& child = scene.Create<Node>("child");
    child.SetParent(&root);
    root.SetLocalPosition({10, 0, -20});
    root.SetLocalRotation(90);
    root.SetLocalScale(2);
    child.SetLocalPosition({1, 0, 0});
    ExpectNear(child.Position(), {10, 2, -20});
    EXPECT_FLOAT_EQ(child.Rotation(), 90);
    // The way back undoes this in reverse: the offset (0, 4) turns to (4, 0) and halves to (2, 0).
    // Depth is only added or subtracted, never scaled, so 0 - (-20) stays 20.
    child.SetPosition({10, 4, 0});
    ExpectNear(child.LocalPosition(), {2, 0, 20});
    EXPECT_NEAR(root.InverseTransformPoint({10, 4}).x, 2.0f, 1e-5f);
    EXPECT_NEAR(child.InverseTransformPoint({10, 4}).SqrLength(), 0.0f, 1e-8f);
}

TEST(Node, ReparentKeepsWorldWhenAsked) {
    Scene scene;
    Node& a = scene.Create<Node>("a");
    Node& b = scene.Create<Node>("b");
    Node& c = scene.Create<Node>("c");
    a.SetLocalPosition({5, 5, 0});
    b.SetLocalPosition({-3, 1, 0});
    b.SetLocalRotation(30);
    c.SetParent(&a);
    c.SetLocalPosition({1, 1, 0});
    // With true the local values are recomputed under the turned b so that the world position
    // stays (6, 6). With false, below, the local numbers are kept and the node moves in the world.
    c.SetParent(&b, true);
    ExpectNear(c.Position(), {6, 6, 0});
    c.SetParent(&a, false);
    ExpectNear(c.Position(), a.Position() + c.LocalPosition());
    a.SetParent(&c);  // would be a cycle: refused
    EXPECT_EQ(a.Parent(), nullptr);
}

// Switching a parent changes what its child is in the hierarchy but not the child's own flag.
// Children hear of both changes before their parent, and creating the nodes logs nothing.
TEST(Node, ActivationPropagatesAndCallbacksRunInOrder) {
    Scene scene;
    std::vector<std::string> log;
    auto& p = scene.Create<Recorder>("p", &log);
    auto& c = scene.Create<Recorder>("c", &log);
    c.SetParent(&p);
    // One round of off and on raises the generation by one, which lets a holder notice that a node
    // was recycled in between.
    const uint32_t gen = c.Generation();
    p.SetActive(false);
    EXPECT_FALSE(c.ActiveInHierarchy());
    EXPECT_TRUE(c.ActiveSelf());
    p.SetActive(true);
    EXPECT_EQ(c.Generation(), gen + 1);
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable", "p.OnDisable", "c.OnEnable", "p.OnEnable"}));
}

TEST(FrameLoop, PhasesRunInOrderWithFixedSteps) {
    Scene scene;
    FrameLoop loop(scene);
    std::vector<std::string> log;
    auto& a = scene.Create<Recorder>("a", &log);
    auto& b = scene.Create<Recorder>("b", &log);
    b.SetActive(false);
    // Drops the line that b's OnDisable has just written.
    log.clear();
    loop.onDraw = [&] { log.push_back("draw"); };
    loop.RunFrame(0.03f);  // one fixed step of 0.02, 0.01 carried over
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "a.Fixed", "a.Late", "draw"}));
    log.clear();
    loop.RunFrame(0.01f);  // the carried 0.01 completes a second step
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "a.Fixed", "a.Late", "draw"}));
    EXPECT_NEAR(scene.Time().fixedTime, 0.04, 1e-9);
    log.clear();
    loop.RunFrame(5.0f);  // a stall is clamped to a third of a second
    EXPECT_NEAR(scene.Time().deltaTime, 1.0f / 3.0f, 1e-6f);
    // A third of a second holds 16 whole steps of 0.02, with about 0.013 left over.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.Fixed"), 16);
    (void)a;
}

// Updates only, and runs a hook before logging.
struct Hooked : Node {
    Hooked(Scene& s, std::string name, std::vector<std::string>* log) : Node(s, std::move(name)), m_Log(log) {}
    void Update(float) override {
        if (hook) hook();
        m_Log->push_back(Name() + ".Update");
    }
    std::function<void()> hook;
    std::vector<std::string>* m_Log;
};

// Plain nodes cost a pass nothing. The count follows SetActive at once, and a node switched back
// on returns to its old place, before h, rather than to the end.
TEST(Scene, PassesKeepOnlyActiveNodesThatOverrideThem) {
    Scene scene;
    FrameLoop loop(scene);
    std::vector<std::string> log;
    for (int i = 0; i < 50; ++i) scene.Create<Node>("plain");
    auto& a = scene.Create<Recorder>("a", &log);
    scene.Create<Hooked>("h", &log);
    loop.RunFrame(0.02f);
    EXPECT_EQ(scene.UpdateNodeCount(), 2u);
    a.SetActive(false);
    EXPECT_EQ(scene.UpdateNodeCount(), 1u);
    log.clear();
    loop.RunFrame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"h.Update"}));
    a.SetActive(true);
    log.clear();
    loop.RunFrame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "h.Update", "a.Fixed", "a.Late"}));
}

TEST(Scene, APassMeetsNodesEnabledAheadOfItAndSkipsNodesDisabledAhead) {
    Scene scene;
    FrameLoop loop(scene);
    std::vector<std::string> log;
    auto& a = scene.Create<Hooked>("a", &log);
    auto& b = scene.Create<Hooked>("b", &log);
    auto& c = scene.Create<Hooked>("c", &log);
    auto& d = scene.Create<Hooked>("d", &log);
    c.SetActive(false);
    // Runs in the middle of the Update pass: a has already had its turn, c and d are still ahead,
    // and the node created here has to wait for the next frame.
    b.hook = [&] {
        a.SetActive(false);
        c.SetActive(true);
        d.SetActive(false);
        scene.Create<Hooked>("late", &log);
    };
    loop.RunFrame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "b.Update", "c.Update"}));
    // Without this the second frame would create another "late".
    b.hook = nullptr;
    log.clear();
    loop.RunFrame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"b.Update", "c.Update", "late.Update"}));
}

TEST(Scene, DestroyFreesAtEndOfFrame) {
    Scene scene;
    FrameLoop loop(scene);
    Node& parent = scene.Create<Node>("p");
    Node& child = scene.Create<Node>("c");
    child.SetParent(&parent);
    // Counted relative to this value; the child goes with its parent, hence two fewer.
    const auto count = scene.NodeCount();
    scene.Destroy(parent);
    EXPECT_TRUE(child.IsDestroyed());
    EXPECT_FALSE(child.ActiveInHierarchy());
    loop.RunFrame(0.016f);
    EXPECT_EQ(scene.NodeCount(), count - 2);
}

}  // namespace
}  // namespace hexpop

namespace hexpop {
namespace {

TEST(Scene, FreedNodeTakesItsCollidersAndBodiesAlong) {
    Scene scene;
    FrameLoop loop(scene);
    Node& n = scene.Create<Node>("bubble");
    Node& other = scene.Create<Node>("other");
    scene.Physics().AddCircle(n, 0.49f, LayerFromName("Bubble"));
    scene.Physics().AddBody(n);
    scene.Physics().AddCircle(other, 0.49f, LayerFromName("Bubble"), {3, 0});
    EXPECT_EQ(n.PhysicsCount(), 2);
    scene.Destroy(n);
    // 0.016 is shorter than a fixed step, so bodies are first stepped by the later frame, when
    // 0.036 has built up and the node is already gone.
    loop.RunFrame(0.016f);  // frees the node
    std::vector<Collider2D*> hits;
    EXPECT_EQ(scene.Physics().OverlapCircle({0, 0}, 1.0f, GetMask("Bubble"), hits), 0u);
    EXPECT_EQ(scene.Physics().OverlapCircle({3, 0}, 1.0f, GetMask("Bubble"), hits), 1u);
    loop.RunFrame(0.02f);  // stepping bodies must not touch the freed node
}

}  // namespace
}  // namespace hexpop
