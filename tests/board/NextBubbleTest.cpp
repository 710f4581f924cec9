/*
 * Checks how the gun's queue is refilled and how colours are chosen for it. A test puts bubbles in
 * view, sets the held-back or start colours, calls GenerateNewPlayerBall and reads the two or
 * three slots. Bubbles already queued move up and only the free slots get new ones, so tests that
 * repeat the draw reset the gun and reseed the random generator first. Positions and sizes are
 * read after the scene has run, since the bubbles grow into their places.
 */
#include <algorithm>
#include <set>

#include "ShotFixture.h"

namespace hexpop::test::resolve {
namespace {

using enum OBJECT_ID;
using C = OBJECT_COLOR;

class NextBubbleTest : public BoardShotTest {
protected:
    // With one shot already fired and a high level, the fixed opening pairs stay out of play, so
    // colours come from the view unless a test sets these values back.
    void SetUp() override {
        BoardShotTest::SetUp();
        board.perLevel.shootCount = 1;
        board.m_PlayingLevel = 20;
    }

    // One bubble per colour along row 3.
    void InView(std::initializer_list<C> colors) {
        // Columns are filled from 0, so two colours take (0, 3) and (1, 3).
        int32_t x = 0;
        for (C c : colors) Bubble(x++, 3, c);
    }
    // An empty slot reads as NONE, so a missing bubble shows up as a failed comparison and not as
    // a null access.
    C Loaded() const { return gun.playerBubble ? gun.playerBubble->m_Color : C::NONE; }
    C Next() const { return gun.playerBubble2 ? gun.playerBubble2->m_Color : C::NONE; }
    C Third() const { return gun.playerBubble3 ? gun.playerBubble3->m_Color : C::NONE; }
    // The shot leaves: the loaded slot empties and the board refills.
    void FireAndRefill() {
        // The bubble goes back to its pool before the pointer is cleared. The refill then finds
        // the first slot empty and moves the others up.
        SimplePool::Despawn(gun.playerBubble);
        gun.playerBubble = nullptr;
        board.perLevel.shootCount += 1;
        board.GenerateNewPlayerBall();
    }
    // Takes a bubble from the pool and hangs it on the gun but puts it in no slot, so the caller
    // has to assign it. Its picture is not matched to the colour here.
    PlayerBubble& QueueBubble(C color) {
        auto* b = static_cast<PlayerBubble*>(SimplePool::Spawn("PlayerBubbleBUBBLE", gun.anchorBubble2->Position()));
        b->SetParent(&gun, true);
        b->m_Color = color;
        return *b;
    }
};

// Two colours in view minus the held-back red leave only blue. The next bubble usually differs
// from the loaded one, but with a single colour left both slots have to share it.
TEST_F(NextBubbleTest, HeldBackColourLeavesTheOtherForBothSlots) {
    InView({C::RED, C::BLUE});
    board.perLevel.ignoreColors = {C::RED};
    board.GenerateNewPlayerBall();
    EXPECT_EQ(Loaded(), C::BLUE);
    EXPECT_EQ(Next(), C::BLUE);
    EXPECT_EQ(board.perLevel.ignoreColors, std::vector<C>{C::RED}) << "one colour left: nothing to reset";
}

// The held-back list is read from the front, and yellow, which is not in view, ends the walk
// before red is reached. All three colours stay available, and the list is left as it was.
TEST_F(NextBubbleTest, WalkStopsAtAColourNotInView) {
    InView({C::RED, C::BLUE, C::GREEN});
    std::set<C> loaded;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        gun.Reset();
        Random::Current().Seed(seed);
        // Filled again for each seed, so that every draw starts from the same list.
        board.perLevel.ignoreColors = {C::YELLOW, C::RED};
        board.GenerateNewPlayerBall();
        loaded.insert(Loaded());
        EXPECT_EQ(board.perLevel.ignoreColors, (std::vector<C>{C::YELLOW, C::RED}));
        EXPECT_EQ(board.perLevel.spawnColors.size(), 2u) << "three colours, minus the loaded one";
        EXPECT_NE(Next(), Loaded());
    }
    EXPECT_EQ(loaded, (std::set<C>{C::RED, C::BLUE, C::GREEN})) << "red is not held back";
}

// Three colours minus red leave two, which is where the list is cleared. Red is still missing from
// this draw and becomes available again from the next one.
TEST_F(NextBubbleTest, HoldingBackDownToTwoColoursResetsTheList) {
    InView({C::RED, C::BLUE, C::GREEN});
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        gun.Reset();
        Random::Current().Seed(seed);
        board.perLevel.ignoreColors = {C::RED};
        board.GenerateNewPlayerBall();
        EXPECT_NE(Loaded(), C::RED);
        EXPECT_NE(Next(), C::RED);
        EXPECT_NE(Next(), Loaded());
        EXPECT_TRUE(board.perLevel.ignoreColors.empty());
    }
}

