/*
 * Drives tweens, spline paths and a small callable type, and compares the results with values
 * worked out by hand. The tween tests share a fixture whose frame loop advances the scene by a
 * given step: a test starts tweens on a node, runs a counted number of frames, then reads the
 * node, the handle and the callback counters. The frame counts are therefore part of the
 * expectations, and a change made between two runs falls at a known moment of a tween. The path
 * and callable tests need no scene.
 */
#include "platform/Tween.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "core/InplaceFunction.h"
#include "platform/CatmullRom.h"
#include "platform/FrameLoop.h"
#include "platform/Scene.h"

namespace hexpop {
namespace {

// Durations are picked as multiples of this step: 0.1 s is 5 frames, 1 s is 50. Another step would
// shift the frame counts and midway values below.
constexpr float kDt = 0.02f;

class TweenTest : public ::testing::Test {
protected:
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) loop.RunFrame(dt);
    }

    // Declaration order matters: the loop and both references are initialised from scene, so scene
    // has to come first.
    Scene scene;
    FrameLoop loop{scene};
    TweenManager& tweens = scene.Tweens();
    Node& node = scene.Create<Node>("n");
};

TEST_F(TweenTest, MoveToReachesTheExactTargetAtItsDurationAndCompletesOnce) {
    node.SetPosition({0.1f, 0.3f, 0});
    int calls = 0;
    const Vec3 target{0.7f, -1.3f, 2};
    const TweenHandle h = tweens.MoveTo(node, target, 0.1f, Ease::Linear);
    tweens.OnComplete(h, [&calls] { ++calls; });
    EXPECT_EQ(node.TweenCount(), 1);

    Frames(2);
    EXPECT_NEAR(node.Position().x, 0.1f + 0.6f * 0.4f, 1e-5f);
    EXPECT_NEAR(node.Position().z, 0.8f, 1e-5f);
    Frames(2);
    EXPECT_TRUE(tweens.IsActive(h));
    EXPECT_EQ(calls, 0);
    Frames(1);
    // Compared without tolerance: start + (target - start) can be off by rounding for such values,
    // so the end has to be the target itself.
    EXPECT_EQ(node.Position(), target);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tweens.IsActive(h));
    EXPECT_EQ(node.TweenCount(), 0);
    node.SetPosition({5, 5, 0});
    Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node.Position(), Vec3(5, 5, 0));
}

TEST_F(TweenTest, EasingShapesTheProgress) {
    // Five of ten frames give progress 0.5, which InQuad squares to 0.25, so x is 2.5; linear
    // motion would be at 5.
    tweens.MoveTo(node, {10, 0, 0}, 0.2f, Ease::InQuad);
    Frames(5);
    EXPECT_NEAR(node.Position().x, 2.5f, 1e-4f);
}

TEST_F(TweenTest, LocalAndWorldTargets) {
    Node& parent = scene.Create<Node>("parent");
    parent.SetPosition({10, 0, 0});
    parent.SetLocalScale(2);
    Node& a = scene.Create<Node>("a");
    Node& b = scene.Create<Node>("b");
    a.SetParent(&parent);
    b.SetParent(&parent);
    // The last argument picks the space of the target. Local (1, 1) under a parent at x 10 with
    // scale 2 is world (12, 2). For b the same numbers are a world position, which is (-4.5, 0.5)
    // in the parent's space.
    tweens.MoveTo(a, {1, 1, 0}, 0.1f, Ease::OutQuad, true);
    tweens.MoveTo(b, {1, 1, 0}, 0.1f, Ease::OutQuad, false);
    Frames(5);
    EXPECT_EQ(a.LocalPosition(), Vec3(1, 1, 0));
    EXPECT_EQ(a.Position(), Vec3(12, 2, 0));
    EXPECT_NEAR(b.Position().x, 1, 1e-5f);
    EXPECT_NEAR(b.Position().y, 1, 1e-5f);
}

