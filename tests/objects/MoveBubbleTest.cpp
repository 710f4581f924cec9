/*
 * Pops, replaces and reuses the bubbles that carry an icon, and follows what that does to the move
 * count, the icon and the recorded events. For the three move bubbles a pop changes the real move
 * count at once, then sends an icon flying to the counter, and the displayed count changes only on
 * its arrival. Pops below the shooter's line and pops in ruby mode are the exceptions. The
 * remaining tests cover delayed appearance, drawing order and the pictures taken from the game
 * manager. Order, board and event records are shared within a test, so loops clear or reset what
 * they count.
 */
#include <gtest/gtest.h>

#include "PickupFixture.h"
#include "core/EventManager.h"
#include "flow/GameManager.h"
#include "platform/MemorySettingsStore.h"
#include "platform/WallClock.h"

namespace hexpop {
namespace {

using test::PickupTestBase;

class MoveBubbleTest : public PickupTestBase {
protected:
    // Pops the object now (no delay).
    BoardObject& Pop(OBJECT_ID kind, int32_t x, int32_t y, OBJECT_COLOR color, float worldY = 0) {
        BoardObject& b = Place(kind, x, y, color);
        // A worldY of 0 means the object stays at its cell's height. Any other value moves it
        // vertically only, which stands in for a bubble that has already fallen.
        if (worldY != 0) b.SetPosition({b.Position().x, worldY, 0});
        b.Explode(0);
        return b;
    }
};

struct MoveCase {
    OBJECT_ID kind;
    // Signed: a negative number takes moves away.
    int32_t moves;
    const char* icon;
    int32_t endType;
};
constexpr MoveCase kMoveCases[] = {
    {OBJECT_ID::BUBBLE_ADD_MOVE, 3, "icon_add3", 1},
    {OBJECT_ID::BUBBLE_ADD_5_MOVE, 5, "icon_add5", 2},
    {OBJECT_ID::BUBBLE_CONSUME_MOVE, -3, "icon_take3", 0},
};

TEST_F(MoveBubbleTest, PoppedHighChangesTheMovesAtOnceAndTheCounterWhenTheIconArrives) {
    for (const MoveCase& c : kMoveCases) {
        SCOPED_TRACE(EnumName(c.kind));
        // Puts both counts back to kMoves for each kind, as the previous case has changed them.
        order.Setup(OBJECT_ID::DINO, 5, kMoves, 1);
        events.effects.clear();
        const double popped = Now();
        BoardObject& b = Pop(c.kind, 4, 6, OBJECT_COLOR::GREEN);
        const Vec2 poppedAt = b.Position().xy();

        // Checked before any frame runs: the real count has already moved while the displayed one
        // still waits for the icon. For the bubble that takes three, that is kMoves - 3 against
        // kMoves.
        EXPECT_EQ(order.m_Moves, kMoves + c.moves);
        EXPECT_EQ(order.m_MovesDisplay, kMoves);
        BubbleConsumeMoveFly* icon = FlyingIcon();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->m_IconPicture, c.icon);
        EXPECT_EQ(icon->m_EndType, c.endType);
        EXPECT_EQ(icon->m_SpritePicture, "bubble_GREEN");
        EXPECT_NEAR(Distance(icon->start.xy(), poppedAt), 0, 1e-4f);
        // This is the burst of the pop itself. The arrival adds a second, which is why the count
        // below is 2.
        EXPECT_EQ(events.Count(EFFECT_ID::EXPLOSIVE), 1);

        // Stops in the frame the displayed count changes, or fails after 3 seconds, so the time
        // measured next is the icon's flight to within two frames.
        ASSERT_TRUE(backend.RunUntil([&] { return order.m_MovesDisplay != kMoves; }, 3.0));
        EXPECT_NEAR(Now() - popped, kIconFlight, 2.0 / 60);
        EXPECT_EQ(order.m_MovesDisplay, kMoves + c.moves);
        EXPECT_EQ(order.m_Moves, kMoves + c.moves);
        EXPECT_NEAR(Distance(icon->Position().xy(), kCounterAt.xy()), 0, 1e-3f);
        EXPECT_FALSE(icon->ActiveInHierarchy());
        EXPECT_FALSE(icon->IsMoving);
        // The arrival bursts at the counter.
        ASSERT_EQ(events.Count(EFFECT_ID::EXPLOSIVE), 2);
        EXPECT_NEAR(Distance(events.effects.back().second, kCounterAt.xy()), 0, 1e-3f);
    }
    // Sounds are not cleared in the loop, so this is one pop for each of the three kinds; the
    // arrivals add no pop sound.
    EXPECT_EQ(SoundCount(SoundName::BubblePop), 3);
}

TEST_F(MoveBubbleTest, PoppedAfterFallingBelowTheShooterGrantsNothingAndSendsNoIcon) {
    for (const MoveCase& c : kMoveCases) {
        SCOPED_TRACE(EnumName(c.kind));
        // Between the shooter and the line 1.2 above it, and below it.
        for (const float y : {kGunY + 1.0f, kGunY - 2.0f}) {
            // The order is not set up again between cases, so a wrongly granted move would also
            // show in the checks that follow.
            Pop(c.kind, 4, 6, OBJECT_COLOR::BLUE, y);
            RunUntil(Now() + 1.0);
            EXPECT_EQ(order.m_Moves, kMoves);
            EXPECT_EQ(order.m_MovesDisplay, kMoves);
        }
    }
    EXPECT_EQ(events.Count(EFFECT_ID::BUBBLE_CONSUME_MOVE_FLY), 0);
    // The count of created instances still equals the preloaded stock, so no extra icon was made
    // either. The six quest reports below come from three kinds popped at two heights each.
    EXPECT_EQ(SimplePool::GetCreatedCount("BUBBLE_CONSUME_MOVE_FLY"), kPoolSize);
    EXPECT_EQ(Active("BUBBLE_CONSUME_MOVE_FLY"), 0);
    // Still a popped bubble of its colour.
    EXPECT_EQ(events.quests.size(), 6u);
}

TEST_F(MoveBubbleTest, ExplodeDelayHoldsTheIconButNotTheMoves) {
    BoardObject& b = Place(OBJECT_ID::BUBBLE_ADD_MOVE, 4, 6, OBJECT_COLOR::RED);
    b.Explode(0.5f);
    // The moves change within the Explode call; only the icon waits for the 0.5 second delay, so
    // it is absent at 0.45 and flying at 0.52.
    EXPECT_EQ(order.m_Moves, kMoves + 3);
    RunUntil(0.45);
    EXPECT_EQ(FlyingIcon(), nullptr);
    RunUntil(0.52);
    EXPECT_NE(FlyingIcon(), nullptr);
}

TEST_F(MoveBubbleTest, MoveBubbleCountedAsARubyLeavesTheMovesAlone) {
    board.gameMode = GAME_MODE::RUBY;
    order.Setup(OBJECT_ID::RUBY, 5, kMoves, 1);
    Pop(OBJECT_ID::BUBBLE_ADD_MOVE, 4, 1, OBJECT_COLOR::RED);
    RunUntil(3.0);
    // In ruby mode the pop advances the order by one and does nothing else a move bubble normally
    // does.
    EXPECT_EQ(order.m_OrderProgress, 1);
    EXPECT_EQ(order.m_Moves, kMoves);
    EXPECT_EQ(order.m_MovesDisplay, kMoves);
    EXPECT_EQ(events.Count(EFFECT_ID::BUBBLE_CONSUME_MOVE_FLY), 0);
}

TEST_F(MoveBubbleTest, PopsReportTheQuestBubbleOfTheirColourWithSoundAndEffect) {
    using enum OBJECT_ID;
    const struct {
        OBJECT_ID kind;
        bool quest;
        SoundName sound;
        EFFECT_ID effect;
    } cases[] = {
        {BUBBLE_ADD_MOVE, true, SoundName::BubblePop, EFFECT_ID::EXPLOSIVE},
        {BUBBLE_ADD_5_MOVE, true, SoundName::BubblePop, EFFECT_ID::EXPLOSIVE},
        {BUBBLE_CONSUME_MOVE, true, SoundName::BubblePop, EFFECT_ID::EXPLOSIVE},
        {BUBBLE_MAGNET, true, SoundName::BubblePop, EFFECT_ID::EXPLOSIVE},
        {BUBBLE_PLANE, true, SoundName::BubblePop, EFFECT_ID::EXPLOSIVE},
        {BUBBLE_TREE, false, SoundName::Moss, EFFECT_ID::BUBBLE_TREE_EXPLODE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.kind));
        // Each kind starts with empty records, so the exact counts below belong to its own pop.
        events.quests.clear();
        events.effects.clear();
        backend.ClearSounds();
        const BoardObject& b = Pop(c.kind, 2, 3, OBJECT_COLOR::PURPLE);
        const Vec2 at = b.Position().xy();
        // No frame has run since the pop: with a delay of 0 the sound, the effect and the quest
        // report come within the Explode call.
        EXPECT_EQ(SoundCount(c.sound), 1);
        ASSERT_GE(events.effects.size(), 1u);
        EXPECT_EQ(events.effects.back().first, c.effect);
        EXPECT_NEAR(Distance(events.effects.back().second, at), 0, 1e-4f);
        if (c.quest) {
            ASSERT_EQ(events.quests.size(), 1u);
            EXPECT_EQ(events.quests[0].slot, 1);
            EXPECT_EQ(events.quests[0].type, QUEST_TYPE::BUBBLE);
            EXPECT_EQ(events.quests[0].color, OBJECT_COLOR::PURPLE);
        } else {
            EXPECT_TRUE(events.quests.empty());
        }
        RunUntil(Now() + 1.0);
    }
}

