/*
 * Checks how the camera fits its view to a screen, makes room for a banner, and scrolls to the
 * rows in use. FitScreen sets the view size and screenOffset, board.ScrollCamera turns the rows in
 * use into a goal in followY, and Step moves the camera towards it and lets the board know when a
 * level's opening scroll is done. The fixtures build on one another: the scroll tests fix a 16:9
 * fit and 12 rows in view, and the step tests add a measured frame time. Expected distances are
 * worked out from that frame time, so a frame has to run before a scroll is measured.
 */
#include <cmath>

#include "BoardPlayFixture.h"
#include "platform/Input.h"

namespace hexpop::test {
namespace {

using enum OBJECT_ID;

// Camera height expected when the rows in use just fill the view and screenOffset is 0; the other
// goals are measured down from here.
constexpr float kStart = 117.18f;
// How far the goal drops for each row in use beyond the rows in view.
constexpr float kRow = 0.8428f;

class ScreenFitTest : public BoardPlayTest {};

TEST_F(ScreenFitTest, ViewGrowsOnlyOnTallScreens) {
    struct Case {
        float width, height;
        float halfHeight, screenOffset;
        float backgroundScale, background2Scale, canvasMatch, topBar;
    };
    // In the two cases up to a ratio of 1.8 the half height stays at 9.6. Above that it follows
    // from a fixed half width of 5.4: 1080 x 2340 gives 5.4 * 2340 / 1080 = 11.7. The offset is
    // the growth over 9.6, less 0.49 in the two tallest cases: 11.7 - 9.6 - 0.49 = 1.61.
    const Case cases[] = {
        {1080, 1920, 9.6f, 0.0f, 1.0f, 2.0f, 1.0f, 0.0f},                 // 16:9
        {1000, 1800, 9.6f, 0.0f, 1.0f, 2.0f, 1.0f, 0.0f},                 // 1.8: still unchanged
        {1080, 2100, 10.5f, 0.9f, 1.0f, 2.1875f, 0.0f, 0.0f},             // c = 1.09375
        {1080, 2340, 11.7f, 1.61f, 1.21875f, 2.4375f, 0.0f, 90.0f},       // 19.5:9, half a cell less
        {1000, 2010, 10.854f, 0.764f, 1.130625f, 2.26125f, 0.0f, 90.0f},  // 2.01: very tall already
    };
    for (const Case& c : cases) {
        // A new camera for each case, so a value that FitScreen leaves alone is seen at its
        // default and not as left by the case before.
        CameraScaler& cam = scene.Create<CameraScaler>();
        cam.FitScreen(c.width, c.height, board.tileSize);
        const std::string at = std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_NEAR(cam.HalfHeight(), c.halfHeight, 1e-4) << at;
        EXPECT_NEAR(cam.screenOffset, c.screenOffset, 1e-4) << at;
        // The two backgrounds follow different rules: at 1080 x 2100 this one keeps scale 1
        // although the view grew by 1.09375, while the second is already at 2 * 1.09375 = 2.1875.
        EXPECT_NEAR(cam.m_BackgroundScale.x, c.backgroundScale, 1e-5) << at;
        EXPECT_NEAR(cam.m_Background2Scale.y, c.background2Scale, 1e-5) << at;
        EXPECT_EQ(cam.m_CanvasMatch, c.canvasMatch) << at;
        EXPECT_EQ(cam.m_TopBarOffset, c.topBar) << at;
    }
}

TEST_F(ScreenFitTest, VeryTallScreensMoveBarsAndPanels) {
    camera.FitScreen(1080, 2340, board.tileSize);
    EXPECT_NEAR(camera.HalfHeight() / CameraScaler::BASE_HALF_HEIGHT, 1.22f, 0.005f);
    EXPECT_NEAR(camera.HalfWidth(), 5.4f, 1e-4) << "the width stays";
    EXPECT_FLOAT_EQ(camera.m_BottomBarLift, 49.0f);
    EXPECT_FLOAT_EQ(camera.m_ScrollBottomBarLift, 49.0f);
    // The 49 by which the bottom bar rises plus the 90 of the top bar offset. The shift below is
    // half the difference of the two: (49 - 90) / 2 = -20.5.
    EXPECT_FLOAT_EQ(camera.m_ScrollHeightLoss, 139.0f);
    EXPECT_FLOAT_EQ(camera.m_ScrollShift, -20.5f);  // up by 24.5, down by 45
}

TEST_F(ScreenFitTest, FittingAgainDoesNotCompound) {
    camera.FitScreen(1080, 2340, board.tileSize);
    // The second fit has to start from the base size. Scaling the current view again would give
    // 11.7 * 1.21875, about 14.26.
    camera.FitScreen(1080, 2340, board.tileSize);
    EXPECT_NEAR(camera.HalfHeight(), 11.7f, 1e-4);
    // Going back to 16:9 must also undo the values that only a taller screen sets.
    camera.FitScreen(1080, 1920, board.tileSize);
    EXPECT_FLOAT_EQ(camera.HalfHeight(), 9.6f);
    EXPECT_EQ(camera.screenOffset, 0.0f);
    EXPECT_EQ(camera.m_ScrollHeightLoss, 0.0f);
}

TEST_F(ScreenFitTest, UnusableScreenSizesAreIgnored) {
    // A fit that differs from the defaults comes first, so a rejected size shows up as 11.7 being
    // kept and not as a reset to 9.6.
    camera.FitScreen(1080, 2340, board.tileSize);
    for (const auto& [w, h] :
         {std::pair{0.0f, 1920.0f}, std::pair{1080.0f, -5.0f}, std::pair{NAN, 1920.0f}, std::pair{INFINITY, 1920.0f}}) {
        camera.FitScreen(w, h, board.tileSize);
        EXPECT_NEAR(camera.HalfHeight(), 11.7f, 1e-4);
        EXPECT_NEAR(camera.screenOffset, 1.61f, 1e-4);
    }
}

TEST_F(ScreenFitTest, ScreenAndWorldAreAnOrthographicView) {
    camera.FitScreen(1080, 1920, board.tileSize);
    // The view is 10.8 by 19.2 units on 1080 by 1920 pixels, so a pixel is 0.01 units. Screen y
    // counts upwards from the bottom edge, and the camera position is the middle of the view.
    camera.SetPosition({0, kStart, -10});
    const Vec2 centre = camera.ScreenToWorld({540, 960});
    EXPECT_NEAR(centre.x, 0.0f, 1e-4);
    EXPECT_NEAR(centre.y, kStart, 1e-4);
    const Vec2 bottomLeft = camera.ScreenToWorld({0, 0});
    EXPECT_NEAR(bottomLeft.x, -5.4f, 1e-4);
    EXPECT_NEAR(bottomLeft.y, kStart - 9.6f, 1e-4);
    const Vec2 topRight = camera.ScreenToWorld({1080, 1920});
    EXPECT_NEAR(topRight.x, 5.4f, 1e-4);
    EXPECT_NEAR(topRight.y, kStart + 9.6f, 1e-4);
    // Pixel (123, 1500) lies at x = 1.23 - 5.4 = -4.17 and 15 - 9.6 = 5.4 above the camera. The
    // tolerance is looser here because it is in pixels.
    const Vec2 back = camera.WorldToScreen(camera.ScreenToWorld({123, 1500}));
    EXPECT_NEAR(back.x, 123.0f, 1e-2);
    EXPECT_NEAR(back.y, 1500.0f, 1e-2);
}

class BannerTest : public BoardPlayTest {};

TEST_F(BannerTest, RoomIsMadeOneFrameLaterAndOnlyOnce) {
    camera.FitScreen(1080, 1920, board.tileSize);
    camera.OnBannerSizeUpdated(100);
    // The report just sets a flag; the layout changes in the next frame.
    EXPECT_TRUE(camera.updatedBannerSize);
    EXPECT_EQ(camera.m_ScrollBottomBarLift, 0.0f) << "not in the frame of the report";
    backend.RunFrames(1);
    EXPECT_FLOAT_EQ(camera.m_ScrollBottomBarLift, 100.0f);
    EXPECT_FLOAT_EQ(camera.m_ScrollHeightLoss, 100.0f);
    // Losing 100 units at the bottom moves the middle of the scroll area up by half of that.
    EXPECT_FLOAT_EQ(camera.m_ScrollShift, 50.0f);
    // 100 of 1920 pixels, taken of the 19.2 units in view, is 1.0 world unit.
    EXPECT_FLOAT_EQ(camera.m_BannerRoom, 1.0f);

    // A later report, even of a taller banner, leaves the room made for the first one.
    camera.OnBannerSizeUpdated(300);
    backend.RunFrames(2);
    EXPECT_FLOAT_EQ(camera.m_ScrollBottomBarLift, 100.0f);
    EXPECT_FLOAT_EQ(camera.m_ScrollHeightLoss, 100.0f);
    EXPECT_FLOAT_EQ(camera.m_ScrollShift, 50.0f);
}

TEST_F(BannerTest, AddsToTheTallScreenFitInCanvasUnits) {
    camera.FitScreen(1080, 2340, board.tileSize);
    camera.OnBannerSizeUpdated(234);  // a tenth of the screen; the canvas is 2340 units tall
    backend.RunFrames(1);
    EXPECT_FLOAT_EQ(camera.m_ScrollBottomBarLift, 234.0f) << "the banner's lift replaces the fit's";
    // The height loss adds up although the lift is replaced: the 139 from the fit still contains
    // its own 49. The shift adds up too, to -20.5 + 234 / 2 = 96.5.
    EXPECT_FLOAT_EQ(camera.m_ScrollHeightLoss, 139.0f + 234.0f);
    EXPECT_FLOAT_EQ(camera.m_ScrollShift, -20.5f + 117.0f);
    EXPECT_FLOAT_EQ(camera.m_BottomBarLift, 49.0f);
}

class BoardScrollTest : public BoardPlayTest {
protected:
    void SetUp() override {
        BoardPlayTest::SetUp();
        camera.FitScreen(1080, 1920, board.tileSize);
        camera.SetPosition({0, 0, -10});
        board.boardHeightViewSize = 12;
    }
    // One stone per row is enough, since a row counts as in use as soon as it holds an object.
    void FillRows(int32_t rows) {
        for (int32_t j = 0; j < rows; ++j) Place(STONE, 3, j);
    }
};

TEST_F(BoardScrollTest, GoalShowsTheLowestRowsInUse) {
    struct Case {
        int32_t rows;
        float screenOffset;
        float goal;
    };
    // With more rows than the 12 in view the goal drops one kRow per extra row and screenOffset
    // plays no part: 20 rows give 117.18 - 8 * 0.8428 = 110.4376. When the rows fit, the goal
    // drops by half the offset instead: 117.18 - 0.805 = 116.375.
    const Case cases[] = {
        {20, 0.0f, kStart - kRow * 8},
        {13, 1.61f, kStart - kRow},
        {12, 0.0f, kStart},
        {5, 1.61f, kStart - 1.61f * 0.5f},
    };
    for (const Case& c : cases) {
        board.boardHeightAvailable = c.rows;
        camera.screenOffset = c.screenOffset;
        // Clears the scrolling flag left by the case before, so the check below proves that this
        // call started a scroll.
        camera.StopScroll();
        board.ScrollCamera();
        EXPECT_TRUE(camera.scrolling);
        EXPECT_NEAR(camera.followY, c.goal, 1e-4) << c.rows << " rows";
    }
}

TEST_F(BoardScrollTest, RotatingFieldNeverScrolls) {
    board.gameMode = GAME_MODE::DINO_ROTATE;
    // 31 rows against 12 in view would call for a scroll in another mode, so it is the mode that
    // prevents it here.
    board.boardHeightAvailable = 31;
    board.ScrollCamera();
    EXPECT_FALSE(camera.scrolling);
    board.cameraScaler = nullptr;
    board.gameMode = GAME_MODE::DINO;
    board.ScrollCamera();  // no camera wired: nothing to do
}

TEST_F(BoardScrollTest, TrimmingRowsRaisesTheGoal) {
    board.boardHeightAvailable = 20;
    FillRows(16);
    board.StartWaitScrollCamera(0.5f);
    EXPECT_EQ(board.boardHeightAvailable, 16) << "trimmed before the wait";
    EXPECT_FALSE(camera.scrolling);
    // Just past the 0.5 s wait. The goal is computed from the 16 rows left after the trim, 4
    // beyond the view, so it is 117.18 - 4 * 0.8428 = 113.8088.
    backend.RunFor(0.55);
    EXPECT_TRUE(camera.scrolling);
    EXPECT_NEAR(camera.followY, (kStart - kRow * 8) + 4 * kRow, 1e-4);
}

TEST_F(BoardScrollTest, TrimStopsAtTheFirstRowWithAnObject) {
    struct Case {
        std::vector<int32_t> rows;
        int32_t inUse, after;
    };
    // Trimming works upwards from the last row in use and stops at the first object, so the gap in
    // rows 6 to 9 of the first case stays and 10 + 1 = 11 rows remain. An empty board trims to 0.
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 5, 10}, 15, 11},
        {{}, 15, 0},
        {{0, 6}, 7, 7},
    };
    for (const Case& c : cases) {
        board.ClearBoard();
        for (int32_t j : c.rows) Place(STONE, 3, j);
        board.boardHeightAvailable = c.inUse;
        board.StartWaitScrollCamera(0);
        EXPECT_EQ(board.boardHeightAvailable, c.after);
    }
}