TEST_F(TweenTest, ATweenStartsFromTheValueAtTheEndOfItsDelay) {
    const TweenHandle h = tweens.SetDelay(tweens.MoveTo(node, {10, 0, 0}, 0.1f, Ease::Linear), 0.1f);
    Frames(3);
    EXPECT_EQ(node.Position(), Vec3());
    // The start must be read when the delay ends, not when the tween is made. From 5 to 10 in five
    // frames gives 6 after one frame; a start of 0 would give 2.
    node.SetPosition({5, 0, 0});
    Frames(2);  // the delay ends exactly at the end of this frame
    EXPECT_NEAR(node.Position().x, 5, 1e-5f);
    Frames(1);
    EXPECT_NEAR(node.Position().x, 6, 1e-4f);
    Frames(4);
    EXPECT_EQ(node.Position().x, 10);
    EXPECT_FALSE(tweens.IsActive(h));
}

TEST_F(TweenTest, CoinFlightAlongAFivePointPathWithScaleSequence) {
    const Vec3 p{-2, -3, 0}, target{3, 6, 0};
    const std::array<Vec3, 5> points = {p, p, p + Vec3(0, 0.5f, 0), target, target};
    int arrived = 0;
    tweens.OnComplete(tweens.MovePath(node, points, 1.0f, Ease::InQuad), [&arrived] { ++arrived; });
    // The first scaling takes frames 1 to 15. Its callback then starts the 1 s scaling, which runs
    // in frames 16 to 65, hence the limits in the loop.
    tweens.OnComplete(tweens.ScaleTo(node, 1.5f, 0.3f), [this] { tweens.ScaleTo(node, 0.5f, 1.0f); });

    // The node follows the spline at the eased fraction of the path (which
    // passes through every point, CatmullRomPathTest).
    const CatmullRomPath spline(points);
    Vec2 lastScale;
    for (int f = 1; f <= 65; ++f) {
        Frames(1);
        if (f < 50) {
            const Vec3 expected = spline.Evaluate(Evaluate(Ease::InQuad, f * kDt));
            EXPECT_LT(Distance(node.Position().xy(), expected.xy()), 1e-4f) << "frame " << f;
        }
        // InQuad makes the first step tiny: 0.02 squared is 0.0004 of a path a little over 10
        // units long, about 0.004 units.
        if (f == 1) {
            EXPECT_LT(Distance(node.Position().xy(), p.xy()), 0.01f);
        }
        if (f == 15) {
            EXPECT_EQ(node.LocalScale(), Vec2(1.5f, 1.5f));
        }
        if (f == 50) {
            EXPECT_EQ(node.Position(), target);
            EXPECT_EQ(arrived, 1);
        }
        if (f > 15 && f < 65) {
            EXPECT_LT(node.LocalScale().x, lastScale.x);
            EXPECT_GT(node.LocalScale().x, 0.5f);
        }
        lastScale = node.LocalScale();
    }
    EXPECT_EQ(node.LocalScale(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(node.TweenCount(), 0);
}

TEST_F(TweenTest, PathWithOnePointOrNone) {
    const Vec3 only{4, 4, 0};
    // No points give an empty handle. One point gives a path of no length, so the node is there
    // after the first of five frames.
    EXPECT_FALSE(tweens.MovePath(node, std::span<const Vec3>(), 0.1f));
    tweens.MovePath(node, std::span<const Vec3>(&only, 1), 0.1f);
    Frames(1);
    EXPECT_EQ(node.Position(), only);
}

TEST_F(TweenTest, RotationsInWorldAndLocalSpace) {
    Node& parent = scene.Create<Node>("parent");
    parent.SetRotation(30);
    node.SetParent(&parent);
    Node& other = scene.Create<Node>("other");
    other.SetRotation(30);
    tweens.RotateTo(node, 90, 0.1f);
    // Angles are not wrapped: 30 + 450 ends on 480, not on 120, and one frame of five adds 90.
    tweens.RotateBy(other, 450, 0.1f, Ease::Linear);
    Frames(1);
    EXPECT_NEAR(other.Rotation(), 30 + 450 * 0.2f, 1e-3f);
    Frames(4);
    EXPECT_FLOAT_EQ(node.Rotation(), 90);
    EXPECT_FLOAT_EQ(node.LocalRotation(), 60);
    EXPECT_EQ(other.Rotation(), 480);

    tweens.RotateTo(node, 10, 0.1f, Ease::Linear, true);
    Frames(5);
    EXPECT_EQ(node.LocalRotation(), 10);
}

TEST_F(TweenTest, ValueTweenFeedsItsSetterAndEndsOnTheTarget) {
    std::vector<float> seen;
    tweens.Value(node, 2, 4, 0.1f, Ease::Linear, [&seen](float v) { seen.push_back(v); });
    // Six frames but five calls: the setter first runs after one step, with 2 + 2 * 0.2 = 2.4
    // rather than the start value, and stops once the target is delivered.
    Frames(6);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_NEAR(seen[0], 2.4f, 1e-5f);
    EXPECT_EQ(seen.back(), 4.0f);
}

TEST_F(TweenTest, DeactivatingTheNodeOrItsParentCancelsWithoutCallback) {
    Node& parent = scene.Create<Node>("parent");
    Node& child = scene.Create<Node>("child");
    child.SetParent(&parent);
    int calls = 0;
    tweens.OnComplete(tweens.MoveTo(node, {10, 0, 0}, 0.1f), [&calls] { ++calls; });
    const TweenHandle hc = tweens.ScaleTo(child, 3, 0.1f);
    tweens.OnComplete(hc, [&calls] { ++calls; });
    Frames(2);
    const Vec3 frozen = node.Position();
    const Vec2 frozenScale = child.LocalScale();

    node.SetActive(false);
    parent.SetActive(false);
    // The counts drop within SetActive, before another frame runs, and for the child too, though
    // just its parent was switched off. Switching both on again must not resume anything.
    EXPECT_EQ(node.TweenCount(), 0);
    EXPECT_EQ(child.TweenCount(), 0);
    EXPECT_FALSE(tweens.IsActive(hc));
    Frames(10);
    node.SetActive(true);
    parent.SetActive(true);
    Frames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node.Position(), frozen);
    EXPECT_EQ(child.LocalScale(), frozenScale);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, InactiveOrDestroyedNodesGetNoTweens) {
    node.SetActive(false);
    // An inactive node is refused with an empty handle. The callback attached to that handle must
    // be dropped; FAIL would report it if it ran.
    const TweenHandle h = tweens.MoveTo(node, {1, 1, 0}, 0.1f);
    EXPECT_FALSE(h);
    EXPECT_FALSE(tweens.IsActive(h));
    tweens.OnComplete(h, [] { FAIL(); });
    Frames(10);
    EXPECT_EQ(node.Position(), Vec3());
    EXPECT_EQ(node.TweenCount(), 0);
}

TEST_F(TweenTest, DestroyingANodeEndsItsTweens) {
    int calls = 0;
    {
        // This node ends with its scope before its tween has seen a frame; the owned one is
        // destroyed after one. The frames that follow would reach dead nodes if the tweens
        // outlived them.
        Node local(scene, "local");
        tweens.OnComplete(tweens.MoveTo(local, {1, 0, 0}, 0.1f), [&calls] { ++calls; });
    }
    Node& owned = scene.Create<Node>("owned");
    tweens.OnComplete(tweens.MoveTo(owned, {1, 0, 0}, 0.1f), [&calls] { ++calls; });
    Frames(1);
    scene.Destroy(owned);
    Frames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ACallbackMayStartATweenAndKillAnother) {
    Node& other = scene.Create<Node>("other");
    int otherDone = 0, chainedDone = 0;
    const TweenHandle victim = tweens.MoveTo(other, {10, 0, 0}, 1.0f);
    tweens.OnComplete(victim, [&otherDone] { ++otherDone; });
    tweens.OnComplete(tweens.MoveTo(node, {1, 0, 0}, 0.1f), [&, victim] {
        tweens.Kill(victim);
        tweens.OnComplete(tweens.MoveTo(node, {2, 0, 0}, 0.1f, Ease::Linear), [&chainedDone] { ++chainedDone; });
    });
    Frames(5);
    EXPECT_FALSE(tweens.IsActive(victim));
    EXPECT_EQ(node.Position().x, 1);  // the new tween waits for the next frame
    const Vec3 otherAt = other.Position();
    Frames(1);
    // Had the new tween stepped in the frame of the callback, the check above would have found 1.2
    // and this one 1.4.
    EXPECT_NEAR(node.Position().x, 1.2f, 1e-5f);
    Frames(4);
    EXPECT_EQ(node.Position().x, 2);
    EXPECT_EQ(chainedDone, 1);
    EXPECT_EQ(otherDone, 0);
    EXPECT_EQ(other.Position(), otherAt);
}

TEST_F(TweenTest, ACallbackMayDeactivateItsOwnNodeWithOtherTweensRunning) {
    int scaleDone = 0;
    tweens.OnComplete(tweens.ScaleTo(node, 2, 1.0f), [&scaleDone] { ++scaleDone; });
    // The callback cancels its own node's scaling in the middle of a frame. Sixty frames outlast
    // the scaling's fifty, so scaleDone would have counted had it gone on.
    tweens.OnComplete(tweens.MoveTo(node, {1, 0, 0}, 0.1f), [this] { node.SetActive(false); });
    Frames(60);
    EXPECT_EQ(scaleDone, 0);
    EXPECT_EQ(node.TweenCount(), 0);
}

TEST_F(TweenTest, TweensEndingInTheSameFrameCompleteInTheOrderTheyWereMade) {
    // Freed slots are reused last-freed first, so the order of the slots is
    // the reverse of the order of making.
    Node& other = scene.Create<Node>("other");
    // Freed in the order 0, 1, 2, the slots are handed out as 2, 1, 0. A walk over the slots would
    // then complete the tweens below as 3, 2, 1.
    const TweenHandle d0 = tweens.MoveTo(node, {}, 1);
    const TweenHandle d1 = tweens.MoveTo(node, {}, 1);
    const TweenHandle d2 = tweens.MoveTo(node, {}, 1);
    tweens.Kill(d0);
    tweens.Kill(d1);
    tweens.Kill(d2);
    std::vector<int> order;
    tweens.OnComplete(tweens.MoveTo(node, {1, 0, 0}, 0.1f), [&order] { order.push_back(1); });
    // 0.06 s of delay plus 0.04 s of scaling also ends in frame 5. Its place in the order comes
    // from when it was made, not from when it began to move.
    tweens.OnComplete(tweens.SetDelay(tweens.ScaleTo(other, 2, 0.04f), 0.06f), [&order] { order.push_back(2); });
    tweens.OnComplete(tweens.RotateTo(node, 45, 0.1f), [&order] { order.push_back(3); });
    Frames(4);
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(TweenTest, TheNewestTweenOfAPropertyWinsEachFrame) {
    // After one frame the older tween wants (1, 0, 0) and the newer (0, 2, 0). The result must be
    // the newer value unmixed, so its write has to come last.
    tweens.MoveTo(node, {10, 0, 0}, 0.2f, Ease::Linear);
    tweens.MoveTo(node, {0, 10, 0}, 0.1f, Ease::Linear);
    Frames(1);
    EXPECT_NEAR(node.Position().x, 0, 1e-5f);
    EXPECT_NEAR(node.Position().y, 2, 1e-5f);
    Frames(4);
    EXPECT_EQ(node.Position(), Vec3(0, 10, 0));
    Frames(5);  // the older one carries on from where it started and ends on its target
    EXPECT_EQ(node.Position(), Vec3(10, 0, 0));
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    int calls = 0;
    const TweenHandle a = tweens.MoveTo(node, {3, 0, 0}, 1.0f);
    tweens.OnComplete(a, [&calls] { ++calls; });
    Frames(1);
    // Completing on request sets the target and runs the callback within the call. The handle is
    // stale afterwards, so a second Kill must not count again.
    tweens.Kill(a, true);
    EXPECT_EQ(node.Position(), Vec3(3, 0, 0));
    EXPECT_EQ(calls, 1);
    tweens.Kill(a, true);
    EXPECT_EQ(calls, 1);

    // A delayed RotateBy killed before it starts still turns from the
    // current angle.
    node.SetRotation(10);
    const TweenHandle b = tweens.SetDelay(tweens.RotateBy(node, 20, 1.0f), 5);
    tweens.Kill(b, true);
    EXPECT_EQ(node.Rotation(), 30);

    const TweenHandle c = tweens.MoveTo(node, {9, 9, 0}, 1.0f);
    tweens.OnComplete(c, [&calls] { ++calls; });
    tweens.Kill(c);
    Frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node.Position(), Vec3(3, 0, 0));
}

TEST_F(TweenTest, AStaleHandleNeverReachesTheTweenThatReusedItsSlot) {
    const TweenHandle old = tweens.MoveTo(node, {1, 0, 0}, 0.1f);
    Frames(5);
    const TweenHandle fresh = tweens.MoveTo(node, {2, 0, 0}, 0.1f);
    // The slot is the same, so something else in the handle has to tell the two apart. Through the
    // old handle the calls below would kill the new tween, give it a failing callback or hold it
    // back for 10 s.
    EXPECT_EQ(fresh.slot, old.slot);
    EXPECT_NE(fresh, old);
    tweens.Kill(old);
    tweens.OnComplete(old, [] { FAIL(); });
    tweens.SetDelay(old, 10);
    EXPECT_TRUE(tweens.IsActive(fresh));
    Frames(5);
    EXPECT_EQ(node.Position().x, 2);
}

TEST_F(TweenTest, ZeroTimeScalePausesTweens) {
    tweens.MoveTo(node, {1, 0, 0}, 0.1f);
    scene.Time().timeScale = 0;
    Frames(20);
    EXPECT_EQ(node.Position(), Vec3());
    scene.Time().timeScale = 1;
    Frames(5);
    EXPECT_EQ(node.Position(), Vec3(1, 0, 0));
}

TEST_F(TweenTest, ZeroOrInvalidDurationEndsOnTheNextFrame) {
    int calls = 0;
    tweens.OnComplete(tweens.ScaleTo(node, 0.f, 0.f), [&calls] { ++calls; });
    // Comparisons with NaN are false, so a check like elapsed >= duration would keep this tween
    // running for ever. Even with no time to run, the callbacks wait for the next frame.
    tweens.OnComplete(tweens.MoveTo(node, {1, 1, 0}, std::nanf("")), [&calls] { ++calls; });
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node.LocalScale(), Vec2(0, 0));
    EXPECT_EQ(node.Position(), Vec3(1, 1, 0));
}