TEST_F(MoveBubbleTest, ReplacedTreeShowsItsMossBurst) {
    BoardObject& tree = Place(OBJECT_ID::BUBBLE_TREE, 5, 5, OBJECT_COLOR::YELLOW);
    // Despawn with a delay is how an object is replaced rather than popped. The tree still bursts
    // with its sound when the 0.2 seconds are over, but reports no quest.
    tree.Despawn(0.2f);
    RunUntil(0.15);
    EXPECT_EQ(events.Count(EFFECT_ID::BUBBLE_TREE_EXPLODE), 0);
    RunUntil(0.25);
    EXPECT_EQ(events.Count(EFFECT_ID::BUBBLE_TREE_EXPLODE), 1);
    EXPECT_EQ(SoundCount(SoundName::Moss), 1);
    EXPECT_FALSE(tree.ActiveInHierarchy());
    EXPECT_TRUE(events.quests.empty());
}

// Reads the icon of any of the six iconed kinds.
const Sprite& IconOf(BoardObject& b) {
    // Each class has its own m_IconSprite, which cannot be reached through BoardObject, so the
    // class has to be found first.
    if (auto* o = dynamic_cast<BubbleAddMove*>(&b)) return o->m_IconSprite;
    if (auto* o = dynamic_cast<BubbleAdd5Move*>(&b)) return o->m_IconSprite;
    if (auto* o = dynamic_cast<BubbleConsumeMove*>(&b)) return o->m_IconSprite;
    if (auto* o = dynamic_cast<BubbleMagnet*>(&b)) return o->m_IconSprite;
    if (auto* o = dynamic_cast<BubblePaperPlane*>(&b)) return o->m_IconSprite;
    // A cast to a reference throws std::bad_cast on failure, so an object of some other class
    // stops the test instead of yielding a wrong sprite.
    return dynamic_cast<BubbleTree&>(b).m_IconSprite;
}

