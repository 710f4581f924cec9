/*
 * Drives board objects and bubbles through their life on the board: set-up, vibrating, snapping,
 * exploding, falling, being swallowed and going back to the pool. A typical test places an object,
 * makes one call that starts a timed sequence, then runs the clock to just before and just after
 * the moment something is due. Results are read from the object itself, from the order's score and
 * progress, and from the recorded effects and sounds. An object that counts towards the target is
 * booked in the order at the call, while its picture, token and parking follow later, so many
 * checks come in pairs around a delay.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayFixture.h"
#include "core/EventManager.h"
#include "flow/GameManager.h"
#include "level/Tile.h"
#include "platform/Body2D.h"
#include "platform/Collider2D.h"
#include "platform/MemorySettingsStore.h"
#include "platform/WallClock.h"
#include "shooting/Gun.h"

namespace hexpop {
namespace {

using test::PlayTest;

constexpr float kEps = 1e-4f;
constexpr int kScorePop = 10;   // type 0 without a combo
constexpr int kScoreFall = 20;  // type 1 without a combo

// An object back in its pool is inactive, either itself or through a parent, which is how the
// tests tell that it has left the board.
bool Parked(const Node& n) { return !n.ActiveInHierarchy(); }

// World positions are set through the parent's transform, so a position
// read back may differ from the one set in the last bit.
void ExpectAt(const Node& n, Vec2 at) { EXPECT_NEAR(Distance(n.Position().xy(), at), 0, kEps); }

// Sets a target of three dinos before each test. Plain bubbles do not count towards it, so they
// score as ordinary pops unless a test sets another target.
class BoardObjectPlayTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        order.SetScores({1000, 2000, 3000});
        order.Setup(OBJECT_ID::DINO, 3, 20, 1);
    }
};

TEST_F(BoardObjectPlayTest, InitResetsEverythingPlayChanges) {
    BoardObject& obj = Place(OBJECT_ID::DINO, 3, 4);
    obj.SetLocalScale(0.3f);
    obj.SetSpriteColor({1, 0, 0, 0.5f});
    obj.SetOrder(8);
    obj.m_Sprite.enabled = false;
    obj.m_Collider->enabled = false;
    obj.m_RigidBody->velocity = {3, 4};
    obj.m_RigidBody->gravityScale = 3;
    // Each field changed so far differs from its fresh value, so a reset that Init forgets shows
    // up below. Pooled objects are reused, and a leftover would leak into the next one.
    obj.m_Falling = obj.m_Destroyed = true;

    obj.Setup(OBJECT_ID::BUBBLE, OBJECT_COLOR::BLUE, 3, 4);
    obj.Init();
    EXPECT_EQ(obj.LocalScale(), Vec2(1, 1));
    EXPECT_EQ(obj.m_Sprite.color, (Rgba{1, 1, 1, 1}));
    EXPECT_EQ(obj.m_Sprite.order, 0);
    EXPECT_TRUE(obj.m_Sprite.enabled);
    EXPECT_TRUE(obj.m_Collider->enabled);
    EXPECT_EQ(obj.m_RigidBody->velocity, Vec2());
    EXPECT_EQ(obj.m_RigidBody->gravityScale, 0);
    EXPECT_FALSE(obj.m_Falling);
    EXPECT_FALSE(obj.m_Destroyed);
}

TEST_F(BoardObjectPlayTest, ShotsPassThroughDinosAndColourlessBubblesOnly) {
    BoardObject& obj = Place(OBJECT_ID::DINO, 3, 4);
    EXPECT_EQ(obj.m_Collider->radius, 0.49f);
    const struct {
        OBJECT_ID kind;
        int layer;
    } cases[] = {
        {OBJECT_ID::DINO, kLayerPassThrough},
        {OBJECT_ID::BUBBLE, kLayerBubble},
        {OBJECT_ID::BUBBLE_NO_COLOR, kLayerPassThrough},
        {OBJECT_ID::DINO_COLOR, kLayerBubble},
    };
    // One pooled instance reused for each kind in turn.
    for (const auto& c : cases) {
        // The kind changes on the same instance, so Init has to set the layer both ways and not
        // just switch it once.
        obj.Setup(c.kind, OBJECT_COLOR::NONE, 3, 4);
        obj.Init();
        EXPECT_EQ(obj.m_Collider->Layer(), c.layer) << EnumName(c.kind);
    }
}

TEST_F(BoardObjectPlayTest, ObjectsWithoutSpriteSkipEveryPictureStep) {
    BoardObject& obj = Place(OBJECT_ID::DINO, 3, 4);
    // With a sprite, Init would turn the picture on again and DelayAppear would start a sequence.
    // Here the picture has to stay off and no sequence may run.
    obj.m_HasSprite = false;
    obj.m_Sprite.enabled = false;
    obj.SetOrder(5);
    obj.SetSpriteColor({0, 0, 0, 0});
    obj.DelayAppear(0.2f, OBJECT_COLOR::RED);
    obj.Init();
    EXPECT_FALSE(obj.m_Sprite.enabled);
    EXPECT_EQ(obj.m_Sprite.order, 0);
    EXPECT_EQ(obj.m_Sprite.color, (Rgba{1, 1, 1, 1}));
    EXPECT_EQ(obj.RunningSequenceCount(), 0u);
}

TEST_F(BoardObjectPlayTest, DelayAppearHidesThePictureForTheDelay) {
    Bubble& b = PlaceBubble(3, 4);
    b.DelayAppear(0.2f, OBJECT_COLOR::BLUE);
    EXPECT_FALSE(b.m_Sprite.enabled);
    RunUntil(0.18);
    EXPECT_FALSE(b.m_Sprite.enabled);
    RunUntil(0.2);
    EXPECT_TRUE(b.m_Sprite.enabled);
}

TEST_F(BoardObjectPlayTest, ExplodeThenFallOnlyExplodesAndScoresOnce) {
    Bubble& b = PlaceBubble(3, 4);
    b.Explode(0.3f);
    EXPECT_TRUE(b.m_Destroyed);
    EXPECT_FALSE(b.m_Collider->enabled);
    // Both later calls are due before the first explosion, at 0.1 s and at once. If either got
    // through, the bubble would already have scored or left by the check at 0.28 s.
    b.Fall(0.1f);
    b.Explode(0.0f);

    RunUntil(0.28);
    EXPECT_FALSE(Parked(b));
    EXPECT_EQ(order.m_Score, 0);
    EXPECT_EQ(events.Count(EFFECT_ID::EXPLOSIVE), 0);

    RunUntil(0.3);
    EXPECT_TRUE(Parked(b));
    EXPECT_EQ(order.m_Score, kScorePop);
    EXPECT_EQ(events.Count(EFFECT_ID::EXPLOSIVE), 1);
    EXPECT_EQ(SoundCount(SoundName::BubblePop), 1);
    EXPECT_FALSE(b.m_Falling);
    EXPECT_EQ(b.m_RigidBody->gravityScale, 0);

    // Runs well past all three delays to catch a second score or effect arriving late.
    RunUntil(1.5);
    EXPECT_EQ(order.m_Score, kScorePop);
    EXPECT_EQ(events.Count(EFFECT_ID::EXPLOSIVE), 1);
}

TEST_F(BoardObjectPlayTest, RubyModeCountsObjectsOfTheTopRowOnly) {
    board.gameMode = GAME_MODE::RUBY;
    order.Setup(OBJECT_ID::RUBY, 5, 20, 1);
    Bubble& top = PlaceBubble(3, 1);
    Bubble& below = PlaceBubble(4, 2);
    top.Explode(0.1f);
    below.Explode(0.1f);
    // Only the bubble in row 1 counts. Its 20 points are booked at the call; the other bubble's 10
    // follow when it breaks, making 30.
    EXPECT_EQ(order.m_OrderProgress, 1);
    EXPECT_EQ(order.m_Score, kScoreFall);

    // No 0.6 s pause: the token leaves as the bubble breaks.
    RunUntil(0.1);
    EXPECT_TRUE(Parked(top));
    EXPECT_TRUE(Parked(below));
    EXPECT_EQ(Active("ORDER_COLLECT"), 1);
    EXPECT_EQ(order.m_Score, kScoreFall + kScorePop);
    EXPECT_EQ(SoundCount(SoundName::BubblePop), 2);
}

TEST_F(BoardObjectPlayTest, CountedDinoPausesBeforeItsTokenLeaves) {
    BoardObject& dino = Place(OBJECT_ID::DINO, 3, 4);
    dino.Explode(0.2f);
    EXPECT_EQ(order.m_OrderProgress, 1);
    EXPECT_EQ(order.m_Score, kScoreFall);
    // The token is due at the 0.2 s delay plus a pause of 0.6 s, so nothing may have left at 0.78
    // s. Progress and score were booked at the call and do not wait.
    RunUntil(0.78);
    EXPECT_FALSE(Parked(dino));
    EXPECT_EQ(Active("ORDER_COLLECT"), 0);
    RunUntil(0.8);
    EXPECT_TRUE(Parked(dino));
    EXPECT_EQ(Active("ORDER_COLLECT"), 1);
    EXPECT_EQ(events.Count(EFFECT_ID::DINO_ROTATE_BREAK), 0);
    EXPECT_EQ(order.m_Score, kScoreFall);
}

TEST_F(BoardObjectPlayTest, RotatingDinoBreaksWhereItStood) {
    board.gameMode = GAME_MODE::DINO_ROTATE;
    order.Setup(OBJECT_ID::DINO_ROTATE, 1, 20, 1);
    BoardObject& dino = Place(OBJECT_ID::DINO_ROTATE, 15, 17);
    // Kept before the fall, because the break effect must appear at this spot after the 0.6 s
    // pause.
    const Vec2 at = dino.Position().xy();
    dino.Fall(0);
    RunUntil(0.6);
    ASSERT_EQ(events.Count(EFFECT_ID::DINO_ROTATE_BREAK), 1);
    EXPECT_NEAR(Distance(events.effects.back().second, at), 0, kEps);
    EXPECT_EQ(Active("ORDER_COLLECT"), 1);
    EXPECT_EQ(order.m_OrderProgress, 1);
}

TEST_F(BoardObjectPlayTest, DinoBeyondACompleteTargetExplodesInPlace) {
    order.Setup(OBJECT_ID::DINO, 1, 20, 1);
    BoardObject& first = Place(OBJECT_ID::DINO, 3, 4);
    BoardObject& second = Place(OBJECT_ID::DINO, 4, 4);
    first.Explode(0);
    second.Explode(0);
    EXPECT_EQ(order.m_OrderProgress, 1);
    // The first dino fills the target of one and earns 20. The second is then an ordinary pop for
    // 10, and with delay 0 it is parked at once, without the pause.
    EXPECT_EQ(order.m_Score, kScoreFall + kScorePop);
    EXPECT_TRUE(Parked(second));
    // Runs past the 0.6 s pause, by which time a token for the second dino would have left too.
    RunUntil(1.0);
    EXPECT_EQ(Active("ORDER_COLLECT"), 1);
}

TEST_F(BoardObjectPlayTest, FallPushesTowardsTheCentreLine) {
    for (const float x : {-2.0f, 2.0f}) {
        Bubble& b = PlaceBubble(3, 4);
        b.SetPosition({x, b.Position().y, 0});
        b.Fall(0);
        RunFrames(2);  // one physics step
        EXPECT_TRUE(b.m_Falling);
        EXPECT_EQ(b.m_RigidBody->gravityScale, 3);
        EXPECT_EQ(b.m_Sprite.order, 1);
        const Vec2 v = b.m_RigidBody->velocity;
        // One step of a force of at most 150 sideways, 200 to 300 upwards.
        EXPECT_LE(std::abs(v.x), 150 * 0.02f + kEps) << x;
        // The product is positive when the push points towards x = 0. Zero is allowed, since the
        // sideways force may be nothing.
        EXPECT_GE(v.x * -x, 0.0f) << x;
        // The weakest push gives 200 * 0.02 = 4 upwards, and one step of triple gravity takes off
        // about 0.59, leaving roughly 3.41.
        EXPECT_GT(v.y, 200 * 0.02f - 3 * 9.81f * 0.02f - kEps) << x;
        // Clears velocity and gravity so that this bubble does not go on falling while the next
        // one is tested.
        b.Init();
    }
}

TEST_F(BoardObjectPlayTest, FallStopsARunningVibrationWhereItIs) {
    Bubble& b = PlaceBubble(3, 4);
    b.Vibrate(board.At(3, 5), 0);
    RunFrames(2);
    b.Fall(0.5f);
    // Taken after Fall, in the middle of the vibration. The bubble must hold this spot until its
    // 0.5 s delay is over, so at 0.4 s it has neither moved nor begun to fall.
    const Vec2 at = b.Position().xy();
    RunUntil(0.4);
    EXPECT_NEAR(Distance(b.Position().xy(), at), 0, kEps);
    EXPECT_FALSE(b.m_Falling);
}

TEST_F(BoardObjectPlayTest, FallingObjectBouncesAtTheShooterLineAndLeaves) {
    Gun gun(scene, board);
    gun.SetPosition({0, 118, 0});
    // The board only points at this local gun, so the pointer is cleared at the end of the test,
    // before the gun goes out of scope.
    board.gun = &gun;
    Bubble& b = PlaceBubble(2, 4);
    b.SetPosition({-2, b.Position().y, 0});
    b.Fall(0);
    // The moment of the bounce is found by waiting for m_Falling to go false, with 3 s as the
    // limit; the times below count from there.
    ASSERT_TRUE(backend.RunUntil([&] { return !b.m_Falling; }, 3.0));
    EXPECT_LE(b.Position().y, 118 + 1.4f);
    EXPECT_EQ(order.m_Score, kScoreFall);
    RunFrames(1);
    // The bubble started left of the centre, so after the bounce it must not head further left.
    EXPECT_GE(b.m_RigidBody->velocity.x, 0.0f);
    const double bounced = Now();
    RunUntil(bounced + 0.25);
    EXPECT_NEAR(b.LocalScale().x, 1.2f, kEps);
    RunUntil(bounced + 0.95);
    EXPECT_FALSE(Parked(b));
    // One frame of slack on top of the full second. The score is checked again afterwards because
    // the points were given at the bounce and must not be added twice on leaving.
    RunUntil(bounced + 1.0 + 1.0 / 60);
    EXPECT_TRUE(Parked(b));
    EXPECT_EQ(order.m_Score, kScoreFall);
    board.gun = nullptr;
}

TEST_F(BoardObjectPlayTest, VibrationPushesAwayReboundsAndSettlesHome) {
    Bubble& b = PlaceBubble(3, 4);
    const Tile& landing = board.At(4, 4);
    const Vec2 home = board.GetTilePosition(3, 4);
    // A unit vector pointing from the landing cell to the bubble's home. The dot products below
    // measure how far the bubble has moved along it, and negative values mean the rebound.
    const Vec2 away = (home - landing.Position).Normalized();
    float farthest = 0;
    b.Vibrate(landing, -0.04f);
    // A negative delay starts at once.
    EXPECT_GT(Dot(b.Position().xy() - home, away), 0.0f);
    // Samples before each frame runs, so the position right after the call is included. The
    // largest push should be 0.15, and ten more frames are enough to settle home.
    for (int frame = 0; frame < 12; ++frame) {
        farthest = std::max(farthest, Dot(b.Position().xy() - home, away));
        RunFrames(1);
    }
    EXPECT_NEAR(farthest, 0.15f, 1e-3f);
    RunFrames(10);
    ExpectAt(b, home);
    EXPECT_EQ(b.RunningSequenceCount(), 0u);
}

TEST_F(BoardObjectPlayTest, VibrationWaitsItsDelay) {
    Bubble& b = PlaceBubble(3, 4);
    const Vec2 home = b.Position().xy();
    b.Vibrate(board.At(4, 4), 0.1f);
    RunUntil(0.08);
    EXPECT_EQ(b.Position().xy(), home);
    RunUntil(0.12);
    EXPECT_NE(b.Position().xy(), home);
}

TEST_F(BoardObjectPlayTest, LargeBlocksNeverVibrate) {
    const struct {
        OBJECT_ID kind;
        bool moves;
    } cases[] = {
        {OBJECT_ID::BUBBLE_HEXA, false},          {OBJECT_ID::DINO_BUBBLE_HEXA, false},
        {OBJECT_ID::DINO_BUBBLE_TRIANGLE, false}, {OBJECT_ID::DINO_BUBBLE_TRIANGLE_REVERSER, false},
        {OBJECT_ID::BUBBLE_TRIANGLE, true},       {OBJECT_ID::DINO, true},
    };
    for (const auto& c : cases) {
        // The instance comes from the same pool each time and only its kind is changed, so the
        // kind alone decides whether it moves.
        BoardObject& obj = Place(OBJECT_ID::BUBBLE_HEXA, 3, 4);
        obj.Setup(c.kind, OBJECT_COLOR::NONE, 3, 4);
        const Vec2 home = obj.Position().xy();
        obj.Vibrate(board.At(4, 4), 0);
        RunFrames(2);
        EXPECT_EQ(obj.Position().xy() != home, c.moves) << EnumName(c.kind);
        // Gives a running vibration time to finish before the object goes back to the pool.
        RunFrames(20);
        SimplePool::Despawn(&obj);
    }
}

TEST_F(BoardObjectPlayTest, SnapEndsExactlyOnTheCell) {
    Bubble& b = PlaceBubble(3, 4);
    b.SetPosition({b.Position().x + 0.3f, b.Position().y - 0.2f, 0});
    b.Snap(board.At(3, 4));
    // Halfway through the 0.1 s move the bubble must still be off the cell, which rules out a jump
    // straight to the end.
    RunUntil(0.05);
    EXPECT_NE(b.Position().xy(), board.At(3, 4).Position);
    RunUntil(0.1);
    ExpectAt(b, board.At(3, 4).Position);
}

TEST_F(BoardObjectPlayTest, RotatingSnapFollowsTheCellAFifthAFrame) {
    board.gameMode = GAME_MODE::DINO_ROTATE;
    Bubble& b = PlaceBubble(5, 9);
    const Vec2 start = b.Position().xy() + Vec2{0.5f, 0};
    b.SetPosition({start, 0});
    Tile& cell = board.At(5, 9);
    b.Snap(cell);
    // The first step happens inside the Snap call: a fifth of the 0.5 offset is covered before a
    // frame has run.
    EXPECT_NEAR(Distance(b.Position().xy(), start + (cell.Position - start) * 0.2f), 0, kEps);
    cell.Position += Vec2{0, 0.1f};  // the field turns
    RunFrames(6);
    // The cell moved after the call, so ending on its new position shows that the snap reads the
    // cell again as it goes instead of keeping the old target.
    ExpectAt(b, cell.Position);
    EXPECT_EQ(b.RunningSequenceCount(), 0u);
}

TEST_F(BoardObjectPlayTest, ObjectsStayUprightInTheRotatingModeExceptLightning) {
    const struct {
        GAME_MODE mode;
        OBJECT_ID kind;
        float rotation;
    } cases[] = {
        {GAME_MODE::DINO_ROTATE, OBJECT_ID::DINO, 0},
        {GAME_MODE::DINO_ROTATE, OBJECT_ID::BUBBLE_TRIANGLE, 0},
        {GAME_MODE::DINO_ROTATE, OBJECT_ID::LIGHTING, 30},
        {GAME_MODE::DINO, OBJECT_ID::DINO, 30},
    };
    for (const auto& c : cases) {
        board.gameMode = c.mode;
        // Each object is placed in an unturned field and the field is turned afterwards, so a
        // result of 0 means the object turned back against it and 30 means it went along.
        board.bubbleGroup->SetLocalRotation(0);
        BoardObject& obj = Place(c.kind, 14, 17);
        board.bubbleGroup->SetLocalRotation(30);
        RunFrames(1);
        // The remainder folds full turns away, so 360 degrees compares equal to 0.
        EXPECT_NEAR(std::remainder(obj.Rotation() - c.rotation, 360.0f), 0, kEps)
            << EnumName(c.mode) << " " << EnumName(c.kind);
        SimplePool::Despawn(&obj);
    }
}

TEST_F(BoardObjectPlayTest, BatEatenShotExplodesAfterTheDelayAndATenth) {
    Bubble& b = PlaceBubble(3, 5);
    b.BatEat(0.1f, board.At(3, 4));
    EXPECT_FALSE(b.m_Collider->enabled);
    // The explosion is due at the 0.1 s delay plus another 0.1 s, so at 0.18 s the shot is still
    // there, though its collider went off at the call.
    RunUntil(0.18);
    EXPECT_FALSE(Parked(b));
    EXPECT_EQ(order.m_Score, 0);
    RunUntil(0.2);
    EXPECT_TRUE(Parked(b));
    EXPECT_EQ(order.m_Score, kScorePop);
    EXPECT_EQ(events.Count(EFFECT_ID::EXPLOSIVE), 1);
    EXPECT_EQ(SoundCount(SoundName::BubblePop), 1);
}

TEST_F(BoardObjectPlayTest, BlackHoleSwallowsWithoutScoreOrEffect) {
    Bubble& b = PlaceBubble(3, 5);
    const Tile& hole = board.At(4, 4);
    b.BlackHoleEat(0.1f, hole);
    EXPECT_FALSE(b.m_Collider->enabled);
    // After the 0.1 s delay the bubble is drawn towards the hole at sorting order 8; at 0.3 s it
    // is already shrinking, and by 0.5 s it is parked at the hole's centre.
    RunUntil(0.2);
    EXPECT_EQ(b.m_Sprite.order, 8);
    EXPECT_LT(Distance(b.Position().xy(), hole.Position), Distance(board.At(3, 5).Position, hole.Position));
    RunUntil(0.3);
    EXPECT_LT(b.LocalScale().x, 1.0f);
    RunUntil(0.5);
    EXPECT_TRUE(Parked(b));
    ExpectAt(b, hole.Position);
    EXPECT_EQ(order.m_Score, 0);
    EXPECT_TRUE(events.effects.empty());
    EXPECT_EQ(SoundCount(SoundName::BubblePop), 0);
}

TEST_F(BoardObjectPlayTest, DespawnLeavesQuietlyAfterTheDelay) {
    Bubble& b = PlaceBubble(3, 5);
    b.Despawn(0.2f);
    EXPECT_FALSE(b.m_Collider->enabled);
    // Unlike Explode, this does not mark the object destroyed, and it leaves without score or
    // effect.
    EXPECT_FALSE(b.m_Destroyed);
    RunUntil(0.18);
    EXPECT_FALSE(Parked(b));
    RunUntil(0.2);
    EXPECT_TRUE(Parked(b));
    EXPECT_EQ(order.m_Score, 0);
    EXPECT_TRUE(events.effects.empty());
}

TEST_F(BoardObjectPlayTest, ParkedObjectDropsItsPendingExplosion) {
    Bubble& b = PlaceBubble(3, 5);
    b.Explode(0.3f);
    // Parking has to cancel the running sequence. Otherwise the explosion would still go off at
    // 0.3 s, on an instance that may already serve another cell.
    SimplePool::Despawn(&b);
    RunUntil(1.0);
    EXPECT_EQ(order.m_Score, 0);
    EXPECT_TRUE(events.effects.empty());
}

TEST(BoardObjectGeometry, AnglesRotationsAndMoveBack) {
    // Angle gives radians for the direction from the first point to the second, here straight up.
    // Rotate takes degrees.
    EXPECT_NEAR(BoardObject::Angle({1, 1}, {1, 3}), kPi / 2, kEps);
    EXPECT_NEAR(BoardObject::Angle({0, 0}, {-1, 0}), kPi, kEps);
    const Vec2 r = BoardObject::Rotate({1, 0}, 90);
    EXPECT_NEAR(r.x, 0, kEps);
    EXPECT_NEAR(r.y, 1, kEps);

    const struct {
        Vec2 start, target;
        float radius;
        Vec2 expected;
    } cases[] = {
        {{0, 0}, {1, 0}, 0.15f, {-0.15f, 0}},
        {{0, 0}, {0, 2}, 0.15f, {0, -0.15f}},
        {{5, 5}, {2, 1}, 1.0f, {0.6f, 0.8f}},
        {{0, 0}, {1, 0}, -0.05f, {0.05f, 0}},
    };
    for (const auto& c : cases) {
        // The result is an offset, not a position, pointing away from the target. From (5, 5) to
        // (2, 1) the direction is (-3, -4) / 5, so radius 1 gives (0.6, 0.8). A negative radius
        // leads towards the target.
        const Vec2 v = BoardObject::moveBackTarget(c.start, c.target, c.radius);
        EXPECT_NEAR(v.x, c.expected.x, kEps);
        EXPECT_NEAR(v.y, c.expected.y, kEps);
    }
}

class BubbleTest : public PlayTest {};

TEST_F(BubbleTest, PictureComesFromTheColourListOfTheGameManager) {
    {
        // No game manager has been created yet, so the picture name is built from the colour's own
        // name.
        Bubble& b = PlaceBubble(3, 4, OBJECT_COLOR::RED);
        EXPECT_EQ(b.m_Sprite.picture, "bubble_RED");
        SimplePool::Despawn(&b);
    }
    MemorySettingsStore store;
    ManualWallClock clock;
    EventManager bus;
    GameManager& gm = scene.Create<GameManager>(store, clock, bus);
    // The list is indexed by colour: BLUE takes the first entry and YELLOW the seventh. NONE has
    // no entry and falls back to the built name.
    gm.m_BubbleSprites = {"b0", "b1", "b2", "b3", "b4", "b5", "b6"};
    const struct {
        OBJECT_COLOR color;
        const char* picture;
    } cases[] = {
        {OBJECT_COLOR::BLUE, "b0"},
        {OBJECT_COLOR::RED, "b5"},
        {OBJECT_COLOR::YELLOW, "b6"},
        {OBJECT_COLOR::NONE, "bubble_NONE"},
    };
    for (const auto& c : cases) {
        // The picture is chosen while the bubble is placed, so the list must be filled before
        // this.
        Bubble& b = PlaceBubble(3, 4, c.color);
        EXPECT_EQ(b.m_Sprite.picture, c.picture) << EnumName(c.color);
        SimplePool::Despawn(&b);
    }
    // The manager was built on locals of this test, so it is destroyed, and a frame run, before
    // they go out of scope.
    scene.Destroy(gm);
    RunFrames(1);
}

}  // namespace
}  // namespace hexpop