TEST_F(NextBubbleTest, StartColoursWhenNoColourIsInView) {
    board.boardHeightViewSize = 2;  // rows 10 and 11 only
    Bubble(2, 3, C::RED);           // out of view
    // Being in view is not enough: the stone has no colour to offer, so the choice still falls
    // back to the start colours.
    Place(STONE, 2, 10);            // in view, colourless
    board.perLevel.startColors = {C::GREEN, C::YELLOW};
    board.GenerateNewPlayerBall();
    const std::set<C> both{Loaded(), Next()};
    EXPECT_EQ(both, (std::set<C>{C::GREEN, C::YELLOW}));
}

TEST_F(NextBubbleTest, NoColourAnywhereLeavesTheQueueEmpty) {
    Place(STONE, 2, 3);
    board.GenerateNewPlayerBall();
    EXPECT_EQ(gun.playerBubble, nullptr);
    EXPECT_EQ(gun.playerBubble2, nullptr);
    // All pooled bubbles are still inactive, so the board looked for a colour before taking a
    // bubble and has none to give back.
    EXPECT_EQ(SimplePool::GetInactiveCount("PlayerBubbleBUBBLE"), kPoolSize) << "no bubble taken";
}

// Only yellow is in view, so any other colour must come from a fixed pair. Levels 8 and 12 have
// none and use the view, as does level 1 once a shot has been fired.
TEST_F(NextBubbleTest, FirstBubbleOfTheFirstLevelsUsesFixedPairs) {
    struct Case {
        int32_t level;
        int32_t shootCount;
        std::set<C> colors;
    };
    const Case cases[] = {
        {1, 0, {C::PURPLE, C::ORANGE}},
        {2, 0, {C::BLUE, C::RED}},
        {3, 0, {C::BLUE, C::RED}},
        {4, 0, {C::GREEN, C::PURPLE}},
        {5, 0, {C::RED, C::GREEN}},
        {6, 0, {C::RED, C::BLUE}},
        {7, 0, {C::GREEN, C::ORANGE}},
        {8, 0, {C::YELLOW}},
        {9, 0, {C::RED, C::ORANGE}},
        {10, 0, {C::RED, C::ORANGE}},
        {11, 0, {C::BLUE, C::RED}},
        {12, 0, {C::YELLOW}},
        {1, 1, {C::YELLOW}},
    };
    InView({C::YELLOW});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        gun.Reset();
        board.m_PlayingLevel = c.level;
        board.perLevel.shootCount = c.shootCount;
        board.GenerateNewPlayerBall();
        // Compared as a set because either colour of the pair may be loaded first. A set with one
        // colour means that both slots hold it.
        EXPECT_EQ((std::set<C>{Loaded(), Next()}), c.colors);
    }
}

TEST_F(NextBubbleTest, NextBubbleMovesUpAndIsRecolouredWhenItsColourLeft) {
    InView({C::RED, C::BLUE});
    PlayerBubble& gone = QueueBubble(C::YELLOW);
    // Only the second slot is filled, with a colour that is no longer in view. The refill has to
    // move this same object up and recolour it, not spawn another.
    gun.playerBubble2 = &gone;
    board.GenerateNewPlayerBall();
    ASSERT_EQ(gun.playerBubble, &gone);
    EXPECT_TRUE(gone.m_Color == C::RED || gone.m_Color == C::BLUE);
    // The picture has to follow the new colour, or the player would see one colour and shoot
    // another.
    EXPECT_EQ(gone.m_Sprite.picture, "bubble_" + EnumName(gone.m_Color));
    EXPECT_NE(Next(), Loaded());

    // The first refill puts a bubble of a colour in view in the second slot, and the second refill
    // moves that one up.
    FireAndRefill();
    PlayerBubble& kept = *gun.playerBubble2;
    const C keptColor = kept.m_Color;
    FireAndRefill();
    EXPECT_EQ(gun.playerBubble, &kept);
    EXPECT_EQ(kept.m_Color, keptColor) << "still in view: unchanged";
}