struct IconCase {
    OBJECT_ID kind;
    const char* icon;
    // False only for the magnet, whose icon stays visible while its bubble is still hidden.
    bool iconHidesOnAppear;
};
constexpr IconCase kIconCases[] = {
    {OBJECT_ID::BUBBLE_ADD_MOVE, "icon_add3", true},      {OBJECT_ID::BUBBLE_ADD_5_MOVE, "icon_add5", true},
    {OBJECT_ID::BUBBLE_CONSUME_MOVE, "icon_take3", true}, {OBJECT_ID::BUBBLE_MAGNET, "icon_magnet", false},
    {OBJECT_ID::BUBBLE_PLANE, "icon_plane", true},        {OBJECT_ID::BUBBLE_TREE, "icon_tree", true},
};

TEST_F(MoveBubbleTest, SwappedInBubbleAndIconAppearAfterTheDelayExceptTheMagnetIcon) {
    for (const IconCase& c : kIconCases) {
        SCOPED_TRACE(EnumName(c.kind));
        BoardObject& b = Place(c.kind, 3, 3, OBJECT_COLOR::ORANGE);
        EXPECT_EQ(b.m_Sprite.picture, "bubble_ORANGE");
        EXPECT_EQ(IconOf(b).picture, c.icon);
        const double start = Now();
        b.DelayAppear(0.3f, OBJECT_COLOR::RED);
        EXPECT_FALSE(b.m_Sprite.enabled);
        EXPECT_EQ(IconOf(b).enabled, !c.iconHidesOnAppear);
        // Checks at 0.28 and 0.32 enclose the end of the 0.3 second delay.
        RunUntil(start + 0.28);
        EXPECT_FALSE(b.m_Sprite.enabled);
        RunUntil(start + 0.32);
        EXPECT_TRUE(b.m_Sprite.enabled);
        EXPECT_TRUE(IconOf(b).enabled);
        SimplePool::Despawn(&b);
    }
}

