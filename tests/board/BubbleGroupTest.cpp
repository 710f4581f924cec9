#include "board/Board.h"
#include "board/BubbleGroup.h"
#include "platform/FrameLoop.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

namespace hexpop {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class BubbleGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        board.boardWidth = 31;
        board.boardHeightAvailable = 31;
        board.gameMode = GAME_MODE::DINO_ROTATE;
        board.InitBoard();
    }

    BubbleGroup& Group() { return *board.bubbleGroup; }
    float Angle() { return Group().LocalRotation(); }

    // Runs frames until the spin ends; returns how many it took (0 when it
    // does not end within `limit`).
    int RunUntilRotated(int limit = 1000) {
        for (int frames = 1; frames <= limit; ++frames) {
            loop.RunFrame(kFrame);
            if (Group().IsRotated()) return frames;
        }
        return 0;
    }

    // The cell's position agrees with the group's current angle.
    void ExpectCellFollowsAngle(int32_t x, int32_t y) {
        const Tile& t = board.At(x, y);
        const Vec2 expected = Board::RotatePos(t.OriginalPosition - Board::ROTATE_PIVOT, Angle()) + Board::ROTATE_PIVOT;
        EXPECT_NEAR(t.Position.x, expected.x, 1e-3f);
        EXPECT_NEAR(t.Position.y, expected.y, 1e-3f);
    }

    Scene scene;
    FrameLoop loop{scene};
    Board board{scene};
};

TEST_F(BubbleGroupTest, StartsAtRestWithTheSceneAcceleration) {
    EXPECT_TRUE(Group().IsRotated());
    EXPECT_FALSE(Group().IsRotating);
    EXPECT_EQ(Group().m_RotateAcceleration, 120.0f);
    EXPECT_EQ(Group().m_CurrentRotateSpeed, 0.0f);
    EXPECT_EQ(Group().direction, 1);
    EXPECT_EQ(Group().GetBoard(), &board);
    loop.RunFrame(kFrame);
    EXPECT_EQ(Angle(), 0.0f);
}

TEST_F(BubbleGroupTest, PushSetsSpeedAndABrakingDirection) {
    struct Case {
        float force;
        int32_t direction;
    };
    for (const Case c : {Case{90, -1}, Case{-90, 1}, Case{0, -1}}) {
        SCOPED_TRACE(c.force);
        Group().Push(c.force);
        EXPECT_TRUE(Group().IsRotating);
        EXPECT_FALSE(Group().IsRotated());
        EXPECT_EQ(Group().m_CurrentRotateSpeed, c.force);
        EXPECT_EQ(Group().direction, c.direction);
    }
}

TEST_F(BubbleGroupTest, PushWithForceZeroEndsInItsFirstFrame) {
    Group().Push(0);
    EXPECT_EQ(RunUntilRotated(), 1);
    // The frame's braking already applies before the angle moves.
    EXPECT_NEAR(Angle(), -120.0f * kFrame * kFrame, 1e-5f);
    ExpectCellFollowsAngle(20, 17);
}

struct SpinCase {
    float force;
    float expectedAngle;
};

TEST_F(BubbleGroupTest, SpinBrakesToZeroAndStaysWhereItStopped) {
    // 120 deg/s^2 at 60 frames/s takes 2 deg/s off the speed each frame, so
    // a push of 61 deg/s ends in frame 31 at -1 deg/s, having turned by
    // the sum over k = 1..31 of (61 - 2k) / 60 degrees. The last frame still
    // moves the angle, and the cells must follow it.
    for (const SpinCase c : {SpinCase{61, 899.0f / 60}, SpinCase{-61, -899.0f / 60}}) {
        SCOPED_TRACE(c.force);
        Group().SetLocalRotation(0);
        Group().Push(c.force);
        EXPECT_EQ(RunUntilRotated(), 31);
        EXPECT_NEAR(Angle(), c.expectedAngle, 1e-3f);
        ExpectCellFollowsAngle(20, 17);
        ExpectCellFollowsAngle(0, 0);

        const float stopped = Angle();
        for (int i = 0; i < 10; ++i) loop.RunFrame(kFrame);
        EXPECT_EQ(Angle(), stopped);
    }
}

TEST_F(BubbleGroupTest, AngleAdvancesEveryFrameOfTheSpin) {
    Group().Push(60);
    loop.RunFrame(kFrame);
    // Speed first loses 2 deg/s, then the angle moves by the new speed.
    EXPECT_NEAR(Group().m_CurrentRotateSpeed, 58.0f, 1e-3f);
    EXPECT_NEAR(Angle(), 58.0f / 60.0f, 1e-4f);
    ExpectCellFollowsAngle(20, 17);
    loop.RunFrame(kFrame);
    EXPECT_NEAR(Angle(), (58.0f + 56.0f) / 60.0f, 1e-4f);
}

TEST_F(BubbleGroupTest, CentreCellStaysOnThePivotDuringASpin) {
    Group().Push(200);
    for (int i = 0; i < 40; ++i) {
        loop.RunFrame(kFrame);
        const Vec2 centre = board.GetTilePosition(15, 17);
        ASSERT_NEAR(centre.x, Board::ROTATE_PIVOT.x, 1e-3f);
        ASSERT_NEAR(centre.y, Board::ROTATE_PIVOT.y, 1e-3f);
    }
}

TEST_F(BubbleGroupTest, PausedTimeHoldsTheSpin) {
    Group().Push(60);
    scene.Time().timeScale = 0;
    for (int i = 0; i < 5; ++i) loop.RunFrame(kFrame);
    EXPECT_TRUE(Group().IsRotating);
    EXPECT_EQ(Angle(), 0.0f);
}

TEST_F(BubbleGroupTest, ResetTurnsTheFieldBackAndEndsASpin) {
    Group().Push(60);
    for (int i = 0; i < 10; ++i) loop.RunFrame(kFrame);
    ASSERT_NE(Angle(), 0.0f);
    board.Reset();
    EXPECT_EQ(Angle(), 0.0f);
    EXPECT_TRUE(Group().IsRotated());
    EXPECT_EQ(board.At(20, 17).Position, board.At(20, 17).OriginalPosition);
    loop.RunFrame(kFrame);
    EXPECT_EQ(Angle(), 0.0f);
}

TEST(BubbleGroupWithoutBoardTest, SpinsWithoutABoard) {
    Scene scene;
    FrameLoop loop(scene);
    BubbleGroup group(scene);
    group.Push(-4);
    loop.RunFrame(kFrame);
    loop.RunFrame(kFrame);
    EXPECT_TRUE(group.IsRotated());
    EXPECT_LT(group.LocalRotation(), 0.0f);
}

}  // namespace
}  // namespace hexpop