class CameraStepTest : public BoardScrollTest {
protected:
    void SetUp() override {
        BoardScrollTest::SetUp();
        // The frame time has to exist before it is read, as the expected speeds are multiples of
        // it.
        backend.RunFrames(1);
        dt = scene.Time().deltaTime;
        ASSERT_GT(dt, 0.0f);
        released.phase = TouchPhase::Ended;
        camera.SetPosition({0, 100, -10});
    }
    float Y() const { return camera.Position().y; }

    float dt = 0;
    InputState none;
    InputState released;
};

TEST_F(CameraStepTest, TapDuringTheOpeningTriplesItsSpeedOnce) {
    // False means that the opening scroll is still to be completed. It runs at the speed stored by
    // ScroolTo, which is a distance per step.
    board.perLevel.firstScroll = false;
    camera.ScroolTo(110);
    EXPECT_FLOAT_EQ(camera.speed, dt * 5);
    camera.Step(none, dt);
    EXPECT_NEAR(Y(), 100 + dt * 5, 1e-4);
    camera.Step(released, dt);
    EXPECT_TRUE(camera.highSeed);
    EXPECT_FLOAT_EQ(camera.speed, dt * 15);
    // The step time of 0.5 does not count during the opening: the camera moves by the stored dt *
    // 15 again, hence the factor 2 below.
    camera.Step(released, 0.5f);
    EXPECT_FLOAT_EQ(camera.speed, dt * 15) << "sped up once; the speed stays that of the tap";
    EXPECT_NEAR(Y(), 100 + dt * 5 + 2 * dt * 15, 1e-4);
}