TEST_F(TweenTest, SlotsAreReusedSoStorageStopsGrowing) {
    std::vector<Node*> nodes;
    for (int i = 0; i < 100; ++i) nodes.push_back(&scene.Create<Node>("pop"));
    const std::array<Vec3, 4> path = {Vec3(0, 0), Vec3(1, 1), Vec3(2, 0), Vec3(3, 1)};
    for (int round = 0; round < 20; ++round) {
        for (Node* n : nodes) {
            tweens.MovePath(*n, path, 0.06f);
            tweens.OnComplete(tweens.ScaleTo(*n, 0.1f, 0.04f), [this, n] { tweens.RotateBy(*n, 5, 0.02f); });
        }
        Frames(5);
        if (round % 2)
            for (Node* n : nodes) tweens.CancelFor(*n);
    }
    // Twenty rounds of 300 tweens make 6000, but a node has about two running at a time, so freed
    // slots must be taken again to stay within 256.
    EXPECT_LE(tweens.SlotCount(), 256u);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    for (Node* n : nodes) EXPECT_EQ(n->TweenCount(), 0);
}

TEST(CatmullRomPathTest, PassesThroughEveryPointAndEndsExactly) {
    const std::array<Vec3, 5> pts = {Vec3(0, 0, 1), Vec3(1, 2, 1), Vec3(3, 2, 0), Vec3(4, -1, 0), Vec3(6, 0, 2)};
    for (auto param : {CatmullRomPath::Parametrisation::ArcLength, CatmullRomPath::Parametrisation::Uniform}) {
        const CatmullRomPath path(pts, param);
        EXPECT_EQ(path.Evaluate(0), pts[0]);
        EXPECT_EQ(path.Evaluate(1), pts[4]);
        EXPECT_EQ(path.Evaluate(-1), pts[0]);
        EXPECT_EQ(path.Evaluate(3), pts[4]);
        for (std::size_t i = 1; i < 4; ++i) {
            const Vec3 at = path.Evaluate(path.FractionAtPoint(i));
            EXPECT_NEAR(at.x, pts[i].x, 1e-4f);
            EXPECT_NEAR(at.y, pts[i].y, 1e-4f);
            EXPECT_NEAR(at.z, pts[i].z, 1e-4f);
        }
    }
}

