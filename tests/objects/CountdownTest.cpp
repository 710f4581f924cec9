/*
 * Checks two board obstacles that count shots, calling CountDown directly and following the
 * results on the game clock. The count changes inside the call, while what the player sees can
 * follow later: the cloud's bloom and text wait for the delay, and a torpedo that has fired keeps
 * its spent skin for a while. The tests therefore read the state right after a call, then step
 * RunUntil to moments just before and just after an expected change. Tests that count down use
 * PutOnBoard, which ties the object to its cell; those that look at the object alone use Place.
 */
#include <gtest/gtest.h>

#include "PickupFixture.h"
#include "level/Tile.h"

namespace hexpop {
namespace {

using test::PickupTestBase;

// Has no tests itself. The two empty subclasses give the cloud and the torpedo a suite name each,
// since gtest names a suite after its fixture class.
class CountingObstacleTest : public PickupTestBase {
protected:
    // An object of `kind` on cell (x, y), the cell referring to it.
    template <class T>
    T& PutOnBoard(OBJECT_ID kind, int32_t x, int32_t y, OBJECT_COLOR color = OBJECT_COLOR::NONE) {
        T& obj = Place<T>(kind, x, y, color);
        // EXPECT rather than ASSERT, because a fatal gtest assertion needs a function returning
        // void. A refused placement is recorded as a failure and the object is still returned.
        EXPECT_TRUE(board.PlaceObject(&obj, x, y));
        return obj;
    }
    // An empty cell has a null BoardObject and counts as no cloud.
    static bool IsCloud(const Tile& t) { return t.BoardObject && t.BoardObject->m_Id == OBJECT_ID::THUNDER_CLOUD; }
};

class ThunderCloudTest : public CountingObstacleTest {};

TEST_F(ThunderCloudTest, SetUpShowsCountFiveAndBlooms) {
    ThunderCloud& cloud = Place<ThunderCloud>(OBJECT_ID::THUNDER_CLOUD, 4, 5);
    EXPECT_EQ(cloud.GetThunderCount(), 5);
    EXPECT_EQ(cloud.m_Text, "5");
    EXPECT_FALSE(cloud.m_HasSprite);
    EXPECT_TRUE(cloud.SkeletonShown());
    EXPECT_EQ(cloud.m_Animation->CurrentAnimation(0), "bloom1");
    RunUntil(0.6);
    EXPECT_EQ(cloud.m_Animation->CurrentAnimation(0), "idle");
    EXPECT_TRUE(cloud.m_Animation->IsLooping(0));
}

TEST_F(ThunderCloudTest, CountsFiveShotsThenStrikesACellBelowOnce) {
    // Row 5 is odd: the cells below (4, 5) are (4, 6) and (3, 6).
    ThunderCloud& cloud = PutOnBoard<ThunderCloud>(OBJECT_ID::THUNDER_CLOUD, 4, 5);
    Tile& cell = board.At(4, 5);
    PutOnBoard<Bubble>(OBJECT_ID::BUBBLE, 4, 6, OBJECT_COLOR::RED);
    PutOnBoard<Bubble>(OBJECT_ID::BUBBLE, 3, 6, OBJECT_COLOR::RED);
    // The two bools add up to an int from 0 to 2, so a strike that hit both cells would show as 2.
    const auto cloudsBelow = [&] { return IsCloud(board.At(4, 6)) + IsCloud(board.At(3, 6)); };

    const char* texts[] = {"4", "3", "2", "1", ""};
    for (int shot = 0; shot < 5; ++shot) {
        SCOPED_TRACE(shot);
        const double start = Now();
        cloud.CountDown(cell, 0.2f);
        EXPECT_EQ(cloud.GetThunderCount(), 4 - shot);
        // The text follows the replayed bloom 0.33 s after the delay.
        RunUntil(start + 0.18);
        // Just short of the 0.2 s delay the former text still stands: on the first shot the count
        // is already 4 but the cloud shows "5".
        EXPECT_NE(cloud.m_Text, texts[shot]);
        RunUntil(start + 0.22);
        EXPECT_EQ(cloud.m_Animation->CurrentAnimation(0), "bloom1");
        RunUntil(start + 0.56);
        EXPECT_EQ(cloud.m_Text, texts[shot]);
        // The fifth shot, index 4, brings the count to 0 and turns one of the two bubbles into a
        // cloud. Which one is left open, so the sum is compared.
        EXPECT_EQ(cloudsBelow(), shot == 4 ? 1 : 0);
    }
    // Spent: further count-downs only replay the bloom.
    cloud.CountDown(cell, 0);
    EXPECT_EQ(cloud.GetThunderCount(), 0);
    EXPECT_EQ(cloud.m_Animation->CurrentAnimation(0), "bloom1");
    RunUntil(Now() + 1);
    EXPECT_EQ(cloudsBelow(), 1);
    // The first cloud and the one it made; a second strike would give 3.
    EXPECT_EQ(Active("THUNDER_CLOUD"), 2);
    EXPECT_EQ(cloud.m_Text, "");
}

TEST_F(ThunderCloudTest, NewCloudOfAStrikeAppearsAfterTheDelayWithCountFive) {
    ThunderCloud& cloud = PutOnBoard<ThunderCloud>(OBJECT_ID::THUNDER_CLOUD, 0, 5);
    PutOnBoard<Bubble>(OBJECT_ID::BUBBLE, 0, 6, OBJECT_COLOR::BLUE);  // the only cell below
    // Skips four shots, so the next count-down is the one that strikes.
    cloud.m_Count = 1;
    cloud.CountDown(board.At(0, 5), 0.4f);
    Tile& struck = board.At(0, 6);
    // The cell holds the new cloud as soon as CountDown returns, and the 0.4 s delay holds back
    // its skeleton alone. Stopping here on failure also keeps the cast below from dereferencing an
    // empty cell.
    ASSERT_TRUE(IsCloud(struck));
    auto& fresh = dynamic_cast<ThunderCloud&>(*struck.BoardObject);
    EXPECT_EQ(fresh.GetThunderCount(), 5);
    EXPECT_EQ(fresh.m_Color, OBJECT_COLOR::NONE);
    EXPECT_FALSE(fresh.SkeletonShown());
    RunUntil(0.38);
    EXPECT_FALSE(fresh.SkeletonShown());
    RunUntil(0.42);
    EXPECT_TRUE(fresh.SkeletonShown());
    EXPECT_EQ(fresh.m_Animation->CurrentAnimation(0), "bloom1");
    EXPECT_EQ(fresh.m_Text, "5");
}

TEST_F(ThunderCloudTest, ReusedCloudStartsShownWithAFreshCount) {
    ThunderCloud& cloud = Place<ThunderCloud>(OBJECT_ID::THUNDER_CLOUD, 4, 5);
    // Leaves the cloud hidden with a delay still running and a spent count, which the next
    // placement has to undo.
    cloud.DelayAppear(5, OBJECT_COLOR::NONE);
    cloud.m_Count = 0;
    SimplePool::Despawn(&cloud);
    ThunderCloud& again = Place<ThunderCloud>(OBJECT_ID::THUNDER_CLOUD, 4, 5);
    // The rest proves something about reuse only if the pool hands back the same object.
    ASSERT_EQ(&again, &cloud);
    EXPECT_TRUE(again.SkeletonShown());
    EXPECT_EQ(again.GetThunderCount(), 5);
    EXPECT_EQ(again.m_Text, "5");
}

TEST_F(ThunderCloudTest, DestroyedWithBubblePopAndTheSecretBurst) {
    ThunderCloud& cloud = Place<ThunderCloud>(OBJECT_ID::THUNDER_CLOUD, 4, 5);
    const Vec2 at = cloud.Position().xy();
    cloud.Explode(0);
    EXPECT_EQ(SoundCount(SoundName::BubblePop), 1);
    ASSERT_EQ(events.Count(EFFECT_ID::SCRET_EXPLODE), 1);
    EXPECT_NEAR(Distance(events.effects.back().second, at), 0, 1e-4f);
}

class TorpedoTest : public CountingObstacleTest {};

TEST_F(TorpedoTest, SkinNamesTheCountAndOnlyTheThirdShotFires) {
    Torpedo& torpedo = PutOnBoard<Torpedo>(OBJECT_ID::TORPEDO, 5, 4);
    Tile& cell = board.At(5, 4);
    EXPECT_EQ(torpedo.m_Animation->Skin(), "3");
    EXPECT_EQ(torpedo.GetThunderCount(), 3);
    // The skin changes within the call, 3 to 2 to 1, without waiting for the 0.1 s delay.
    for (const char* skin : {"2", "1"}) {
        torpedo.CountDown(cell, 0.1f);
        EXPECT_EQ(torpedo.m_Animation->Skin(), skin);
    }
    RunUntil(1);
    EXPECT_EQ(order.m_Moves, kMoves);
    EXPECT_EQ(events.Count(EFFECT_ID::BUBBLE_CONSUME_MOVE_FLY), 0);
}

TEST_F(TorpedoTest, AtCountOneItFiresARedIconTakingThreeMovesAndReloads) {
    Torpedo& torpedo = PutOnBoard<Torpedo>(OBJECT_ID::TORPEDO, 5, 4);
    torpedo.m_Count = 1;
    torpedo.CountDown(board.At(5, 4), 0.3f);

    // The three moves are taken at once, but the displayed number keeps its old value until the
    // icon lands. The count is likewise back at 3 while the skin still reads "0".
    EXPECT_EQ(order.m_Moves, kMoves - 3);
    EXPECT_EQ(order.m_MovesDisplay, kMoves);
    EXPECT_EQ(torpedo.GetThunderCount(), 3);
    EXPECT_EQ(torpedo.m_Animation->Skin(), "0");
    BubbleConsumeMoveFly* icon = FlyingIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->m_SpritePicture, "bubble_RED");
    EXPECT_EQ(icon->m_IconPicture, "icon_take3");
    EXPECT_EQ(icon->m_EndType, 0);
    EXPECT_NEAR(Distance(icon->start.xy(), torpedo.Position().xy()), 0, 1e-4f);
    EXPECT_EQ(icon->m_Target, &movesCounter);

