/*
 * Checks the token that flies from a collected object to the order panel: its picture and skin,
 * its wait, its path and the moment the panel counts it. ReportOrder books the item first, then a
 * pooled token gets its kind from Setup and leaves with Fly. The panel's visible count rises only
 * after the token has arrived, and until then the order counts as waiting. Times are sampled frame
 * by frame, so their tolerances are given in sixtieths of a second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../objects/PlayFixture.h"

namespace hexpop {
namespace {

using test::PlayTest;

constexpr float kEps = 1e-3f;
// Flight of the token: t from 0 to 2 with speed 1 + 5 s, about 0.7165 s.
constexpr double kFlight = 0.7165;

class OrderCollectTest : public PlayTest {
protected:
    void SetUp() override {
        // The base fixture has to be set up before the order is. The 5 is the amount asked for,
        // seen later as "1/5".
        PlayTest::SetUp();
        order.Setup(OBJECT_ID::DINO, 5, 20, 1);
    }
    // The cast relies on this pool holding OrderCollect nodes. Tests go on reading the reference
    // after the token has turned inactive, to see where it ended.
    OrderCollect& Token(Vec3 at) { return *static_cast<OrderCollect*>(SimplePool::Spawn("ORDER_COLLECT", at)); }
    // A token counted now: the panel's count first, then the flight.
    OrderCollect& Launch(Vec3 at, Node* target) {
        order.ReportOrder(OBJECT_ID::DINO);
        OrderCollect& token = Token(at);
        token.Setup(OBJECT_ID::DINO, OBJECT_COLOR::NONE);
        token.Fly(target, true);
        return token;
    }
};

TEST_F(OrderCollectTest, PictureByKind) {
    using enum OBJECT_ID;
    const struct {
        OBJECT_ID id;
        const char* picture;
    } cases[] = {
        {DINO, "Dino"},
        {DINO_IN_CAGE, "Dino"},
        {DINO_BUBBLE, "Dino"},
        {DINO_ROTATE, "DinoRotate"},
        {DINO_COLOR, "DinoColor"},
        {DINO_COLOR_DIAMOND, "DinoColor"},
        {DINO_BUBBLE_HEXA, "DinoHexa"},
        {DINO_BUBBLE_TRIANGLE, "DinoTriangle"},
        {DINO_BUBBLE_TRIANGLE_REVERSER, "DinoTriangleReverser"},
        {BUBBLE, ""},
        {RUBY, ""},
    };
    // One token serves all rows, so the empty pictures at the end also show that Setup clears what
    // an earlier kind left behind.
    OrderCollect& token = Token({});
    for (const auto& c : cases) {
        token.Setup(c.id, OBJECT_COLOR::RED);
        EXPECT_EQ(token.m_Picture, c.picture) << EnumName(c.id);
    }
    EXPECT_EQ(SoundCount(SoundName::FireFly), 0);
}

TEST_F(OrderCollectTest, ColourDinoTakesTheSkinOfItsColourDiamondKeepsIt) {
    OrderCollect& token = Token({});
    token.Setup(OBJECT_ID::DINO_COLOR, OBJECT_COLOR::ORANGE);
    EXPECT_EQ(token.m_AnimColor.Skin(), "Cyan");
    // RED would give the skin "Red"; the "Cyan" left by the first Setup shows that the diamond
    // does not touch the skin.
    token.Setup(OBJECT_ID::DINO_COLOR_DIAMOND, OBJECT_COLOR::RED);
    EXPECT_EQ(token.m_AnimColor.Skin(), "Cyan");
}

TEST_F(OrderCollectTest, SkinNames) {
    // The names are compared with their case, and "blue" alone starts with a small letter. ORANGE
    // maps to "Cyan", and NONE falls back to "blue".
    const struct {
        OBJECT_COLOR color;
        const char* skin;
    } cases[] = {
        {OBJECT_COLOR::BLUE, "blue"},     {OBJECT_COLOR::GREEN, "Green"},   {OBJECT_COLOR::ORANGE, "Cyan"},
        {OBJECT_COLOR::PINK, "Pink"},     {OBJECT_COLOR::PURPLE, "Purple"}, {OBJECT_COLOR::RED, "Red"},
        {OBJECT_COLOR::YELLOW, "Yellow"}, {OBJECT_COLOR::NONE, "blue"},
    };
    for (const auto& c : cases) EXPECT_EQ(OrderCollect::GetSkin(c.color), c.skin) << EnumName(c.color);
}

TEST_F(OrderCollectTest, RubyModeAlwaysShowsTheRubyWithItsSound) {
    // Setup looks at the mode, so it is set first. It overrides the kind: even BUBBLE, which has
    // no picture in the other mode, shows the ruby, and each of the two Setups plays the sound
    // once.
    board.gameMode = GAME_MODE::RUBY;
    OrderCollect& token = Token({});
    token.Setup(OBJECT_ID::BUBBLE, OBJECT_COLOR::RED);
    EXPECT_EQ(token.m_Picture, "Ruby");
    token.Setup(OBJECT_ID::DINO, OBJECT_COLOR::RED);
    EXPECT_EQ(token.m_Picture, "Ruby");
    EXPECT_EQ(SoundCount(SoundName::FireFly), 2);
}

TEST_F(OrderCollectTest, TokenWaitsThenArcsToTheTargetAndCountsAFrameLater) {
    const Vec3 start{-3, 110, 0};
    OrderCollect& token = Launch(start, &orderImage);
    // The wait lasts 0.66 seconds, so just before that the token must not have moved.
    RunUntil(0.64);
    EXPECT_EQ(token.Position(), start);
    ASSERT_TRUE(backend.RunUntil([&] { return order.m_OrderProgressText == 1; }, 3.0));
    // Wait, flight and one more frame add up to 0.66 + 0.7165 + 0.0167, about 1.393 seconds. The
    // flight time solves s + 2.5 s² = 2, the distance covered at a speed of 1 + 5 s.
    EXPECT_NEAR(Now(), 0.66 + kFlight + 1.0 / 60, 2.0 / 60);
    EXPECT_NEAR(Distance(token.Position().xy(), orderImage.Position().xy()), 0, kEps);
    EXPECT_FALSE(token.ActiveInHierarchy());
    EXPECT_EQ(order.m_OrderText, "1/5");
    EXPECT_EQ(SoundCount(SoundName::Collected), 1);
}

TEST_F(OrderCollectTest, RubyTokenWaitsASecond) {
    board.gameMode = GAME_MODE::RUBY;
    const Vec3 start{-3, 110, 0};
    OrderCollect& token = Launch(start, &orderImage);
    // The two samples lie 0.02 seconds either side of the one-second wait of this mode.
    RunUntil(0.98);
    EXPECT_EQ(token.Position(), start);
    RunUntil(1.02);
    EXPECT_NE(token.Position(), start);
}

TEST_F(OrderCollectTest, TokenFollowsAMovingTarget) {
    OrderCollect& token = Launch({-3, 110, 0}, &orderImage);
    RunUntil(1.0);
    // At 1.0 seconds the token is in mid-flight, between 0.66 and about 1.38. It can end at the
    // new place only if it reads the target's position during the flight and not once at the
    // start.
    orderImage.SetPosition({4, 116, 0});
    ASSERT_TRUE(backend.RunUntil([&] { return !token.ActiveInHierarchy(); }, 3.0));
    EXPECT_NEAR(Distance(token.Position().xy(), Vec2{4, 116}), 0, kEps);
}

TEST_F(OrderCollectTest, FlightSagsBelowTheStraightLine) {
    // Both ends lie at height 110, so any drop below that comes from the arc. The tolerance of
    // 0.005 is well under the expected sag of 0.025, so a straight flight would fail.
    orderImage.SetPosition({5, 110, 0});
    OrderCollect& token = Launch({-5, 110, 0}, &orderImage);
    float lowest = 110;
    while (token.ActiveInHierarchy()) {
        RunFrames(1);
        lowest = std::min(lowest, token.Position().y);
    }
    // The arc about a centre 500 units up: a sag of 10² / (8 × 500).
    EXPECT_NEAR(lowest, 110 - 0.025f, 0.005f);
}

TEST_F(OrderCollectTest, TokensCountedTogetherLeaveAQueueGapApart) {
    const Vec3 start{-3, 110, 0};
    OrderCollect& first = Launch(start, &orderImage);
    OrderCollect& second = Launch(start, &orderImage);
    // Minus one means not seen yet; each time is taken at the first frame that shows the change.
    double firstLeft = -1, secondLeft = -1, firstCounted = -1, secondCounted = -1;
    while (Now() < 3.0) {
        RunFrames(1);
        if (firstLeft < 0 && first.Position() != start) firstLeft = Now();
        if (secondLeft < 0 && second.Position() != start) secondLeft = Now();
        if (firstCounted < 0 && order.m_OrderProgressText == 1) firstCounted = Now();
        if (secondCounted < 0 && order.m_OrderProgressText == 2) secondCounted = Now();
    }
    ASSERT_GT(firstLeft, 0);
    ASSERT_GT(secondLeft, 0);
    // Both tokens are launched at the same moment, so the gap comes from the queue: the second
    // waits 0.15 seconds longer. Each time is rounded to a frame, hence the tolerance of one and a
    // half frames.
    EXPECT_NEAR(secondLeft - firstLeft, 0.15, 1.5 / 60);
    ASSERT_GT(firstCounted, 0);
    ASSERT_GT(secondCounted, firstCounted);
    EXPECT_NEAR(secondCounted - firstCounted, 0.15, 1.5 / 60);
    EXPECT_EQ(order.m_OrderText, "2/5");
    EXPECT_FALSE(order.WaitingForCollect());
}

TEST_F(OrderCollectTest, TokenWithoutATargetStillCounts) {
    // A null target must not leave the order waiting for a token that never arrives; the count
    // still goes up.
    Launch({-3, 110, 0}, nullptr);
    ASSERT_TRUE(backend.RunUntil([&] { return order.m_OrderProgressText == 1; }, 3.0));
    EXPECT_FALSE(order.WaitingForCollect());
}

}  // namespace
}  // namespace hexpop
