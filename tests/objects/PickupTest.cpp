/*
 * Exercises pooled flights and bursts by driving real objects through simulated frames and
 * checking where, when and with what side effects they end. A typical case spawns an effect from
 * its pool, gives it values with Setup, starts it with StartMove or Fly, then runs the clock until
 * it is no longer active, which is how arrival is recognised. State left by an earlier flight is a
 * recurring concern, because pools hand the same instance out again. Outcomes are read from the
 * shared order, the recorded effects and the sound counts, so cases looping over several flights
 * must reset those or account for their running totals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "PickupFixture.h"
#include "level/Tile.h"
#include "objects/IronBoxBreak.h"
#include "platform/Body2D.h"

namespace hexpop {
namespace {

using test::PickupTestBase;
using test::PlayTest;

// Tolerance in world units for positions that should be reached exactly on arrival, leaving room
// only for float rounding.
constexpr float kEps = 1e-3f;

class PickupTest : public PickupTestBase {
protected:
    // Makes a dot with starting speed 1 and growth 5, the values behind kIconFlight. The end type
    // has to be assigned after Setup, which resets it to NONE.
    EnergyDot& Dot(EFFECT_ID id, ENERY_DOT_END endType, Vec3 at) {
        EnergyDot& dot = SpawnEffect<EnergyDot>(id, at);
        dot.Setup(OBJECT_COLOR::YELLOW, at, 1, 5);
        dot.m_EndType = endType;
        return dot;
    }
    // Parking shows as the node going inactive in the hierarchy. A failed ASSERT returns from this
    // helper only, so the calling test still runs its remaining checks.
    void RunUntilParked(const Node& n, double maxSeconds = 3.0) {
        ASSERT_TRUE(backend.RunUntil([&] { return !n.ActiveInHierarchy(); }, maxSeconds));
    }
};

// If the draws are uniform, 400 rounds make the range checks at the end dependable: the rarest
// tail, a ratio below 10.2 or above 14.8, takes 1 draw in 25, so missing it 400 times running is
// about a 1 in 10 million event.
TEST_F(PickupTest, SetupPlacesTheDotAndDrawsTheArcWithinItsRanges) {
    float centreLo = 10, centreHi = -10, ratioLo = 100, ratioHi = -100;
    for (int i = 0; i < 400; ++i) {
        BubbleConsumeMoveFly& icon = SpawnEffect<BubbleConsumeMoveFly>(EFFECT_ID::BUBBLE_CONSUME_MOVE_FLY);
        icon.Setup(OBJECT_COLOR::PINK, {1, 2, 0.5f}, 2, 3, 7);
        EXPECT_EQ(icon.Position(), (Vec3{1, 2, 0.5f}));
        EXPECT_EQ(icon.m_Speed, 3);
        EXPECT_EQ(icon.m_Accleration, 7);
        EXPECT_EQ(icon.m_IconPicture, "icon_add5");
        ASSERT_GE(icon.m_CenterArc, -0.5f);
        ASSERT_LT(icon.m_CenterArc, 1.0f);
        ASSERT_GE(icon.m_ArcRatio, 10.0f);
        ASSERT_LT(icon.m_ArcRatio, 15.0f);
        centreLo = std::min(centreLo, icon.m_CenterArc);
        centreHi = std::max(centreHi, icon.m_CenterArc);
        ratioLo = std::min(ratioLo, icon.m_ArcRatio);
        ratioHi = std::max(ratioHi, icon.m_ArcRatio);
        // Handing the icon back each round lets 400 rounds run without needing 400 pooled
        // instances.
        icon.Despawn();
    }
    // The draws cover their ranges rather than sitting at one value.
    EXPECT_LT(centreLo, -0.4f);
    EXPECT_GT(centreHi, 0.9f);
    EXPECT_LT(ratioLo, 10.2f);
    EXPECT_GT(ratioHi, 14.8f);
}

TEST_F(PickupTest, IconTypesOutsideTheListShowNoIcon) {
    const struct {
        int32_t type;
        const char* icon;
    } cases[] = {{0, "icon_take3"}, {1, "icon_add3"}, {2, "icon_add5"}, {3, ""}, {-1, ""}};
    // One icon goes through all cases in order, so the empty results come right after icon_add5
    // and also prove that an earlier picture is cleared.
    BubbleConsumeMoveFly& icon = SpawnEffect<BubbleConsumeMoveFly>(EFFECT_ID::BUBBLE_CONSUME_MOVE_FLY);
    for (const auto& c : cases) {
        icon.Setup(OBJECT_COLOR::RED, {}, c.type, 1, 5);
        EXPECT_EQ(icon.m_IconPicture, c.icon) << c.type;
    }
}

TEST_F(PickupTest, MoveStartsFromHereOnEitherSideOfTheArc) {
    int left = 0, right = 0;
    EnergyDot& dot = Dot(EFFECT_ID::ENERGY_DOT, ENERY_DOT_END::NONE, {3, 115, 0});
    for (int i = 0; i < 100; ++i) {
        // Spoils the scale so that the check for 1 below proves StartMove restores it.
        dot.SetLocalScale(0.2f);
        dot.StartMove(Vec3{0, 120, 0}, 2);
        EXPECT_EQ(dot.start, (Vec3{3, 115, 0}));
        EXPECT_EQ(dot.m_CurrentMoveTime, 0);
        EXPECT_EQ(dot.m_MoveTime, 2);
        EXPECT_TRUE(dot.IsMoving);
        EXPECT_EQ(dot.LocalScale(), (Vec2{1, 1}));
        ASSERT_TRUE(dot.m_ArcDirection == 1 || dot.m_ArcDirection == -1);
        (dot.m_ArcDirection < 0 ? left : right)++;
    }
    // A fair choice gives about 50 per side with a standard deviation of 5, so 25 lies five
    // deviations out and chance alone hardly fails this.
    EXPECT_GT(left, 25);
    EXPECT_GT(right, 25);
}

TEST_F(PickupTest, FlightArrivesAtAMovingTargetKeepsItsDepthAndReturnsToItsPool) {
    Node& target = scene.Create<Node>("Target");
    // The target's depth of 7 differs from the dot's 0.5, so copying the whole target position
    // instead of x and y would show up at the end.
    target.SetPosition({4, 122, 7});
    EnergyDot& dot = Dot(EFFECT_ID::ENERGY_DOT_2, ENERY_DOT_END::NONE, {-3, 114, 0.5f});
    dot.StartMove(&target, 2);
    RunUntil(0.3);
    EXPECT_TRUE(dot.IsMoving);
    // At 0.3 s progress is 0.3 + 2.5 * 0.09 = 0.525 of 2, so the target jumps with about three
    // quarters of the way left and the dot must follow it.
    target.SetPosition({-5, 120, 7});
    RunUntilParked(dot);
    // The flight began with the clock at zero, so the time now is its duration, allowed two frames
    // of slack.
    EXPECT_NEAR(Now(), kIconFlight, 2.0 / 60);
    EXPECT_NEAR(Distance(dot.Position().xy(), Vec2{-5, 120}), 0, kEps);
    EXPECT_EQ(dot.Position().z, 0.5f);
    EXPECT_EQ(Active("ENERGY_DOT_2"), 0);
    // Back in the pool reset for its next flight.
    EXPECT_FALSE(dot.IsMoving);
    EXPECT_EQ(dot.m_CurrentMoveTime, 0);
    // The speed had grown to about 1 + 5 * 0.7165 = 4.6 on arrival; kept, it would make the next
    // flight far too quick.
    EXPECT_EQ(dot.m_Speed, 1);
    EXPECT_EQ(dot.m_Accleration, 5);
}

TEST_F(PickupTest, FixedDestinationIsUsedAndAnEarlierTargetForgotten) {
    Node& target = scene.Create<Node>("Target");
    target.SetPosition({4, 122, 0});
    EnergyDot& dot = Dot(EFFECT_ID::ENERGY_DOT, ENERY_DOT_END::NONE, {-3, 114, 0});
    dot.StartMove(&target, 2);
    dot.StartMove(Vec3{1, 118, 0}, 2);
    EXPECT_EQ(dot.m_Target, nullptr);
    RunUntilParked(dot);
    EXPECT_NEAR(Distance(dot.Position().xy(), Vec2{1, 118}), 0, kEps);
}

TEST_F(PickupTest, ArcBulgesOnTheSideOfItsDirection) {
    // Start and end 10 apart with the arc's centre 12 off the midpoint: the
    // circle of radius 13 passes 1 unit beyond the chord.
    for (const int32_t side : {1, -1}) {
        EnergyDot& dot = Dot(EFFECT_ID::ENERGY_DOT, ENERY_DOT_END::NONE, {-5, 116, 0});
        dot.StartMove(Vec3{5, 116, 0}, 2);
        // The arc is pinned only after StartMove, because that call picks a side at random and
        // would overwrite the direction.
        dot.m_CenterArc = 0.5f;
        dot.m_ArcRatio = 12;
        dot.m_ArcDirection = side;
        float highest = 116, lowest = 116;
        while (dot.ActiveInHierarchy()) {
            // Single frames are needed to catch the peak. Near the middle the dot covers under 0.3
            // units a frame, so the closest sample is within about 0.14 of the top, and on a
            // radius of 13 that costs less than 0.001 in height.
            RunFrames(1);
            highest = std::max(highest, dot.Position().y);
            lowest = std::min(lowest, dot.Position().y);
        }
        SCOPED_TRACE(side);
        // Side 1 should peak at 117 and never dip below 116; side -1 mirrors this, with a low of
        // 115 and a high of 116.
        EXPECT_NEAR(side > 0 ? highest : lowest, 116 + static_cast<float>(side), 0.01f);
        EXPECT_NEAR(side > 0 ? lowest : highest, 116, kEps);
    }
}

TEST_F(PickupTest, EnergyDotAddsOneMoveOnlyForAddMove) {
    const struct {
        EFFECT_ID pool;
        ENERY_DOT_END end;
        int32_t moves;
    } cases[] = {
        {EFFECT_ID::ENERGY_DOT, ENERY_DOT_END::ADD_MOVE, 1},
        {EFFECT_ID::ENERGY_DOT_2, ENERY_DOT_END::ADD_MOVE, 1},
        {EFFECT_ID::ENERGY_DOT, ENERY_DOT_END::THREE_BUBBLE, 0},
        {EFFECT_ID::ENERGY_DOT_2, ENERY_DOT_END::NONE, 0},
    };
    const Vec3 to{2, 121, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.pool) + " " + std::to_string(ToInt(c.end)));
        // Puts the count back to 20, so a move gained in one case does not carry into the next.
        order.Setup(OBJECT_ID::DINO, 5, kMoves, 1);
        events.effects.clear();
        EnergyDot& dot = Dot(c.pool, c.end, {0, 112, 0});
        EXPECT_EQ(dot.Id(), c.pool);
        dot.StartMove(to, 1);
        RunUntilParked(dot);
        EXPECT_EQ(order.m_Moves, kMoves + c.moves);
        EXPECT_EQ(order.m_MovesDisplay, kMoves + c.moves);
        EXPECT_EQ(events.Count(EFFECT_ID::EXPLOSIVE), c.moves);
        // With no move granted the effects list may be empty, and back() on an empty list is
        // undefined.
        if (c.moves > 0) {
            EXPECT_NEAR(Distance(events.effects.back().second, to.xy()), 0, kEps);
        }
    }
}

// A reused dot that kept ADD_MOVE would grant a move on a flight that was never meant to give one.
TEST_F(PickupTest, SetupClearsTheEndTypeOfTheLastFlight) {
    EnergyDot& dot = Dot(EFFECT_ID::ENERGY_DOT, ENERY_DOT_END::ADD_MOVE, {});
    dot.Setup(OBJECT_COLOR::RED, {}, 1, 5);
    EXPECT_EQ(dot.m_EndType, ENERY_DOT_END::NONE);
    BubbleConsumeMoveFly& icon = SpawnEffect<BubbleConsumeMoveFly>(EFFECT_ID::BUBBLE_CONSUME_MOVE_FLY);
    icon.m_EndType = 2;
    icon.Setup(OBJECT_COLOR::RED, {}, 0, 1, 5);
    EXPECT_EQ(BubbleConsumeMoveFly::MovesShown(icon.m_EndType), 0);
}

TEST_F(PickupTest, MeaninglessProgressArrivesOnTheNextFrame) {
    // The time is the progress to be reached, so zero or less leaves no usable fraction of the
    // way. Every ordered comparison with NaN is false, so a plain check for having reached it
    // would never end the flight.
    for (const float time : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(time);
        EnergyDot& dot = Dot(EFFECT_ID::ENERGY_DOT, ENERY_DOT_END::NONE, {0, 112, 0});
        dot.StartMove(Vec3{1, 113, 0}, time);
        RunFrames(1);
        EXPECT_FALSE(dot.ActiveInHierarchy());
        EXPECT_NEAR(Distance(dot.Position().xy(), Vec2{1, 113}), 0, kEps);
    }
}

TEST_F(PickupTest, WithoutATargetTheIconArrivesWhereItIsAndStillShowsTheChange) {
    order.m_MovesCounter = nullptr;
    BubbleConsumeMoveFly* icon = BubbleConsumeMoveFly::Launch({2, 118, 0}, OBJECT_COLOR::RED, 1, 1);
    ASSERT_NE(icon, nullptr);
    RunUntilParked(*icon);
    EXPECT_NEAR(Distance(icon->Position().xy(), Vec2{2, 118}), 0, kEps);
    // Type 1 is worth three moves, so the display goes from 20 to 23 even though there was no
    // counter to fly to.
    EXPECT_EQ(order.m_MovesDisplay, kMoves + 3);
}

TEST_F(PickupTest, APickupParkedMidFlightDoesNotResumeIt) {
    EnergyDot& dot = Dot(EFFECT_ID::ENERGY_DOT, ENERY_DOT_END::ADD_MOVE, {0, 112, 0});
    dot.StartMove(Vec3{1, 120, 0}, 2);
    RunFrames(5);
    SimplePool::Despawn(&dot);
    EXPECT_FALSE(dot.IsMoving);
    EnergyDot& again = SpawnEffect<EnergyDot>(EFFECT_ID::ENERGY_DOT, {0, 112, 0});
    // The check means something only if the pool returns the very instance that was interrupted.
    EXPECT_EQ(&again, &dot);
    // Two seconds is well past the 0.72 s a full flight takes, so a resumed one would have parked
    // the dot and raised the moves to 21.
    RunUntil(Now() + 2);
    EXPECT_TRUE(again.ActiveInHierarchy());
    EXPECT_EQ(order.m_Moves, kMoves);
}

// Without a pool for the icon the counter shows the change at once.
class MoveIconWithoutPoolTest : public PlayTest {};

TEST_F(MoveIconWithoutPoolTest, CounterCatchesUpAtOnce) {
    order.Setup(OBJECT_ID::DINO, 5, 20, 1);
    EXPECT_EQ(BubbleConsumeMoveFly::Launch({}, OBJECT_COLOR::RED, 0, 0), nullptr);
    // Type 0 takes three moves, so 20 becomes 17 although Launch returned null.
    EXPECT_EQ(order.m_MovesDisplay, 17);
}

TEST_F(PickupTest, MagnetCollectorRisesToItsCellAfterTheDelayAndHalfASecond) {
    const Tile& cell = board.At(6, 9);
    // Starting straight below the cell makes the rise purely vertical, so comparing y alone tells
    // how far it has come.
    const Vec3 from{cell.Position.x, kGunY - 5, 0};
    MagnetCollect& collector = SpawnEffect<MagnetCollect>(EFFECT_ID::MAGNET_COLLECT, from);
    collector.Setup(OBJECT_COLOR::BLUE, cell, 0.4f);
    EXPECT_EQ(collector.m_Color, OBJECT_COLOR::BLUE);
    EXPECT_EQ(collector.m_Sprite.picture, "bubble_BLUE");
    RunUntil(0.38);
    EXPECT_EQ(collector.Position(), from);
    RunUntil(0.85);
    // At 0.85 s the collector is 0.45 s into its half-second rise, so it must lie strictly between
    // start and cell; parking is due at 0.4 + 0.5 = 0.9 s.
    EXPECT_TRUE(collector.ActiveInHierarchy());
    EXPECT_GT(collector.Position().y, from.y);
    EXPECT_LT(collector.Position().y, cell.Position.y);
    RunUntilParked(collector, 0.2);
    EXPECT_NEAR(Now(), 0.9, 1.5 / 60);
    EXPECT_NEAR(Distance(collector.Position().xy(), cell.Position), 0, kEps);
}

// Fly moves the meteor to its offset at once, but the drop and its sound wait for the delay. The
// drop's 63 frames last 1.05 s, so parking is expected near 1.35 s.
TEST_F(PickupTest, MeteorAppearsOffsetThenDropsOntoItsCellAndBursts) {
    const Tile& cell = board.At(3, 7);
    MeteorLine& meteor = SpawnEffect<MeteorLine>(EFFECT_ID::METEOR_LINE, board.Position());
    meteor.Fly(cell, 0.3f);
    const Vec2 appear = cell.Position + Vec2{10, 10};
    EXPECT_NEAR(Distance(meteor.Position().xy(), appear), 0, kEps);
    RunUntil(0.28);
    EXPECT_NEAR(Distance(meteor.Position().xy(), appear), 0, kEps);
    EXPECT_EQ(SoundCount(SoundName::Meteor), 0);
    RunUntil(0.32);
    EXPECT_EQ(SoundCount(SoundName::Meteor), 1);
    RunUntilParked(meteor);
    // 0.8 physics steps of 0.02 s a frame: 63 frames to cover the way.
    EXPECT_NEAR(Now(), 0.3 + 63.0 / 60, 2.0 / 60);
    EXPECT_NEAR(Distance(meteor.Position().xy(), cell.Position), 0, kEps);
    // Must be an ASSERT, since the next line reads the last recorded effect and needs one to
    // exist.
    ASSERT_EQ(events.Count(EFFECT_ID::METEOR_EXPLODE), 1);
    EXPECT_NEAR(Distance(events.effects.back().second, cell.Position), 0, kEps);
}

TEST_F(PickupTest, FireFlyWaitsHiddenThenFliesFacingItsWay) {
    const Tile& cell = board.At(2, 5);
    const struct {
        float fromX;
        bool left;
        bool burst;
    } cases[] = {{5, true, true}, {-4, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fromX);
        events.effects.clear();
        const Vec3 from{c.fromX, cell.Position.y - 3, 0.25f};
        FireFlyBubbleFly& fly = SpawnEffect<FireFlyBubbleFly>(EFFECT_ID::FIRE_FLY_BUBBLE_FLY, from);
        // The clock runs on from one case to the next, so times are measured from each launch.
        const double start = Now();
        fly.Fly(cell, 0.2f, c.burst);
        EXPECT_FALSE(fly.m_Sprite->ActiveSelf());
        RunUntil(start + 0.18);
        EXPECT_EQ(fly.Position(), from);
        RunUntil(start + 0.22);
        EXPECT_TRUE(fly.m_Sprite->ActiveSelf());
        EXPECT_EQ(fly.FacesLeft(), c.left);
        // Facing left is done by mirroring, with a negative x scale on the node.
        EXPECT_EQ(fly.LocalScale().x < 0, c.left);
        RunUntilParked(fly);
        // Progress 1.2 from speed 1 growing by 2 per second: t + t² = 1.2.
        EXPECT_NEAR(Now() - start, 0.2 + 0.7042, 3.0 / 60);
        EXPECT_NEAR(Distance(fly.Position().xy(), cell.Position), 0, kEps);
        EXPECT_EQ(fly.Position().z, 0.25f);
        EXPECT_EQ(events.Count(EFFECT_ID::METEOR_EXPLODE), c.burst ? 1 : 0);
    }
    // One sound per flight, burst or not; the count is not cleared between the two cases.
    EXPECT_EQ(SoundCount(SoundName::FireFly), 2);
}

class IronBoxBreakTest : public PlayTest {
protected:
    static constexpr EFFECT_ID kId = EFFECT_ID::BUBBLE_GLASS_EXPLODE;

    IronBoxBreak& Show(bool fade) {
        // A pool of one makes the next spawn return the same instance, which the tests rely on to
        // check that a second showing starts fresh.
        SimplePool::Preload(Prefab::Of<IronBoxBreak>(scene, "BUBBLE_GLASS_EXPLODE", kId, 2.0f, 3, fade), 1,
                            EnumName(kId));
        return *dynamic_cast<IronBoxBreak*>(Effect::Spawn(kId, {1, 115, 0}));
    }
};

TEST_F(IronBoxBreakTest, EachShowingPutsThePiecesBackAndThrowsThemUp) {
    IronBoxBreak& fx = Show(false);
    ASSERT_EQ(fx.m_Pieces.size(), 3u);
    std::vector<Vec3> home;
    // Home is recorded during the first showing, so comparing against it proves something only
    // from the second pass on, after the pieces have been thrown.
    for (const Node* p : fx.m_Pieces) home.push_back(p->LocalPosition());
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        for (std::size_t i = 0; i < fx.m_Pieces.size(); ++i) {
            EXPECT_EQ(fx.m_Pieces[i]->LocalPosition(), home[i]);
            EXPECT_EQ(fx.m_Pieces[i]->LocalScale(), (Vec2{1, 1}));
            EXPECT_EQ(fx.m_Bodies[i]->velocity, (Vec2{}));
            // The push is still pending here because no frame has run since the spawn; it has to
            // be read before the physics uses it.
            const Vec2 push = fx.m_Bodies[i]->PendingForce();
            EXPECT_GE(push.x, -100);
            EXPECT_LE(push.x, 100);
            EXPECT_GE(push.y, fx.minY);
            EXPECT_LE(push.y, fx.maxY);
        }
        RunUntil(Now() + 0.5);
        for (std::size_t i = 0; i < fx.m_Pieces.size(); ++i) EXPECT_NE(fx.m_Pieces[i]->LocalPosition(), home[i]);
        // Leaves a wrong scale behind for the next showing to put right.
        fx.m_Pieces[0]->SetLocalScale(0.3f);
        RunUntil(Now() + 2);
        ASSERT_FALSE(fx.ActiveInHierarchy());
        // This spawn begins the showing that the next pass inspects, so nothing may run between it
        // and those checks.
        ASSERT_EQ(Effect::Spawn(kId, {1, 115, 0}), &fx);
    }
    EXPECT_EQ(fx.minY, 400);
    EXPECT_EQ(fx.maxY, 500);
    for (const Sprite& s : fx.m_Sprites) EXPECT_EQ(s.color.a, 1);
}

TEST_F(IronBoxBreakTest, FadingPiecesStayOpaqueHalfASecondThenFadeOverHalfASecond) {
    IronBoxBreak& fx = Show(true);
    RunUntil(0.45);
    for (const Sprite& s : fx.m_Sprites) EXPECT_EQ(s.color.a, 1);
    RunUntil(0.75);
    // 0.75 s is midway through the fade from 0.5 to 1 s, hence alpha 0.5; the tolerance of 0.1
    // equals 0.05 s, or three frames.
    for (const Sprite& s : fx.m_Sprites) EXPECT_NEAR(s.color.a, 0.5f, 0.1f);
    RunUntil(1.1);
    for (const Sprite& s : fx.m_Sprites) EXPECT_EQ(s.color.a, 0);
    // Shown again: opaque from the start.
    RunUntil(2.1);
    ASSERT_EQ(Effect::Spawn(kId, {}), &fx);
    for (const Sprite& s : fx.m_Sprites) EXPECT_EQ(s.color, (Rgba{1, 1, 1, 1}));
}

}  // namespace
}  // namespace hexpop