    RunUntil(0.78);
    EXPECT_EQ(torpedo.m_Animation->Skin(), "0");
    EXPECT_EQ(order.m_MovesDisplay, kMoves - 3);  // the icon has arrived
    RunUntil(0.82);
    // The reloaded skin comes back between 0.78 and 0.82 s, about half a second after the 0.3 s
    // delay.
    EXPECT_EQ(torpedo.m_Animation->Skin(), "3");
}

TEST_F(TorpedoTest, FiresEvenWithFewerMovesLeftAndDoesNothingWhenSpent) {
    order.Setup(OBJECT_ID::DINO, 5, 2, 1);
    Torpedo& torpedo = PutOnBoard<Torpedo>(OBJECT_ID::TORPEDO, 5, 4);
    torpedo.m_Count = 1;
    torpedo.CountDown(board.At(5, 4), 0);
    // Two moves were left and three are taken, 2 - 3 = -1: the count is not held at zero.
    EXPECT_EQ(order.m_Moves, -1);

    torpedo.m_Count = 0;
    torpedo.CountDown(board.At(5, 4), 0);
    EXPECT_EQ(torpedo.GetThunderCount(), 0);
    EXPECT_EQ(order.m_Moves, -1);
    // This is the icon of the first call; at count 0 no second one is launched.
    EXPECT_EQ(events.Count(EFFECT_ID::BUBBLE_CONSUME_MOVE_FLY), 1);
}

TEST_F(TorpedoTest, AppearsAfterTheDelayAndExplodesWithABomb) {
    Torpedo& torpedo = Place<Torpedo>(OBJECT_ID::TORPEDO, 5, 4);
    torpedo.DelayAppear(0.3f, OBJECT_COLOR::RED);
    EXPECT_FALSE(torpedo.SkeletonShown());
    RunUntil(0.32);
    EXPECT_TRUE(torpedo.SkeletonShown());
    // The skin names the count, so the RED passed to DelayAppear does not show in it.
    EXPECT_EQ(torpedo.m_Animation->Skin(), "3");

    torpedo.Explode(0);
    EXPECT_EQ(SoundCount(SoundName::Bomb), 1);
    EXPECT_EQ(events.Count(EFFECT_ID::TORPEDO_EXPLODE), 1);
    EXPECT_FALSE(torpedo.ActiveInHierarchy());
}

}  // namespace
}  // namespace hexpop