TEST_F(NextBubbleTest, TwoSlotQueueGrowsIntoItsSlots) {
    InView({C::RED, C::BLUE});
    board.GenerateNewPlayerBall();
    ASSERT_NE(gun.playerBubble, nullptr);
    ASSERT_NE(gun.playerBubble2, nullptr);
    EXPECT_EQ(gun.playerBubble->Parent(), &gun);
    // New bubbles start at a tenth of their size and reach full size, or 0.8 in the second slot,
    // within the 0.25 seconds run below.
    EXPECT_EQ(gun.playerBubble->LocalScale(), Vec2(0.1f, 0.1f));
    EXPECT_EQ(gun.playerBubble2->LocalPosition(), gun.anchorBubble2->LocalPosition());
    EXPECT_EQ(gun.playerBubble2->LocalScale(), Vec2(0.1f, 0.1f));
    EXPECT_EQ(gun.playerBubble3, nullptr);
    RunFor(0.25);
    EXPECT_EQ(gun.playerBubble->LocalPosition(), gun.anchorDots->LocalPosition());
    EXPECT_EQ(gun.playerBubble->LocalScale(), Vec2(1, 1));
    EXPECT_EQ(gun.playerBubble2->LocalScale(), Vec2(0.8f, 0.8f));
}

TEST_F(NextBubbleTest, ThreeSlotQueueMovesEveryBubbleUp) {
    // This entry is what opens the third slot; without it the queue stops at two, as the test
    // before shows. The waiting bubbles then also use other anchors.
    board.perLevel.m_Preboosters = {BOOSTER_TYPE::PREBOOST1};
    InView({C::RED, C::BLUE, C::GREEN});
    board.GenerateNewPlayerBall();
    ASSERT_NE(gun.playerBubble3, nullptr);
    EXPECT_EQ((std::set<C>{Loaded(), Next(), Third()}), (std::set<C>{C::RED, C::BLUE, C::GREEN}));
    RunFor(0.25);
    EXPECT_EQ(gun.playerBubble2->LocalPosition(), gun.anchorBubble22->LocalPosition());
    EXPECT_EQ(gun.playerBubble2->LocalScale(), Vec2(0.8f, 0.8f));
    EXPECT_EQ(gun.playerBubble3->LocalPosition(), gun.anchorBubble32->LocalPosition());
    EXPECT_EQ(gun.playerBubble3->LocalScale(), Vec2(0.6f, 0.6f));

    // Kept from before the shot, to check that the same objects move up one slot and are not
    // replaced by new ones of the same colour.
    PlayerBubble* next = gun.playerBubble2;
    PlayerBubble* third = gun.playerBubble3;
    FireAndRefill();
    EXPECT_EQ(gun.playerBubble, next);
    EXPECT_EQ(gun.playerBubble2, third);
    ASSERT_NE(gun.playerBubble3, nullptr);
    EXPECT_NE(gun.playerBubble3, next);
    RunFor(0.25);
    EXPECT_EQ(next->LocalScale(), Vec2(1, 1));
    EXPECT_EQ(third->LocalPosition(), gun.anchorBubble22->LocalPosition());
    EXPECT_EQ(third->LocalScale(), Vec2(0.8f, 0.8f));
    EXPECT_EQ(gun.playerBubble3->LocalScale(), Vec2(0.6f, 0.6f));
}

// Unlike the queue, this choice ignores both lists: held-back red is still drawn and the start
// colour yellow is not. With no colour in view it falls back to blue.
TEST_F(NextBubbleTest, RandomColourComesFromTheColoursInView) {
    EXPECT_EQ(board.GetRandomColor(), C::BLUE) << "nothing in view";
    InView({C::RED, C::GREEN});
    board.perLevel.ignoreColors = {C::RED};
    board.perLevel.startColors = {C::YELLOW};
    std::set<C> seen;
    for (int i = 0; i < 40; ++i) seen.insert(board.GetRandomColor());
    EXPECT_EQ(seen, (std::set<C>{C::RED, C::GREEN}));
}

TEST_F(NextBubbleTest, NearbyColourIsTheFirstColouredNeighbour) {
    // Neighbours of (4, 4): (5, 4), (3, 4), (4, 5), (4, 3), (5, 3), (5, 5).
    Place(STONE, 5, 4);
    // Placed before the pink bubble, which must still win: the order of the neighbour cells
    // decides, and (4, 5) comes before (4, 3). The stone at (5, 4) comes first of all but has no
    // colour and is skipped.
    Bubble(4, 3, C::GREEN);
    Bubble(4, 5, C::PINK);
    EXPECT_EQ(board.GetNearbyColor(board.At(4, 4)), C::PINK);
    board.RemoveFromBoard(4, 5);
    EXPECT_EQ(board.GetNearbyColor(board.At(4, 4)), C::GREEN);
    // No neighbour here has a colour, so the answer is NONE and not some default colour.
    EXPECT_EQ(board.GetNearbyColor(board.At(9, 9)), C::NONE);
}

}  // namespace
}  // namespace hexpop::test::resolve