TEST(CatmullRomPathTest, ArcLengthParametrisationMovesAtConstantSpeed) {
    // Unequal segments: uniform timing would crawl on the short one.
    const std::array<Vec3, 4> pts = {Vec3(0, 0), Vec3(1, 0.5f), Vec3(5, 1), Vec3(10, 0)};
    const CatmullRomPath even(pts);
    // The straight distances between the points are about 1.1, 4.0 and 5.1. Uniform timing gives a
    // third of the range to each segment, so its step lengths differ widely.
    const CatmullRomPath uniform(pts, CatmullRomPath::Parametrisation::Uniform);
    const int steps = 50;
    const float expected = even.Length() / steps;
    float uniformMin = 1e9f, uniformMax = 0;
    for (int i = 0; i < steps; ++i) {
        const float a = static_cast<float>(i) / steps, b = static_cast<float>(i + 1) / steps;
        const Vec3 d = even.Evaluate(b) - even.Evaluate(a);
        EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), expected, expected * 0.02f) << "step " << i;
        const Vec3 du = uniform.Evaluate(b) - uniform.Evaluate(a);
        const float lu = std::sqrt(du.x * du.x + du.y * du.y);
        uniformMin = std::min(uniformMin, lu);
        uniformMax = std::max(uniformMax, lu);
    }
    EXPECT_GT(uniformMax, 3 * uniformMin);
    EXPECT_GT(even.Length(), 10.0f);
    EXPECT_LT(even.Length(), 10.5f);
}

