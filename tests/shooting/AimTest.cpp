/*
 * Drives the shooter with touch phases or direct LookingTarget calls and checks what one aim
 * leaves behind: the path in castList, the preview lines and marks, and the landing cell stored on
 * the loaded shot. A test loads a shot before it aims, since an empty shooter does not aim, and
 * sends a release where the outcome matters. That release fires, swaps the queue or does nothing,
 * depending on where it falls and on gates such as a spinning field, a visible hint or a second
 * popup. Loops that load a shot per case give the bubbles back to their pool. The last test checks
 * the angle helper without a scene.
 */
#include <cmath>

#include "ShootingFixture.h"
#include "core/EventManager.h"
#include "flow/UIOrder.h"
#include "platform/MemorySettingsStore.h"
#include "platform/WallClock.h"

namespace hexpop::test {
namespace {

constexpr float kEps = 1e-3f;
constexpr float kRow1Y = Board::TOP_ROW_Y - 0.8428f;
constexpr float kTopFaceY = kRow1Y + Wall::TOP_GAP;
// A path point is the centre of the shot, so it turns one radius before the wall's face.
constexpr float kBounceX = Wall::INNER_X - Gun::SHOT_RADIUS;

using AimTest = ShootingTest;

// The limit is open: 79.9 degrees aims and 80 does not, on both sides. Angles far outside, such as
// -170 which points down, must be refused as well instead of being clamped to the edge.
TEST_F(AimTest, ConeRefusesEightyDegreesAndAcceptsJustInside) {
    struct Case {
        float degrees;
        bool accepted;
    };
    for (const Case c : {Case{80, false}, Case{-80, false}, Case{79.9f, true}, Case{-79.9f, true}, Case{0, true},
                         Case{120, false}, Case{-170, false}}) {
        SCOPED_TRACE(c.degrees);
        PlayerBubble* shot = Load();
        gun->LookingTarget(AimPoint(30));  // a preview that a refusal must hide
        // Only the flag is cleared; the preview drawn by the call above stays up. The touch below
        // therefore has to set the flag itself, and in the refused cases has to take the line
        // down.
        gun->looking = false;
        Touch(TouchPhase::Began, AimPoint(c.degrees));
        EXPECT_EQ(gun->IsLooking(), c.accepted);
        EXPECT_EQ(gun->playerDirectLine.shown, c.accepted);
        if (c.accepted) {
            EXPECT_NEAR(gun->AimAngle(), c.degrees, kEps);
            EXPECT_GE(gun->castList.size(), 2u);
        }
        // The release repeats the same point, so nothing but the earlier acceptance decides
        // whether the shot leaves the queue.
        Touch(TouchPhase::Ended, AimPoint(c.degrees));
        EXPECT_EQ(gun->playerBubble == nullptr, c.accepted) << "a release fires only an accepted aim";
        if (c.accepted) {
            EXPECT_TRUE(shot->IsFlying());
        }
        // An accepted shot is in flight here and a refused one is still loaded. Both go back by
        // hand, and the pointer is cleared so that a refused case does not leave the shooter
        // holding a pooled bubble.
        SimplePool::Despawn(shot);
        gun->playerBubble = nullptr;
    }
}

// AimPoint goes through a rotation and an offset muzzle, so rounding could put its 80 degrees
// slightly to either side. This test hits the boundary value itself.
TEST_F(AimTest, AnAimThatComesOutAtExactlyEightyIsRefused) {
    // With the muzzle at the origin these offsets give exactly +-80 degrees.
    gun->SetPosition({0, 0, 0});
    Load();
    // The y offset is about 0.17633, the tangent of 10 degrees, which puts the direction 80
    // degrees from vertical. The two literals differ in their last digits so that each side comes
    // out exact; rounding them to decimals would lose the case.
    for (const Vec2 d : {Vec2{-1, 0x1.691e20p-3f}, Vec2{1, 0x1.691e18p-3f}}) {
        // Set beforehand so that the false result must come from the refusal and not from a flag
        // that was never raised.
        gun->looking = true;
        gun->LookingTarget(d);
        EXPECT_FALSE(gun->IsLooking()) << d.x;
    }
}

TEST_F(AimTest, StraightUpEndsAtTheTopWithOneLineAndLandsInRowOne) {
    Load();
    Touch(TouchPhase::Began, AimPoint(0));

    // Fatal on purpose: the lines below index castList, and a shorter path would read past its
    // end.
    ASSERT_EQ(gun->castList.size(), 2u);
    const Vec3 end = gun->castList[1];
    EXPECT_NEAR(end.x, 0, kEps);
    EXPECT_NEAR(end.y, kTopFaceY - Gun::SHOT_RADIUS, kEps);
    EXPECT_NEAR(gun->castLength, end.y - kGunY, kEps);

    EXPECT_TRUE(gun->playerDirectLine.shown);
    ASSERT_EQ(gun->playerDirectLine.points.size(), 2u);
    // The path stops where the shot's centre should be, one radius below the face, while the drawn
    // line runs on by that radius to the face itself. Code that needs the flight path must use
    // castList, not the line's points.
    EXPECT_NEAR(gun->playerDirectLine.points[1].y, kTopFaceY, kEps) << "drawn to the contact point";
    EXPECT_FALSE(gun->playerDirectLine2.shown);
    EXPECT_FALSE(gun->effectCoverDirectLeft.shown);
    EXPECT_FALSE(gun->effectCoverDirectRight.shown);
    EXPECT_TRUE(gun->effectCoverDirect2.shown);
    EXPECT_NEAR(gun->effectCoverDirect2.position.y, kTopFaceY, kEps);

    Tile* landing = &board->At(5, 1);
    EXPECT_EQ(gun->playerBubble->snapTile, landing);
    EXPECT_TRUE(gun->snap->ActiveSelf());
    EXPECT_NEAR(gun->snap->Position().x, landing->Position.x, kEps);
    EXPECT_NEAR(gun->snap->Position().y, landing->Position.y, kEps);
    EXPECT_TRUE(gun->effectLooking.shown);
    // A plain bubble previews just the cell it lands in; a special shot adds the cells it would
    // hit.
    EXPECT_EQ(gun->previewCells, std::vector<Tile*>{landing});
    EXPECT_FLOAT_EQ(gun->topAlpha, 1.0f);
}

TEST_F(AimTest, OneBounceDrawsBothLegsWithTheMarkOnTheWallHit) {
    struct Case {
        float degrees;
        float sign;  // side of the wall hit
    };
    // Positive angles turn to the left, so -30 meets the right wall (sign 1) and 30 the left one
    // (sign -1).
    for (const Case c : {Case{-30, 1}, Case{30, -1}}) {
        SCOPED_TRACE(c.degrees);
        Load();
        gun->LookingTarget(AimPoint(c.degrees));

        ASSERT_EQ(gun->castList.size(), 3u);
        const Vec3 b = gun->castList[1], end = gun->castList[2];
        // The shot's centre touches the wall: one radius inside its face.
        EXPECT_NEAR(b.x, c.sign * kBounceX, kEps);
        // The leg leans 30 degrees from vertical, so it stands 60 degrees above the horizontal and
        // rises by the sideways run times tan 60.
        EXPECT_NEAR(b.y, kGunY + kBounceX * std::tan(60 * kDegToRad), 1e-2f);
        // Mirrored: the second leg keeps the angle and comes back to the top,
        // ending one radius short of the wall along the leg.
        const float topX = c.sign * (kBounceX - (kTopFaceY - b.y) * std::tan(30 * kDegToRad));
        EXPECT_NEAR(end.y, kTopFaceY - Gun::SHOT_RADIUS * std::cos(30 * kDegToRad), 1e-2f);
        EXPECT_NEAR(end.x, topX + c.sign * Gun::SHOT_RADIUS * std::sin(30 * kDegToRad), 1e-2f);
        EXPECT_NEAR(gun->castLength, Distance(gun->castList[0].xy(), b.xy()) + Distance(b.xy(), end.xy()), 1e-3f);

        EXPECT_TRUE(gun->playerDirectLine2.shown);
        // Both lines must share the bounce point exactly, hence the comparison without tolerance;
        // a gap would show as a break in the preview.
        EXPECT_EQ(gun->playerDirectLine.points[1], b);
        EXPECT_EQ(gun->playerDirectLine2.points[0], b);
        const PreviewMark& hitMark = c.sign < 0 ? gun->effectCoverDirectLeft : gun->effectCoverDirectRight;
        const PreviewMark& otherMark = c.sign < 0 ? gun->effectCoverDirectRight : gun->effectCoverDirectLeft;
        EXPECT_TRUE(hitMark.shown);
        EXPECT_EQ(hitMark.position, b);
        EXPECT_FALSE(otherMark.shown);
        EXPECT_TRUE(gun->snap->ActiveSelf()) << "landing marker up to one bounce";
        SimplePool::Despawn(gun->playerBubble);
    }
}

// The path is still computed to its end and a cell is still stored on the shot, so firing works as
// usual. What disappears is the help for the player: the landing marker and the previewed cells.
TEST_F(AimTest, FromThreeBouncesTheLandingMarkerStaysHiddenButTheCellIsChosen) {
    PlayerBubble* shot = Load();
    gun->LookingTarget(AimPoint(-65));

    ASSERT_EQ(gun->castList.size(), 5u) << "muzzle, three bounces, top";
    // Starts at 1 because point 0 is the muzzle, and takes the absolute value because the bounces
    // alternate between the two walls.
    for (std::size_t i = 1; i <= 3; ++i) EXPECT_NEAR(std::fabs(gun->castList[i].x), kBounceX, kEps);
    EXPECT_EQ(gun->playerDirectLine2.points[0], gun->castList[1]);
    EXPECT_NEAR(Distance(gun->playerDirectLine2.points[1].xy(), gun->castList[2].xy()), Gun::SHOT_RADIUS, kEps)
        << "only the first bounce and the leg after it are drawn";
    ASSERT_NE(shot->snapTile, nullptr);
    EXPECT_EQ(shot->snapTile->Y, 1);
    EXPECT_FALSE(gun->snap->ActiveSelf());
    EXPECT_TRUE(gun->effectLooking.shown);
    EXPECT_TRUE(gun->previewCells.empty());
}

TEST_F(AimTest, ABubbleStopsThePathOneRadiusShortAndPicksTheNearestFreeCell) {
    const BoardObject* target = Place(5, 11);
    Load();
    gun->LookingTarget(AimPoint(0));

    ASSERT_EQ(gun->castList.size(), 2u);
    // The height at which a circle of CAST_RADIUS moving straight up touches the bubble, whose own
    // radius is taken as SHOT_RADIUS. The path then ends a further SHOT_RADIUS below that.
    const float contact = target->Position().y - Gun::SHOT_RADIUS - Gun::CAST_RADIUS;
    EXPECT_NEAR(gun->castList[1].y, contact - Gun::SHOT_RADIUS, kEps);

    struct Case {
        float degrees;
        int32_t column;
    };
    // Row 12 lies below the target's row and is shifted sideways against it, so two of its cells
    // touch the target from below. A slight aim to the left picks column 4, a slight aim to the
    // right column 5.
    for (const Case c : {Case{3, 4}, Case{-3, 5}}) {
        gun->LookingTarget(AimPoint(c.degrees));
        EXPECT_EQ(gun->playerBubble->snapTile, &board->At(c.column, 12)) << c.degrees;
    }
}

TEST_F(AimTest, ShortLastLegCutsTheLineAndHidesTheEndMark) {
    // A bubble right above the muzzle leaves a leg shorter than a radius.
    const Vec2 muzzle = Muzzle();
    BoardObject* blocker = Place(5, 11);
    // Place puts the bubble at the position of its cell; this moves it to 0.9 above the muzzle,
    // closer than the grid would allow by choice.
    blocker->SetPosition({muzzle.x, muzzle.y + 0.9f, 0});
    Load();
    gun->LookingTarget(AimPoint(0));

    ASSERT_EQ(gun->castList.size(), 2u);
    EXPECT_LT(Distance(gun->castList[0].xy(), gun->castList[1].xy()), Gun::SHOT_RADIUS);
    // The path keeps both points, but the line is left with its start alone, so there is nothing
    // to draw. Readers of the line's points must not assume a second one.
    EXPECT_EQ(gun->playerDirectLine.points.size(), 1u);
    EXPECT_FALSE(gun->playerDirectLine2.shown);
    EXPECT_FALSE(gun->effectCoverDirect2.shown);
}

// Having no landing cell does not make an aim invalid. The angle alone decides that, so the
// release still fires and still costs a move, here from 3 down to 2.
TEST_F(AimTest, WithoutWallHitsOnlyTheMuzzleRemainsAndTheShotHasNowhereToLand) {
    for (Wall* w : {walls.left.get(), walls.right.get(), walls.top.get(), walls.bot.get()}) w->SetActive(false);
    UIOrder& order = scene.Create<UIOrder>();
    order.m_Moves = 3;
    board->uiOrder = &order;
    PlayerBubble* shot = Load();
    Touch(TouchPhase::Began, AimPoint(10));

    ASSERT_EQ(gun->castList.size(), 1u);
    EXPECT_FLOAT_EQ(gun->castLength, 0);
    // Load also clears snapTile, so null here means that aiming found no cell and did not invent
    // one.
    EXPECT_EQ(shot->snapTile, nullptr);
    EXPECT_FALSE(gun->snap->ActiveSelf());
    EXPECT_FALSE(gun->effectLooking.shown);
    EXPECT_FALSE(gun->playerDirectLine.shown);

    Touch(TouchPhase::Ended, AimPoint(10));
    EXPECT_EQ(gun->playerBubble, nullptr);
    EXPECT_TRUE(shot->IsFlying());
    EXPECT_EQ(shot->Parent(), nullptr) << "detached from the shooter";
    EXPECT_EQ(order.m_Moves, 2);
    board->uiOrder = nullptr;
}

// With the top wall off, a shot bouncing between the side walls meets nothing that ends its path,
// so the point limit is what stops the search.
TEST_F(AimTest, ThePathNeverHoldsMoreThanTwentyPointsBetweenParallelWalls) {
    walls.top->SetActive(false);
    Load();
    for (float degrees : {60.0f, -79.9f, 50.0f}) {
        SCOPED_TRACE(degrees);
        gun->LookingTarget(AimPoint(degrees));
        // One loaded shot serves the three aims. Reaching exactly the limit each time also shows
        // that a new aim replaces the old path instead of adding to it.
        EXPECT_EQ(gun->castList.size(), Gun::MAX_CAST_POINTS);
        for (std::size_t i = 1; i < gun->castList.size(); ++i)
            EXPECT_NEAR(std::fabs(gun->castList[i].x), kBounceX, kEps);
    }
}

TEST_F(AimTest, ReleaseInsideTheSwapZoneSwapsInsteadOfFiring) {
    const Vec2 zone = gun->bigCircle->Position().xy();
    struct Case {
        const char* name;
        Vec2 press, release;
        bool swaps;
    };
    const Case cases[] = {
        {"press and release in the zone", zone, zone, true},
        {"press outside, release in the zone", AimPoint(0), zone + Vec2{1.4f, 1.1f}, true},
        {"press in the zone, release in the cone", zone, AimPoint(10), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerBubble* a = Load();
        PlayerBubble* b = gun->playerBubble2 = Next(OBJECT_COLOR::BLUE);
        // Recorded sounds add up over the cases, so without this the second swap would count two.
        backend.ClearSounds();
        Touch(TouchPhase::Began, c.press);
        Touch(TouchPhase::Moved, c.release);
        Touch(TouchPhase::Ended, c.release);
        EXPECT_FALSE(gun->IsLooking());
        if (c.swaps) {
            EXPECT_EQ(gun->playerBubble, b);
            EXPECT_EQ(gun->playerBubble2, a);
            EXPECT_FALSE(a->IsFlying());
            EXPECT_EQ(Count(SoundName::SwitchBubble), 1);
        } else {
            EXPECT_EQ(gun->playerBubble, nullptr);
            EXPECT_TRUE(a->IsFlying());
            // Firing empties the first place only; the next bubble does not move up as part of the
            // release.
            EXPECT_EQ(gun->playerBubble2, b);
        }
        SimplePool::Despawn(a);
        SimplePool::Despawn(b);
        gun->playerBubble = gun->playerBubble2 = nullptr;
    }
}

TEST_F(AimTest, SwapZoneIsTheRectangleAroundTheSecondPlace) {
    const Vec2 zone = gun->bigCircle->Position().xy();
    struct Case {
        Vec2 offset;
        bool inside;
    };
    // The offsets sit 0.01 to each side of the edges: 1.5 to the left and right, 1.2 above and 1.4
    // below. The zone is not symmetric in height, so swapping the signs of y would break it.
    for (const Case c :
         {Case{{-1.49f, -1.39f}, true}, Case{{1.49f, 1.19f}, true}, Case{{0, 0}, true}, Case{{1.51f, 0}, false},
          Case{{0, 1.21f}, false}, Case{{-1.51f, 0}, false}, Case{{0, -1.41f}, false}}) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        PlayerBubble* a = Load();
        PlayerBubble* b = gun->playerBubble2 = Next(OBJECT_COLOR::BLUE);
        // No press is sent, so this also shows that a release alone is enough to swap.
        Touch(TouchPhase::Ended, zone + c.offset);
        EXPECT_EQ(gun->playerBubble == b, c.inside);
        SimplePool::Despawn(a);
        SimplePool::Despawn(b);
        gun->playerBubble = gun->playerBubble2 = nullptr;
        gun->looking = false;
    }
}

TEST_F(AimTest, TouchesAreIgnoredWhileTheFieldSpins) {
    PlayerBubble* a = Load();
    // The push sets the field turning, and a full tap must then leave no trace: no aim, no path
    // and no shot. The same tap after Stop fires, which proves that the spin was what blocked it.
    board->bubbleGroup->Push(60);
    Tap(AimPoint(0), AimPoint(0));
    EXPECT_FALSE(gun->IsLooking());
    EXPECT_EQ(gun->playerBubble, a);
    EXPECT_TRUE(gun->castList.empty());

    board->bubbleGroup->Stop();
    Tap(AimPoint(0), AimPoint(0));
    EXPECT_EQ(gun->playerBubble, nullptr);
}

TEST_F(AimTest, WhileTheSwapHintShowsOnlyAReleaseInTheZoneCounts) {
    Node& hint = scene.Create<Node>("tutorialSwap");
    gun->tutorialSwap = &hint;
    PlayerBubble* a = Load();
    PlayerBubble* b = gun->playerBubble2 = Next(OBJECT_COLOR::BLUE);

    // This tap would normally fire. It has to come before the swap, because the swap hides the
    // hint and with it the restriction.
    Tap(AimPoint(0), AimPoint(0));
    EXPECT_FALSE(gun->IsLooking());
    EXPECT_TRUE(gun->castList.empty()) << "no aiming while the hint shows";
    EXPECT_EQ(gun->playerBubble, a);

    const Vec2 zone = gun->bigCircle->Position().xy();
    Tap(AimPoint(0), zone);
    EXPECT_EQ(gun->playerBubble, b);
    EXPECT_FALSE(hint.ActiveSelf());
}

TEST_F(AimTest, InputGates) {
    Node& shootHint = scene.Create<Node>("shootTutorial");
    gun->shootTutorial = &shootHint;
    PlayerBubble* a = Load();

    InputState ui;
    ui.phase = TouchPhase::Began;
    ui.uiHasSelection = true;
    // Called directly because the Touch helper has no way to mark the touch as held by a control.
    gun->HandleInput(ui, AimPoint(0), 1, kFrame);
    EXPECT_FALSE(gun->IsLooking()) << "a control holds the touch";
    EXPECT_TRUE(shootHint.ActiveSelf());

    Touch(TouchPhase::Began, AimPoint(0));
    EXPECT_TRUE(gun->IsLooking());
    EXPECT_FALSE(shootHint.ActiveSelf()) << "the first aim hides the shooting hint";

    // The last argument is the number of open popups; the helper's default of one still allows
    // aiming. Going to two in mid-drag must also take down the preview that is already visible.
    Touch(TouchPhase::Moved, AimPoint(5), 2);
    EXPECT_FALSE(gun->IsLooking()) << "a second popup stops aiming";
    EXPECT_FALSE(gun->playerDirectLine.shown);
    EXPECT_FALSE(gun->snap->ActiveSelf());
    Touch(TouchPhase::Ended, AimPoint(5), 2);
    EXPECT_EQ(gun->playerBubble, a);

    // The bubble itself stays spawned, and its pointer in a is what returns it to the pool below.
    gun->playerBubble = nullptr;
    Tap(AimPoint(0), AimPoint(0));
    EXPECT_FALSE(gun->IsLooking()) << "nothing loaded, nothing aims";
    SimplePool::Despawn(a);
}

TEST_F(AimTest, DraggingFollowsTheFinger) {
    Load();
    Touch(TouchPhase::Began, AimPoint(0));
    Touch(TouchPhase::Moved, AimPoint(-30));
    EXPECT_NEAR(gun->AimAngle(), -30, kEps);
    EXPECT_EQ(gun->castList.size(), 3u);
    EXPECT_NEAR(gun->anchorDots->Rotation(), -30, kEps);
    Touch(TouchPhase::Moved, AimPoint(-85));
    EXPECT_FALSE(gun->IsLooking()) << "leaving the cone stops aiming";
    // Resuming needs no new press, and a finger at rest is enough: Stationary is handled like
    // Moved.
    Touch(TouchPhase::Stationary, AimPoint(-20));
    EXPECT_TRUE(gun->IsLooking()) << "coming back resumes it";
    EXPECT_NEAR(gun->AimAngle(), -20, kEps);
}

TEST_F(AimTest, TopBarFadesWhenTheLevelIsTallerThanTheScreen) {
    // The fixture uses 12 rows; 20 makes the level too tall for the screen.
    board->boardHeightAvailable = 20;
    Load();
    Touch(TouchPhase::Began, AimPoint(0));
    EXPECT_FLOAT_EQ(gun->topAlpha, 0.5f);
    // topAlpha is the target and topbarAlpha the value on its way there. One frame covers 2/60 of
    // the gap of 0.5, so it goes from 1 to about 0.9833.
    EXPECT_NEAR(gun->topbarAlpha, 1.0f - 0.5f * 2 * kFrame, 1e-5f);
    gun->HideDots();
    EXPECT_FLOAT_EQ(gun->topAlpha, 1.0f);
}

TEST_F(AimTest, ColourSlotsFollowTheLoadedKind) {
    MemorySettingsStore store;
    ManualWallClock clock{WallTime{}};
    EventManager events;
    GameManager& gm = scene.Create<GameManager>(store, clock, events);
    gm.m_BubbleColors.clear();
    // Each table entry carries its own index, red as ten times the index here and the plain index
    // in the effect tables below, so a wrong slot shows up as a wrong number.
    for (uint8_t i = 0; i < 7; ++i) gm.m_BubbleColors.push_back({uint8_t(10 * i), 0, 0, 255});
    for (int i = 0; i < 7; ++i) {
        gun->effectColorsA[i] = {float(i), 0, 0, 1};
        gun->effectColorsB[i] = {0, float(i), 0, 1};
    }
    struct Case {
        OBJECT_ID id;
        OBJECT_COLOR color;
        int line, glow, mark;  // glow -1: transparent; line -1: unchanged
    };
    const Case cases[] = {
        {OBJECT_ID::BUBBLE, OBJECT_COLOR::GREEN, 1, 1, 1},   {OBJECT_ID::BOMB_FIVE, OBJECT_COLOR::NONE, 5, 5, 5},
        {OBJECT_ID::LIGHTING, OBJECT_COLOR::NONE, 2, 2, 5},  {OBJECT_ID::METEOR, OBJECT_COLOR::NONE, 6, 6, 5},
        {OBJECT_ID::BOOMERANG, OBJECT_COLOR::NONE, 1, 1, 1}, {OBJECT_ID::RAINBOW_THREE, OBJECT_COLOR::RED, -1, -1, 5},
    };
    PlayerBubble* shot = Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.id));
        // No case expects slot 4 as its own, so finding 4 afterwards means that the slot was left
        // alone, as the -1 case requires.
        gun->playerDirectLine.textureSlot = 4;
        shot->m_Id = c.id;
        shot->m_Color = c.color;
        gun->LookingTarget(AimPoint(0));
        EXPECT_EQ(gun->playerDirectLine.textureSlot, c.line < 0 ? 4 : c.line);
        // The bubble colours are bytes while the effect uses 0 to 1, hence the division: slot 5
        // holds red 50 and gives about 0.196.
        const Rgba glow = c.glow < 0 ? Rgba{0, 0, 0, 0} : Rgba{10.0f * c.glow / 255.0f, 0, 0, 1};
        EXPECT_EQ(gun->effectLooking.colorMin, glow);
        EXPECT_EQ(gun->effectCoverDirect2.colorMin, (Rgba{float(c.mark), 0, 0, 1}));
        EXPECT_EQ(gun->effectCoverDirect2.colorMax, (Rgba{0, float(c.mark), 0, 1}));
    }
}

