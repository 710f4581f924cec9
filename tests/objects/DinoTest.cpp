/*
 * Takes the nine dino kinds through their life: set up from a pool, idling with a fidget now and
 * then, broken when freed, and parked again. Many tests loop over kDinos or a local case table,
 * place a dino, step the clock to just before or just after a due moment, and despawn the dino or
 * let it leave before the next kind takes the same cell. Loops that let the clock run on measure
 * from t0, while tests with a single dino use times from the start of the test. Sounds, effects
 * and order progress add up within a test, so a loop that counts them resets them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DinoFixture.h"
#include "level/Footprint.h"
#include "platform/Collider2D.h"

namespace hexpop {
namespace {

using test::DinoPlayTest;

constexpr float kEps = 1e-4f;

// An object back in its pool is inactive, so this stands for having left the board.
bool Parked(const Node& n) { return !n.ActiveInHierarchy(); }

// What the idle cycle of a kind should look like: the looping animation, the fidget that
// interrupts it, and the seconds from one fidget to the next.
struct DinoKind {
    OBJECT_ID kind;
    const char* idle;
    const char* fidget;
    double period;  // 0: drawn afresh each cycle
};

// The names are compared as exact strings, so the capital in "Idle1" and "Idle2" of the two colour
// kinds matters.
constexpr DinoKind kDinos[] = {
    {OBJECT_ID::DINO, "idle1", "idle2", 3},
    {OBJECT_ID::DINO_IN_CAGE, "idle1", "idle2", 0},
    {OBJECT_ID::DINO_BUBBLE, "idle1", "idle2", 3},
    {OBJECT_ID::DINO_BUBBLE_HEXA, "idle1", "idle2", 3},
    {OBJECT_ID::DINO_BUBBLE_TRIANGLE, "idle1", "idle2", 3},
    {OBJECT_ID::DINO_BUBBLE_TRIANGLE_REVERSER, "idle1", "idle2", 3},
    {OBJECT_ID::DINO_COLOR, "Idle1", "Idle2", 4},
    {OBJECT_ID::DINO_COLOR_DIAMOND, "Idle1", "Idle2", 4},
    {OBJECT_ID::DINO_ROTATE, "idle1", "idle2", 3},
};

// The second collider of the three kinds that have one, or null for the others. The member is
// declared in each class separately, hence the chain of casts.
Collider2D* SubColliderOf(BoardObject& obj) {
    if (auto* d = dynamic_cast<DinoBubbleHexa*>(&obj)) return d->m_SubCollider;
    if (auto* d = dynamic_cast<DinoBubbleTriangle*>(&obj)) return d->m_SubCollider;
    if (auto* d = dynamic_cast<DinoBubbleTriangleReverser*>(&obj)) return d->m_SubCollider;
    return nullptr;
}

TEST_F(DinoPlayTest, EveryDinoIsDrawnByItsSkeletonLoopingItsIdleFromTheEndOfTheFrame) {
    for (const DinoKind& d : kDinos) {
        BoardObject& obj = PlaceDino(d.kind);
        const DinoParts* parts = DinoPartsOf(obj);
        ASSERT_NE(parts, nullptr) << EnumName(d.kind);
        EXPECT_FALSE(obj.m_HasSprite) << EnumName(d.kind);
        EXPECT_TRUE(parts->SkeletonActive()) << EnumName(d.kind);
        EXPECT_FALSE(parts->WarningShown()) << EnumName(d.kind);
        // Setting up does not start an animation; track 0 stays empty until the first frame has
        // run.
        EXPECT_EQ(Playing(obj), "") << EnumName(d.kind);
        RunFrames(1);
        EXPECT_EQ(Playing(obj), d.idle) << EnumName(d.kind);
        EXPECT_TRUE(Looping(obj)) << EnumName(d.kind);
        SimplePool::Despawn(&obj);
    }
    // A plain bubble has no dino parts, and the lookup answers null instead of failing.
    EXPECT_EQ(DinoPartsOf(PlaceBubble(3, 4)), nullptr);
}

TEST_F(DinoPlayTest, FidgetComesEveryPeriodWithTheIdleLoopQueuedAfterIt) {
    for (const DinoKind& d : kDinos) {
        // The caged dino has no fixed period; the next test measures its intervals.
        if (d.period == 0) continue;
        const double t0 = Now();
        BoardObject& obj = PlaceDino(d.kind);
        RunUntil(t0 + d.period - 0.05);
        EXPECT_EQ(Playing(obj), d.idle) << EnumName(d.kind);

        RunUntil(t0 + d.period + kFrame);
        EXPECT_EQ(Playing(obj), d.fidget) << EnumName(d.kind);
        EXPECT_FALSE(Looping(obj)) << EnumName(d.kind);
        // The idle loop is already queued as the first entry behind the fidget, so the return to
        // idle needs no timer of its own.
        EXPECT_EQ(obj.m_Animation->QueuedAnimation(0, 0), d.idle) << EnumName(d.kind);

        // The idle loop follows once the fidget has played through.
        RunUntil(t0 + d.period + DinoParts::kFidgetSeconds + 3 * kFrame);
        EXPECT_EQ(Playing(obj), d.idle) << EnumName(d.kind);
        EXPECT_TRUE(Looping(obj)) << EnumName(d.kind);

        // And the cycle starts over.
        RunUntil(t0 + 2 * d.period + kFrame);
        EXPECT_EQ(Playing(obj), d.fidget) << EnumName(d.kind);
        SimplePool::Despawn(&obj);
    }
}

TEST_F(DinoPlayTest, CagedDinoFidgetsAtIrregularIntervalsBetweenSixAndTwelveSeconds) {
    const double t0 = Now();
    BoardObject& obj = PlaceDino(OBJECT_ID::DINO_IN_CAGE);
    std::vector<double> fidgets;
    // The idle loop raises Start events too, so the name has to be checked for fidgets alone to be
    // timed.
    obj.m_Animation->SetListener([&fidgets, this](const AnimationEvent& e) {
        if (e.type == AnimationEventType::Start && e.animation == "idle2") fidgets.push_back(Now());
    });
    RunUntil(t0 + 100);

    // Even at the longest gap, 12 s plus a frame, 100 s hold eight fidgets: 8 * 12.02 is about 96.
    ASSERT_GE(fidgets.size(), 8u);
    // The first gap runs from the placement, so the wait before the first fidget has to keep the
    // same limits as the later ones.
    std::vector<double> gaps{fidgets[0] - t0};
    for (std::size_t i = 1; i < fidgets.size(); ++i) gaps.push_back(fidgets[i] - fidgets[i - 1]);
    for (const double gap : gaps) {
        EXPECT_GE(gap, 6.0 - 1e-6);
        // A frame of slack at the top, because a fidget that falls due between two frames shows on
        // the later one.
        EXPECT_LE(gap, 12.0 + kFrame);
    }
    const auto [shortest, longest] = std::minmax_element(gaps.begin(), gaps.end());
    // A fixed period would leave a spread of about a frame; more than a second shows that the
    // interval is drawn anew.
    EXPECT_GT(*longest - *shortest, 1.0);
}

TEST_F(DinoPlayTest, ColourDinoWearsTheSkinOfItsColour) {
    // The skin names do not all follow the colour names: ORANGE wears "Cyan", and "blue" is in
    // lower case. NONE and a value outside the enum, here 99, fall back to "blue".
    const struct {
        OBJECT_COLOR color;
        const char* skin;
    } cases[] = {
        {OBJECT_COLOR::BLUE, "blue"},     {OBJECT_COLOR::GREEN, "Green"},   {OBJECT_COLOR::ORANGE, "Cyan"},
        {OBJECT_COLOR::PINK, "Pink"},     {OBJECT_COLOR::PURPLE, "Purple"}, {OBJECT_COLOR::RED, "Red"},
        {OBJECT_COLOR::YELLOW, "Yellow"}, {OBJECT_COLOR::NONE, "blue"},     {static_cast<OBJECT_COLOR>(99), "blue"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DinoColor::GetSkin(c.color), c.skin) << ToInt(c.color);
        BoardObject& obj = PlaceDino(OBJECT_ID::DINO_COLOR, 3, 4, c.color);
        EXPECT_EQ(obj.m_Animation->Skin(), c.skin) << ToInt(c.color);
        SimplePool::Despawn(&obj);
    }
}

TEST_F(DinoPlayTest, EachKindBreaksItsOwnWay) {
    const struct {
        OBJECT_ID kind;
        // The order target that counts this kind. The first six rows count as DINO, the two colour
        // kinds as DINO_COLOR, and the rotating dino as itself.
        OBJECT_ID target;
        const char* playing;  // on track 0 right after the break
        bool loop;
        int mouseBreaks;
        EFFECT_ID effect;
        // Whether the idle cycle outlives the break. If it does, the fidget due at 3 s replaces
        // the break animation while the dino waits to leave.
        bool cycleGoesOn;
    } cases[] = {
        {OBJECT_ID::DINO, OBJECT_ID::DINO, "break", false, 1, EFFECT_ID::NONE, false},
        {OBJECT_ID::DINO_IN_CAGE, OBJECT_ID::DINO, "break", false, 1, EFFECT_ID::BUBBLE_TREE_EXPLODE, false},
        {OBJECT_ID::DINO_BUBBLE, OBJECT_ID::DINO, "break", false, 1, EFFECT_ID::NONE, false},
        {OBJECT_ID::DINO_BUBBLE_HEXA, OBJECT_ID::DINO, "break", false, 1, EFFECT_ID::NONE, true},
        {OBJECT_ID::DINO_BUBBLE_TRIANGLE, OBJECT_ID::DINO, "Break", false, 1, EFFECT_ID::NONE, true},
        {OBJECT_ID::DINO_BUBBLE_TRIANGLE_REVERSER, OBJECT_ID::DINO, "Break", true, 1, EFFECT_ID::NONE, true},
        {OBJECT_ID::DINO_COLOR, OBJECT_ID::DINO_COLOR, "break", false, 1, EFFECT_ID::NONE, false},
        {OBJECT_ID::DINO_COLOR_DIAMOND, OBJECT_ID::DINO_COLOR, "break", false, 1, EFFECT_ID::NONE, false},
        {OBJECT_ID::DINO_ROTATE, OBJECT_ID::DINO_ROTATE, "idle1", true, 0, EFFECT_ID::NONE, false},
    };
    for (const auto& c : cases) {
        // Nine are asked for, so one freed dino does not complete the order. Setup also brings the
        // progress back to 0, which the check for 1 below relies on.
        order.Setup(c.target, 9, 20, 1);
        backend.ClearSounds();
        events.effects.clear();
        const double t0 = Now();
        BoardObject& obj = PlaceDino(c.kind);
        const Vec2 at = obj.Position().xy();
        // For the kinds with a 3 s period this is 0.1 s before the fidget, so the fidget falls
        // into the pause after the break.
        RunUntil(t0 + 2.9);
        // Raised on purpose, so that the check after Explode shows the break taking the mark down.
        obj.ShowWarningThunderCloud();

        // Freed with no delay: the break runs at once, the token leaves later.
        obj.Explode(0);
        EXPECT_EQ(order.m_OrderProgress, 1) << EnumName(c.kind);
        EXPECT_EQ(Playing(obj), c.playing) << EnumName(c.kind);
        EXPECT_EQ(Looping(obj), c.loop) << EnumName(c.kind);
        EXPECT_FALSE(DinoPartsOf(obj)->WarningShown()) << EnumName(c.kind);
        EXPECT_EQ(SoundCount(SoundName::MouseBreak), c.mouseBreaks) << EnumName(c.kind);
        if (c.effect == EFFECT_ID::NONE) {
            EXPECT_TRUE(events.effects.empty()) << EnumName(c.kind);
        } else {
            ASSERT_EQ(events.effects.size(), 1u) << EnumName(c.kind);
            EXPECT_EQ(events.effects[0].first, c.effect) << EnumName(c.kind);
            EXPECT_NEAR(Distance(events.effects[0].second, at), 0, kEps) << EnumName(c.kind);
        }

        // Past the 3 s fidget time, still on the board during the pause.
        RunUntil(t0 + 3 + 2 * kFrame);
        // The dino was freed at 2.9 s and leaves 0.6 s later, at 3.5 s, so at about 3.03 s it must
        // still be standing here.
        ASSERT_FALSE(Parked(obj)) << EnumName(c.kind);
        EXPECT_EQ(Playing(obj), c.cycleGoesOn ? "idle2" : c.playing) << EnumName(c.kind);
        RunUntil(t0 + 2.9 + 0.6 + kFrame);
        EXPECT_TRUE(Parked(obj)) << EnumName(c.kind);
    }
}

TEST_F(DinoPlayTest, CountedDinoBreaksThenItsTokenFliesToThePanel) {
    order.Setup(OBJECT_ID::DINO, 1, 20, 1);
    BoardObject& dino = PlaceDino(OBJECT_ID::DINO);
    // The order counts the dino inside the call. The break waits for the 0.2 s delay, and the
    // token for another 0.6 s, which gives the 0.8 s below.
    dino.Explode(0.2f);
    EXPECT_EQ(order.m_OrderProgress, 1);
    RunUntil(0.2 - kFrame);
    EXPECT_EQ(Playing(dino), "idle1");
    RunUntil(0.2 + kFrame);
    EXPECT_EQ(Playing(dino), "break");
    EXPECT_EQ(SoundCount(SoundName::MouseBreak), 1);
    EXPECT_EQ(Active("ORDER_COLLECT"), 0);
    RunUntil(0.8 + kFrame);
    EXPECT_TRUE(Parked(dino));
    EXPECT_EQ(Active("ORDER_COLLECT"), 1);
}

TEST_F(DinoPlayTest, SubColliderCoversTheRestOfTheFootprintUntilTheDinoLeaves) {
    const int32_t x = 5, y = 6;
    std::vector<Collider2D*> hits;
    // Asks the physics scene which colliders lie under the centre of a cell and looks for this one
    // among them. Other colliders may be hit at the same point, so the whole list is searched.
    auto covers = [&](const Collider2D* c, CellXY cell) {
        scene.Physics().OverlapPoint(board.GetTilePosition(cell.X, cell.Y), LayerBit(kLayerBubble), hits);
        return std::find(hits.begin(), hits.end(), c) != hits.end();
    };
    for (OBJECT_ID kind :
         {OBJECT_ID::DINO_BUBBLE_HEXA, OBJECT_ID::DINO_BUBBLE_TRIANGLE, OBJECT_ID::DINO_BUBBLE_TRIANGLE_REVERSER}) {
        BoardObject& obj = PlaceDino(kind, x, y);
        Collider2D* sub = SubColliderOf(obj);
        ASSERT_NE(sub, nullptr) << EnumName(kind);
        const CellList footprint = Footprint(kind, x, y);
        // With an empty footprint the loop below would pass without checking a cell, and
        // footprint[0] further down would be out of range.
        ASSERT_FALSE(footprint.empty());
        for (CellXY cell : footprint)
            EXPECT_TRUE(covers(sub, cell)) << EnumName(kind) << " " << cell.X << "," << cell.Y;
        // Neighbours outside the footprint are left to their own objects.
        for (CellXY cell : Neighbours(x, y, 30, 30)) {
            if (std::find(footprint.begin(), footprint.end(), cell) != footprint.end()) continue;
            EXPECT_FALSE(covers(sub, cell)) << EnumName(kind) << " " << cell.X << "," << cell.Y;
        }

        obj.Explode(0);
        // The collider goes off inside Explode, not when the dino is parked, so the cells are open
        // during the pause as well.
        EXPECT_FALSE(sub->enabled) << EnumName(kind);
        EXPECT_FALSE(covers(sub, footprint[0])) << EnumName(kind);
        // Init alone switches the collider on again, without a trip through the pool.
        obj.Init();
        EXPECT_TRUE(sub->enabled) << EnumName(kind);
        SimplePool::Despawn(&obj);
    }
}

TEST_F(DinoPlayTest, RotatingDinoKeepsItsSkeletonUprightWhileTurningWithTheField) {
    // World rotation expected of the skeleton once the field has turned by 30 degrees. It stays at
    // 0 in DINO_ROTATE mode and turns along with the field in DINO mode.
    const struct {
        GAME_MODE mode;
        float skeleton;
    } cases[] = {
        {GAME_MODE::DINO_ROTATE, 0},
        {GAME_MODE::DINO, 30},
    };
    for (const auto& c : cases) {
        board.gameMode = c.mode;
        board.bubbleGroup->SetLocalRotation(0);
        BoardObject& obj = PlaceDino(OBJECT_ID::DINO_ROTATE, 15, 17);
        // Turned after the placement, so the dino has to follow a moving field; the frame that
        // follows gives it the chance to correct its skeleton.
        board.bubbleGroup->SetLocalRotation(30);
        RunFrames(1);
        // The remainder folds the difference into -180 to 180, so an angle of 390 or -330 counts
        // as 30.
        EXPECT_NEAR(std::remainder(obj.Rotation() - 30, 360.0f), 0, kEps) << EnumName(c.mode);
        EXPECT_NEAR(std::remainder(DinoPartsOf(obj)->SkeletonRotation() - c.skeleton, 360.0f), 0, kEps)
            << EnumName(c.mode);
        SimplePool::Despawn(&obj);
    }
    board.bubbleGroup->SetLocalRotation(0);
}

TEST_F(DinoPlayTest, SwappedInColourDinoShowsItsSkeletonAfterTheDelay) {
    BoardObject& obj = PlaceDino(OBJECT_ID::DINO_COLOR, 3, 4, OBJECT_COLOR::RED);
    const DinoParts& parts = *DinoPartsOf(obj);
    // The colour passed here differs from the placed one on purpose: the skin checked at the end
    // is still "Red".
    obj.DelayAppear(0.3f, OBJECT_COLOR::BLUE);
    EXPECT_FALSE(parts.SkeletonActive());
    RunUntil(0.3 - kFrame);
    EXPECT_FALSE(parts.SkeletonActive());
    // The idle cycle keeps its time while the skeleton is hidden.
    EXPECT_EQ(Playing(obj), "Idle1");
    RunUntil(0.3 + kFrame);
    EXPECT_TRUE(parts.SkeletonActive());
    EXPECT_EQ(obj.m_Animation->Skin(), "Red");
}

TEST_F(DinoPlayTest, WarningMarkFollowsTheThunderCloud) {
    for (const DinoKind& d : kDinos) {
        BoardObject& obj = PlaceDino(d.kind);
        const DinoParts& parts = *DinoPartsOf(obj);
        obj.ShowWarningThunderCloud();
        EXPECT_TRUE(parts.WarningShown()) << EnumName(d.kind);
        obj.HideWarningThunderCloud();
        EXPECT_FALSE(parts.WarningShown()) << EnumName(d.kind);
        obj.ShowWarningThunderCloud();
        // Init has to clear the mark by itself, with no call to HideWarningThunderCloud.
        obj.Init();
        EXPECT_FALSE(parts.WarningShown()) << EnumName(d.kind);
        SimplePool::Despawn(&obj);
    }
}

TEST_F(DinoPlayTest, ReusedDinoStartsAfreshFromItsPool) {
    // Target already complete: a dino that leaves explodes in place and is
    // parked at once.
    order.Setup(OBJECT_ID::DINO, 0, 20, 1);
    for (const DinoKind& d : kDinos) {
        const double t0 = Now();
        BoardObject& obj = PlaceDino(d.kind);
        DinoParts& parts = *DinoPartsOf(obj);
        RunUntil(t0 + 2);
        obj.ShowWarningThunderCloud();
        // Leaves as much behind as possible: a mark, a hidden skeleton with a long delay running,
        // a turned skeleton and an idle cycle two seconds old.
        obj.DelayAppear(10, OBJECT_COLOR::RED);
        parts.m_Skeleton->SetLocalRotation(45);
        obj.Explode(0);
        ASSERT_TRUE(Parked(obj)) << EnumName(d.kind);

        const double t1 = Now();
        BoardObject& again = PlaceDino(d.kind);
        // The checks below say something about leftovers only when the pool returns the very same
        // object.
        ASSERT_EQ(&again, &obj) << EnumName(d.kind);
        EXPECT_FALSE(obj.m_Destroyed) << EnumName(d.kind);
        EXPECT_TRUE(obj.m_Collider->enabled) << EnumName(d.kind);
        if (Collider2D* sub = SubColliderOf(obj)) {
            EXPECT_TRUE(sub->enabled) << EnumName(d.kind);
        }
        EXPECT_FALSE(parts.WarningShown()) << EnumName(d.kind);
        EXPECT_TRUE(parts.SkeletonActive()) << EnumName(d.kind);
        EXPECT_EQ(parts.m_Skeleton->LocalRotation(), 0) << EnumName(d.kind);
        EXPECT_EQ(Playing(obj), "") << EnumName(d.kind);
        RunFrames(1);
        EXPECT_EQ(Playing(obj), d.idle) << EnumName(d.kind);
        // Nothing of the first placement's idle cycle is left (it would
        // have fidgeted 3 s after t0).
        RunUntil(t1 + 2.9);
        // t1 is t0 + 2, so an old 3 s cycle would have fidgeted at t1 + 1 and an old 4 s cycle at
        // t1 + 2. The new cycle is not due before t1 + 3.
        EXPECT_EQ(Playing(obj), d.idle) << EnumName(d.kind);
        SimplePool::Despawn(&obj);
    }
}

TEST_F(DinoPlayTest, InitOnTheBoardKeepsASingleIdleCycle) {
    BoardObject& dino = PlaceDino(OBJECT_ID::DINO);
    RunUntil(2);
    // Restarts the cycle at 2 s. The fidget once due at 3 s must not come, and the new one is due
    // at 2 + 3 = 5 s.
    dino.Init();
    RunUntil(3 + 2 * kFrame);
    EXPECT_EQ(Playing(dino), "idle1");
    RunUntil(5 + 2 * kFrame);
    EXPECT_EQ(Playing(dino), "idle2");
}

TEST_F(DinoPlayTest, ReplacedDiamondDinoSparklesWhereItStood) {
    BoardObject& obj = PlaceDino(OBJECT_ID::DINO_COLOR_DIAMOND);
    const Vec2 at = obj.Position().xy();
    // Despawn replaces the dino instead of freeing it, so the diamond sound and effect play, while
    // the break sound stays out and the order does not advance.
    obj.Despawn(0.1f);
    RunUntil(0.1 + kFrame);
    EXPECT_TRUE(Parked(obj));
    EXPECT_EQ(SoundCount(SoundName::Diamond), 1);
    EXPECT_EQ(SoundCount(SoundName::MouseBreak), 0);
    ASSERT_EQ(events.Count(EFFECT_ID::DIAMOND_EXPLODE), 1);
    EXPECT_NEAR(Distance(events.effects.back().second, at), 0, kEps);
    EXPECT_EQ(order.m_OrderProgress, 0);
}

}  // namespace
}  // namespace hexpop
