/*
 * Checks the in-game counters: the target and its progress, the moves, the score with its bar, and
 * the three star marks. Several of them come in pairs, a value that changes at once and a shown
 * one that follows later, and the tests drive the two separately. Values set by direct calls are
 * read straight away; the bar, the marks and the pops need the backend to run frames. The fixture
 * starts from a target of 3 dinos, 20 moves, level 7 and star scores of 1000, 2000 and 3000.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flow/GameServices.h"
#include "flow/UIOrder.h"
#include "platform/Easing.h"
#include "platform/headless/HeadlessBackend.h"

namespace hexpop {
namespace {

// Tolerance for bar fills, which are worked out in float.
constexpr float kEps = 1e-5f;

class UIOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        order.Reset();
        order.SetScores({1000, 2000, 3000});
        order.Setup(OBJECT_ID::DINO, 3, 20, 7);
    }
    // Runs to an absolute scene time, not for a duration. The 1e-6 keeps a clock that rounding
    // left just short of t from costing one more frame.
    void RunUntil(double t) {
        while (backend.GetScene().Time().time + 1e-6 < t) backend.RunFrames(1);
    }

    // Declared first because members are built in order and destroyed in reverse: the services
    // take its address, and the order object belongs to its scene.
    HeadlessBackend backend;
    GameServices services{{.sounds = &backend}};
    UIOrder& order = backend.GetScene().Create<UIOrder>();
};

TEST_F(UIOrderTest, SetupShowsTargetMovesLevelAndPicture) {
    EXPECT_EQ(order.m_OrderText, "0/3");
    EXPECT_EQ(order.m_MovesText, "20");
    EXPECT_EQ(order.m_LevelText, "Lvl.7");
    // The cases share one object and run in order, so the 2 expected for BUBBLE is what DINO_COLOR
    // left behind.
    const struct {
        OBJECT_ID id;
        int32_t picture;
    } cases[] = {
        {OBJECT_ID::DINO_COLOR, 2}, {OBJECT_ID::BUBBLE, 2},  // other kinds keep the previous picture
        {OBJECT_ID::RUBY, 3},       {OBJECT_ID::DINO_ROTATE, 1}, {OBJECT_ID::DINO, 0},
    };
    for (const auto& c : cases) {
        order.Setup(c.id, 10, 5, 1);
        EXPECT_EQ(order.m_OrderPicture, c.picture) << EnumName(c.id);
    }
}

TEST_F(UIOrderTest, TargetTableSaysWhichReportsCount) {
    using enum OBJECT_ID;
    // A DINO target takes caged dinos and those inside bubbles, but coloured and rotating dinos
    // have targets of their own and count for those alone. The match goes one way by target, as
    // DINO_COLOR refuses a plain DINO too.
    const struct {
        OBJECT_ID target, report;
        bool counts;
    } cases[] = {
        {DINO, DINO, true},
        {DINO, DINO_IN_CAGE, true},
        {DINO, DINO_BUBBLE, true},
        {DINO, DINO_BUBBLE_HEXA, true},
        {DINO, DINO_BUBBLE_TRIANGLE, true},
        {DINO, DINO_BUBBLE_TRIANGLE_REVERSER, true},
        {DINO, DINO_COLOR, false},
        {DINO, DINO_ROTATE, false},
        {DINO_ROTATE, DINO_ROTATE, true},
        {DINO_ROTATE, DINO, false},
        {DINO_COLOR, DINO_COLOR, true},
        {DINO_COLOR, DINO_COLOR_DIAMOND, true},
        {DINO_COLOR, DINO, false},
        {RUBY, RUBY, true},
        {RUBY, BUBBLE, false},
        {STONE, STONE, true},
        {STONE, BUBBLE, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UIOrder::Counts(c.target, c.report), c.counts) << EnumName(c.target) << " " << EnumName(c.report);
}

TEST_F(UIOrderTest, ReportsBeyondTheTargetAreRefused) {
    EXPECT_TRUE(order.ReportOrder(OBJECT_ID::DINO_BUBBLE_HEXA));
    // A report of the wrong kind returns false and leaves the progress alone, so the target of 3
    // is reached by the hexa, the dino and the caged dino.
    EXPECT_FALSE(order.ReportOrder(OBJECT_ID::DINO_COLOR));
    EXPECT_TRUE(order.ReportOrder(OBJECT_ID::DINO));
    EXPECT_FALSE(order.IsOrderCompleted());
    EXPECT_TRUE(order.ReportOrder(OBJECT_ID::DINO_IN_CAGE));
    EXPECT_TRUE(order.IsOrderCompleted());
    // The kind is right, but the target is already full, so progress stays at 3 instead of
    // reaching 4.
    EXPECT_FALSE(order.ReportOrder(OBJECT_ID::DINO));
    EXPECT_EQ(order.m_OrderProgress, 3);
    EXPECT_TRUE(order.IsOrderCompleted());
}

TEST_F(UIOrderTest, ShownCountRisesAsTokensArrive) {
    order.ReportOrder(OBJECT_ID::DINO);
    order.ReportOrder(OBJECT_ID::DINO);
    // Progress is already 2 while the text still reads 0; the wait lasts until the shown count has
    // caught up.
    EXPECT_TRUE(order.WaitingForCollect());
    order.ReportOrderText();
    EXPECT_EQ(order.m_OrderText, "1/3");
    EXPECT_TRUE(order.WaitingForCollect());
    order.ReportOrderText();
    EXPECT_EQ(order.m_OrderText, "2/3");
    EXPECT_FALSE(order.WaitingForCollect());
}

TEST_F(UIOrderTest, RubyTargetTakesLandingsOnTheTopRowBack) {
    order.Setup(OBJECT_ID::RUBY, 5, 20, 1);
    // With nothing collected, taking back must stop at 0 and not go to -1.
    order.ConsumeOrder();
    EXPECT_EQ(order.m_OrderProgress, 0);
    EXPECT_EQ(order.m_OrderText, "0/5");
    for (int i = 0; i < 2; ++i) {
        order.ReportOrder(OBJECT_ID::RUBY);
        order.ReportOrderText();
    }
    // Takes one off both the progress and the shown count, from 2 to 1.
    order.ConsumeOrder();
    EXPECT_EQ(order.m_OrderProgress, 1);
    EXPECT_EQ(order.m_OrderText, "1/5");
    // 1 + 4 reaches the target of 5, so a ruby taken back has to be collected again.
    for (int i = 0; i < 4; ++i) order.ReportOrder(OBJECT_ID::RUBY);
    EXPECT_TRUE(order.IsOrderCompleted());
}

TEST_F(UIOrderTest, ScoreFillsTheBarInThreeStretches) {
    // The marks sit at 0.47, 0.75 and 1 of the bar, and between them the fill is linear in the
    // score. 1500 is halfway through the second stretch: 0.47 + 0.5 * 0.28 = 0.61. 2999 gives 0.75
    // + 0.999 * 0.25 = 0.99975 and still two stars, as a star needs its full score.
    const struct {
        int32_t score;
        float fill;
        int32_t stars;
    } cases[] = {
        {500, 0.235f, 0},  {1000, 0.47f, 1},    {1500, 0.61f, 1}, {2000, 0.75f, 2},
        {2500, 0.875f, 2}, {2999, 0.99975f, 2}, {3000, 1.0f, 3},  {9000, 1.0f, 3},
    };
    for (const auto& c : cases) {
        // Clears the score but keeps the star scores from SetUp, which the fills below depend on.
        order.Reset();
        order.AddScore(c.score);
        EXPECT_EQ(order.m_Score, c.score);
        EXPECT_EQ(order.m_ScoreText, std::to_string(c.score));
        EXPECT_NEAR(order.targetFill, c.fill, kEps) << c.score;
        EXPECT_EQ(order.m_Star, c.stars) << c.score;
    }
}

TEST_F(UIOrderTest, ScoresAddUp) {
    order.AddScore(600);
    order.AddScore(600);
    EXPECT_EQ(order.m_Score, 1200);
    EXPECT_EQ(order.m_Star, 1);
    // 1200 is 200 of the 1000 points between the first and second star, so a fifth of the 0.28
    // stretch.
    EXPECT_NEAR(order.targetFill, 0.47f + 0.2f * 0.28f, kEps);
}

TEST_F(UIOrderTest, BrokenThresholdsNeverDivideByZero) {
    // Equal star scores make a stretch of length zero, which a plain interpolation would divide
    // by; the falling table makes stretches of negative length.
    const std::array<int32_t, 3> tables[] = {{0, 0, 0}, {1000, 1000, 1000}, {-5, 10, 10}, {3000, 2000, 1000}};
    for (const auto& t : tables) {
        for (const int32_t score : {-20, 0, 10, 1000, 5000}) {
            order.Reset();
            order.SetScores(t);
            order.AddScore(score);
            // Checked apart from the limits below, so that a NaN or infinity is named with its
            // table and score.
            EXPECT_TRUE(std::isfinite(order.targetFill)) << t[0] << " " << score;
            EXPECT_GE(order.targetFill, 0.0f);
            EXPECT_LE(order.targetFill, 1.0f);
        }
    }
}

TEST_F(UIOrderTest, ResetClearsScoreBarAndStars) {
    order.AddScore(3500);
    // Gives the bar and the marks time to appear, so that there is something for Reset to clear.
    RunUntil(3.0);
    order.Reset();
    EXPECT_EQ(order.m_Score, 0);
    EXPECT_EQ(order.m_ScoreText, "0");
    EXPECT_EQ(order.m_Star, 0);
    EXPECT_EQ(order.targetFill, 0);
    EXPECT_EQ(order.m_BarWidth, 0);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(order.m_StarShown[i]);
        EXPECT_EQ(order.m_StarScale[i], 0);
    }
}

TEST_F(UIOrderTest, BarFollowsTheScoreAndShowsTheMarksItPasses) {
    order.AddScore(2500);
    backend.RunFrames(1);
    EXPECT_GT(order.m_BarWidth, 0);
    // 310 is the width of a full bar. After one frame the bar has left 0 but not reached its goal,
    // so it glides and does not jump.
    EXPECT_LT(order.m_BarWidth, 0.875f * 310);
    RunUntil(10.0);
    // 2500 points fill 0.875 of the bar, a width of 271.25.
    EXPECT_NEAR(order.m_BarWidth, 0.875f * 310, 0.01f);
    EXPECT_TRUE(order.m_StarShown[0]);
    EXPECT_TRUE(order.m_StarShown[1]);
    EXPECT_FALSE(order.m_StarShown[2]);
    EXPECT_EQ(order.m_StarScale[0], 1);
    EXPECT_EQ(order.m_StarScale[1], 1);
}

TEST_F(UIOrderTest, MarkGrowsInAThirdOfASecondEasingOut) {
    order.AddScore(1500);
    while (!order.m_StarShown[0]) backend.RunFrames(1);
    // The mark appears at scale 0 and grows from that same frame on.
    EXPECT_LT(order.m_StarScale[0], 0.2f);
    // One frame is taken off the clock, so that the growth is timed from the frame in which the
    // mark appeared.
    const double shown = backend.GetScene().Time().time - backend.FrameSeconds();
    RunUntil(shown + 0.15);
    // 0.15 s is half of the 0.3 s growth, where easing out has already reached 1 - 0.5 * 0.5 =
    // 0.75.
    EXPECT_NEAR(order.m_StarScale[0], Evaluate(Ease::OutQuad, 0.5f), 0.01f);
    // 1500 points stop the bar at 0.61, short of the second mark at 0.75.
    EXPECT_FALSE(order.m_StarShown[1]);
    RunUntil(shown + 0.3);
    EXPECT_EQ(order.m_StarScale[0], 1);
}

TEST_F(UIOrderTest, OnlyOneMarkIsConsideredPerFrame) {
    order.AddScore(3000);
    order.m_BarWidth = 310;  // the bar is already full
    backend.RunFrames(5);
    // A full bar is past all three marks at once, yet the highest one alone appears, and the lower
    // two stay hidden in the frames after it. In normal play the bar passes them one by one.
    EXPECT_TRUE(order.m_StarShown[2]);
    EXPECT_FALSE(order.m_StarShown[1]);
    EXPECT_FALSE(order.m_StarShown[0]);
}

TEST_F(UIOrderTest, MovesChangeNowAndOnScreenSeparately) {
    order.ConsumeMoves();
    EXPECT_EQ(order.m_Moves, 19);
    EXPECT_EQ(order.m_MovesDisplay, 19);
    EXPECT_EQ(order.m_MovesText, "19");
    // The real count runs ahead, 22 against a shown 19, until AddMovesDisplay brings the screen
    // level.
    order.AddMovesNoDisplay(3);
    EXPECT_EQ(order.m_Moves, 22);
    EXPECT_EQ(order.m_MovesText, "19");
    order.AddMovesDisplay(3);
    EXPECT_EQ(order.m_MovesDisplay, 22);
    EXPECT_EQ(order.m_MovesText, "22");
    order.AddMoves(-22);
    EXPECT_EQ(order.m_Moves, 0);
    EXPECT_EQ(order.m_MovesText, "0");
}

TEST_F(UIOrderTest, NegativeShownMovesReadZero) {
    order.Setup(OBJECT_ID::DINO, 3, 1, 1);
    // 1 - 3 = -2 stays in the counter, so later additions start from the true value; the text
    // alone is held at 0.
    order.AddMovesDisplay(-3);
    EXPECT_EQ(order.m_MovesDisplay, -2);
    EXPECT_EQ(order.m_MovesText, "0");
}

TEST_F(UIOrderTest, CountersStopAtTheLimitsOfInt32) {
    // A +5 move bubble on a level that starts with the most moves a record
    // can hold, then a torpedo taking more than there are.
    order.Setup(OBJECT_ID::DINO, 3, INT32_MAX - 1, 7);
    // Signed overflow is undefined in C++, so the sum has to stop at the limit and not wrap to a
    // negative number of moves.
    order.AddMoves(5);
    EXPECT_EQ(order.m_Moves, INT32_MAX);
    EXPECT_EQ(order.m_MovesDisplay, INT32_MAX);
    EXPECT_EQ(order.m_MovesText, "2147483647");
    order.AddMovesNoDisplay(3);
    EXPECT_EQ(order.m_Moves, INT32_MAX);
    // The same at the lower end, with the real and the shown count changed by separate calls.
    order.Setup(OBJECT_ID::DINO, 3, INT32_MIN + 1, 7);
    order.AddMovesNoDisplay(-5);
    order.AddMovesDisplay(-5);
    EXPECT_EQ(order.m_Moves, INT32_MIN);
    EXPECT_EQ(order.m_MovesDisplay, INT32_MIN);

    order.AddScore(INT32_MAX);
    order.AddScore(100);
    EXPECT_EQ(order.m_Score, INT32_MAX);
    EXPECT_EQ(order.m_ScoreText, "2147483647");
    EXPECT_EQ(order.m_Star, 3);
}

TEST_F(UIOrderTest, APopAskedForDuringOneIsRefused) {
    order.AddScore(10);
    // The first pop is still running, so this second gain adds its points without a pop; by 0.35 s
    // it is over and the next gain pops again.
    RunUntil(0.1);
    order.AddScore(10);
    EXPECT_EQ(order.m_ScorePops, 1);
    RunUntil(0.35);
    order.AddScore(10);
    EXPECT_EQ(order.m_ScorePops, 2);

    order.ReportOrder(OBJECT_ID::DINO);
    order.ReportOrder(OBJECT_ID::DINO);
    order.ReportOrderText();
    order.ReportOrderText();
    EXPECT_EQ(order.m_OrderPops, 1);
    // The refused pop costs no count: both tokens show in the text.
    EXPECT_EQ(order.m_OrderText, "2/3");
}

}  // namespace
}  // namespace hexpop