TEST(CatmullRomPathTest, RepeatedEndPointsGiveAGentleStartAndArrival) {
    const Vec3 p{0, 0}, q{0, 0.5f}, t{4, 4};
    const std::array<Vec3, 5> pts = {p, p, q, t, t};
    const CatmullRomPath path(pts);
    EXPECT_EQ(path.PointCount(), 3u);
    // Leaves p heading for q (upwards, never dipping first), arrives at t.
    for (float u = 0.001f; u < 0.05f; u += 0.001f) EXPECT_GT(path.Evaluate(u).y, 0) << u;
    const Vec3 early = path.Evaluate(0.002f);
    EXPECT_GT(early.y, 0);
    // A start aimed straight at t would have x equal to y here; a smaller x shows that the path
    // still rises towards q.
    EXPECT_LT(std::abs(early.x), early.y);
    EXPECT_LT(Distance(early.xy(), p.xy()), 0.2f);
    EXPECT_LT(Distance(path.Evaluate(0.99f).xy(), t.xy()), 0.2f);
    EXPECT_EQ(path.Evaluate(1), t);
}

TEST(CatmullRomPathTest, DegenerateAndOverlongInputs) {
    EXPECT_EQ(CatmullRomPath().Evaluate(0.5f), Vec3());
    const Vec3 one{2, 3, 4};
    EXPECT_EQ(CatmullRomPath(std::span<const Vec3>(&one, 1)).Evaluate(0.5f), one);
    const std::array<Vec3, 3> same = {one, one, one};
    const CatmullRomPath still(same);
    // Dividing by a total length of 0 could give NaN, which compares unequal to everything, so the
    // next check would catch it.
    EXPECT_EQ(still.Length(), 0);
    EXPECT_EQ(still.Evaluate(0.5f), one);

    std::array<Vec3, 20> many;
    for (std::size_t i = 0; i < many.size(); ++i) many[i] = Vec3(static_cast<float>(i), 0);
    const CatmullRomPath capped(many);
    // Twenty points are cut to the limit, but the last one, at x 19, survives, so the path still
    // ends where the caller wanted.
    EXPECT_EQ(capped.PointCount(), CatmullRomPath::kMaxPoints);
    EXPECT_EQ(capped.Evaluate(1), many.back());
}

TEST(InplaceFunctionTest, CopiesMovesAndDestroysItsTarget) {
    auto counter = std::make_shared<int>(0);
    using Fn = InplaceFunction<int(int), 48>;
    Fn f = [counter](int x) { return ++*counter + x; };
    EXPECT_EQ(counter.use_count(), 2);
    Fn g = f;
    EXPECT_EQ(counter.use_count(), 3);
    // Moving also destroys the source's target: the count stays at 3 and f tests as empty, which
    // std::function does not promise for a moved-from object.
    Fn h = std::move(f);
    EXPECT_FALSE(f);
    EXPECT_EQ(counter.use_count(), 3);
    // Both copies raise the same integer: g makes it 1 and returns 1 + 10, h makes it 2 and
    // returns 2 + 10.
    EXPECT_EQ(g(10), 11);
    EXPECT_EQ(h(10), 12);
    g = nullptr;
    EXPECT_EQ(counter.use_count(), 2);
    h = g;
    EXPECT_FALSE(h);
    EXPECT_EQ(counter.use_count(), 1);
    EXPECT_EQ(h(1), 0);  // empty: value-initialised result
}

}  // namespace
}  // namespace hexpop