TEST_F(AimTest, ASpecialShotMarksTheCellsItWouldHit) {
    for (int32_t i = 3; i <= 7; ++i) Place(i, 1);
    PlayerBubble* shot = Load(OBJECT_ID::BOMB_FIVE, OBJECT_COLOR::NONE);
    gun->LookingTarget(AimPoint(0));
    ASSERT_NE(shot->snapTile, nullptr);

    std::vector<Tile*> expected;
    // The expected cells come from the board's own query, so this checks that the preview passes
    // them on in order after the landing cell, not the shape of the blast.
    board->GetFutureAOE(OBJECT_ID::BOMB_FIVE, *shot->snapTile, expected);
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(gun->previewCells.size(), expected.size() + 1);
    EXPECT_EQ(gun->previewCells[0], shot->snapTile);
    for (std::size_t i = 0; i < gun->futureObjects.size(); ++i) {
        // The markers are a fixed set that is reused: the first ones cover the hit cells and the
        // rest must be switched off, or marks of an earlier aim would remain.
        const bool used = i < expected.size();
        EXPECT_EQ(gun->futureObjects[i]->ActiveSelf(), used) << i;
        if (used) {
            EXPECT_EQ(gun->previewCells[i + 1], expected[i]);
            EXPECT_NEAR(gun->futureObjects[i]->Position().x, expected[i]->Position.x, kEps);
        }
    }

    // Changes the loaded shot in place, with the markers still showing, so the next aim has to
    // clear them.
    shot->m_Id = OBJECT_ID::BUBBLE;
    shot->m_Color = OBJECT_COLOR::RED;
    gun->LookingTarget(AimPoint(0));
    for (Node* marker : gun->futureObjects) EXPECT_FALSE(marker->ActiveSelf());
}

// The result runs clockwise from a to b, from 0 up to 360. A positive cross product turns the
// unsigned angle into 360 minus it: (1, 2) and (-1, 0) are 116.565 degrees apart with a cross of
// 2, giving 243.435. A cross of zero leaves 0 or 180 as it is, and a zero vector gives 0.
TEST(AngleBetweenVectorsTest, UnsignedAngleTurnedByTheCrossSign) {
    struct Case {
        Vec2 a, b;
        float degrees;
    };
    for (const Case c : {Case{{1, 0}, {0, -1}, 90}, Case{{1, 0}, {0, 1}, 270}, Case{{1, 0}, {1, 0}, 0},
                         Case{{1, 0}, {-1, 0}, 180}, Case{{1, 2}, {-1, 0}, 360 - 116.565f}, Case{{0, 0}, {1, 0}, 0}}) {
        EXPECT_NEAR(Gun::AngleBetweenVectors(c.a, c.b), c.degrees, 1e-3f);
    }
}

}  // namespace
}  // namespace hexpop::test