TEST_F(CameraStepTest, TapDuringLaterScrollsDoesNothing) {
    board.perLevel.firstScroll = true;
    camera.ScroolTo(110);
    EXPECT_FLOAT_EQ(camera.speed, dt * 10);
    // Outside the opening each step works out the speed again as 5 times its own time, so the dt *
    // 10 set by ScroolTo is replaced before the camera moves.
    camera.Step(released, dt);
    EXPECT_FALSE(camera.highSeed);
    EXPECT_FLOAT_EQ(camera.speed, dt * 5);
    EXPECT_NEAR(Y(), 100 + dt * 5, 1e-4);
}

TEST_F(CameraStepTest, ScrollMovesBothWaysWithoutOvershoot) {
    board.perLevel.firstScroll = true;
    camera.ScroolTo(90);
    camera.Step(none, 0.1f);
    EXPECT_NEAR(Y(), 99.5f, 1e-4);
    camera.Step(none, 10.0f);  // 50 units allowed, 9.5 left
    EXPECT_EQ(Y(), 90.0f);
    EXPECT_FALSE(camera.scrolling);
}

TEST_F(CameraStepTest, EndsExactlyAtTheGoalWithinATenth) {
    board.perLevel.firstScroll = true;
    camera.SetPosition({0, 109.8f, -10});
    camera.ScroolTo(110);
    camera.Step(none, 0.01f);  // 0.05 closer: 0.15 left
    EXPECT_TRUE(camera.scrolling);
    camera.Step(none, 0.012f);  // 0.06 closer: 0.09 left
    EXPECT_FALSE(camera.scrolling);
    EXPECT_FALSE(camera.highSeed);
    EXPECT_EQ(Y(), 110.0f);
    EXPECT_EQ(camera.Position().z, -10.0f);
}