TEST_F(MoveBubbleTest, IconFollowsTheDrawingOrderAndSetUpRestoresIt) {
    for (const IconCase& c : kIconCases) {
        SCOPED_TRACE(EnumName(c.kind));
        BoardObject& b = Place(c.kind, 3, 3, OBJECT_COLOR::BLUE);
        b.Fall(0);  // a falling object is drawn in front
        EXPECT_EQ(b.m_Sprite.order, 1);
        EXPECT_EQ(IconOf(b).order, 1);
        // Reused from the pool while hidden for an appearance.
        b.DelayAppear(5, OBJECT_COLOR::NONE);
        SimplePool::Despawn(&b);
        BoardObject& again = Place(c.kind, 3, 3, OBJECT_COLOR::BLUE);
        // The same instance must come back, or the checks below would only describe a fresh
        // object. Set-up has to undo both the raised order from the fall and the hiding from the
        // unfinished 5 second appearance.
        EXPECT_EQ(&again, &b);
        EXPECT_EQ(IconOf(again).order, 0);
        EXPECT_TRUE(IconOf(again).enabled);
        EXPECT_TRUE(again.m_Sprite.enabled);
        SimplePool::Despawn(&again);
    }
}

TEST_F(MoveBubbleTest, LooksComeFromTheColourListsOfTheGameManager) {
    MemorySettingsStore store;
    ManualWallClock clock;
    EventManager bus;
    GameManager& gm = scene.Create<GameManager>(store, clock, bus);
    // RED takes entry 5 of both lists, hence picture b5 and the one colour filled in. Its bytes
    // become fractions of 255, so 51 turns into 0.2.
    gm.m_BubbleSprites = {"b0", "b1", "b2", "b3", "b4", "b5", "b6"};
    gm.m_BubbleColors = {{}, {}, {}, {}, {}, {255, 0, 51, 255}, {}};
    BoardObject& b = Place(OBJECT_ID::BUBBLE_CONSUME_MOVE, 3, 3, OBJECT_COLOR::RED);
    EXPECT_EQ(b.m_Sprite.picture, "b5");
    b.Explode(0);
    BubbleConsumeMoveFly* icon = FlyingIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->m_SpritePicture, "b5");
    EXPECT_EQ(icon->m_TrailColor, (Rgba{1, 0, 0.2f, 1}));
    // The manager was built on locals of this test, while the scene outlives them. It is therefore
    // destroyed, and a frame run, before they go out of scope.
    scene.Destroy(gm);
    RunFrames(1);
}

}  // namespace
}  // namespace hexpop