TEST_F(CameraStepTest, OpeningCompletesWithinOneUnitOfTheGoal) {
    board.perLevel.firstScroll = false;
    camera.SetPosition({0, 108.5f, -10});
    camera.ScroolTo(110);
    camera.Step(none, dt);
    EXPECT_FALSE(board.IsFirstScroll()) << "still more than 1 away";
    // Placed by hand at exactly 1 unit, so the step brings the camera inside the limit. The board
    // is told here, before the scroll itself has to end.
    camera.SetPosition({0, 109.0f, -10});
    camera.Step(none, dt);
    EXPECT_TRUE(board.IsFirstScroll());
    EXPECT_EQ(hooks.Count("preplay"), 1);
}

TEST_F(CameraStepTest, LevelThatFitsCompletesAtOnce) {
    board.perLevel.firstScroll = false;
    camera.SetPosition({0, kStart, -10});
    // The goal equals the position, yet the scroll is still started: completion is reported by the
    // frame that follows.
    camera.ScroolTo(kStart);
    backend.RunFrames(1);
    EXPECT_FALSE(camera.scrolling);
    EXPECT_TRUE(board.IsFirstScroll());
}

TEST_F(CameraStepTest, FramesDriveTheScrollWithOrWithoutInput) {
    // A camera without an input source must scroll just as one whose input reports no touch.
    for (const InputState* in : {static_cast<const InputState*>(nullptr), static_cast<const InputState*>(&none)}) {
        camera.input = in;
        board.perLevel.firstScroll = true;
        camera.SetPosition({0, 100, -10});
        camera.ScroolTo(101);
        EXPECT_TRUE(backend.RunUntil([&] { return !camera.scrolling; }, 1.0));
        EXPECT_EQ(Y(), 101.0f);
    }
}

TEST_F(CameraStepTest, StopLeavesTheCameraWhereItIs) {
    board.perLevel.firstScroll = true;
    camera.ScroolTo(110);
    backend.RunFrames(3);
    const float y = Y();
    EXPECT_GT(y, 100.0f);
    camera.StopScroll();
    backend.RunFrames(3);
    EXPECT_EQ(Y(), y);
    EXPECT_FALSE(camera.scrolling);
}

TEST_F(CameraStepTest, ScrollStartedBeforeTheFirstFrameStillMoves) {
    // No frame has run on this backend, so there is no frame time to derive the speed from. A
    // stored speed of 0 would leave an opening scroll standing still.
    HeadlessBackend fresh;
    CameraScaler cam(fresh.GetScene());
    cam.ScroolTo(10);
    EXPECT_GT(cam.speed, 0.0f);
}

}  // namespace
}  // namespace hexpop::test
