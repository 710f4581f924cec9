/*
 * Follows shots from the release to the hand-over to the board, then the moves of the queue behind
 * them. The flight tests load and tap, which fixes the path and the landing cell, and step the
 * headless backend frame by frame until IsFlying turns false. The queue tests call the shooter's
 * swap, refill and reset methods directly: the pointers change at once, while the bubbles need
 * some simulated time to glide to their places. The last test covers how a shot picks its picture.
 */
#include <cmath>

#include "ShootingFixture.h"
#include "objects/Effect.h"
#include "platform/GameEvents.h"
#include "support/RecordingEvents.h"

namespace hexpop::test {
namespace {

constexpr float kEps = 1e-3f;

class ShotTest : public ShootingTest {
protected:
    // Frames from the release until the flight hands over to the board.
    int FlyToTheEnd(PlayerBubble* shot, int maxFrames = 600) {
        int frames = 0;
        // The limit keeps a flight that never ends from hanging the run; the caller then gets
        // maxFrames, ten simulated seconds by default.
        while (shot->IsFlying() && frames < maxFrames) {
            backend.RunFrames(1);
            ++frames;
        }
        return frames;
    }

    // Compares local positions, so it is meaningful only for a node and an anchor under the same
    // parent; MakeShot attaches the shots to the shooter for this.
    void ExpectAt(const Node* n, const Node* anchor, float scale) {
        EXPECT_NEAR(n->LocalPosition().x, anchor->LocalPosition().x, kEps);
        EXPECT_NEAR(n->LocalPosition().y, anchor->LocalPosition().y, kEps);
        EXPECT_NEAR(n->LocalScale().x, scale, kEps);
    }
};

TEST_F(ShotTest, OneBounceFlightTakesBothLegsAtThirtyUnitsASecondPlusAFramePerLeg) {
    PlayerBubble* shot = Load();
    Tap(AimPoint(-30), AimPoint(-30));
    ASSERT_TRUE(shot->IsFlying());
    // A copy, so the checks after the flight use the path as it was at the release, whatever
    // happens to castList later.
    const std::vector<Vec3> path = gun->castList;
    ASSERT_EQ(path.size(), 3u);
    const float legs = Distance(path[0].xy(), path[1].xy()) + Distance(path[1].xy(), path[2].xy());

    float widest = 0;
    int frames = 0;
    // Stepped by hand instead of through FlyToTheEnd because the widest x has to be sampled after
    // each frame.
    while (shot->IsFlying() && frames < 600) {
        backend.RunFrames(1);
        ++frames;
        widest = std::max(widest, std::fabs(shot->Position().x));
    }
    // Length over speed gives seconds, and dividing by kFrame gives frames. The 3 is the
    // end-of-frame wait plus one extra frame for each of the two legs: 15 units at 30 a second
    // would be 30 + 3 = 33.
    const float expectedFrames = legs / Gun::CAST_DISTANCE / kFrame + 3;
    EXPECT_NEAR(frames, expectedFrames, 1.5f);
    EXPECT_LE(widest, Wall::INNER_X - Gun::SHOT_RADIUS + kEps) << "never beyond the bounce point";
    // The start of the last leg, not the muzzle. With a straight shot the two would be the same,
    // which is why this is checked on a bounce.
    EXPECT_EQ(shot->previousPosition, path[1].xy()) << "the last leg gives the shot's velocity";
    EXPECT_EQ(board->perLevel.shootCount, 1);
}

TEST_F(ShotTest, TheLastLegEndsOnTheLandingCell) {
    PlayerBubble* shot = Load();
    Tap(AimPoint(-5), AimPoint(-5));
    Tile* landing = shot->snapTile;
    ASSERT_NE(landing, nullptr);
    const Vec2 end = gun->castList.back().xy();
    // The computed path ends short of the cell's centre. Unless the two points are clearly apart,
    // the checks below could not tell which of them the flight went to.
    ASSERT_GT(Distance(end, landing->Position), 0.01f);
    // Stop just before the hand-over to see where the flight put the shot.
    while (shot->IsFlying() && Distance(shot->Position().xy(), landing->Position) > kEps) backend.RunFrames(1);
    // The flight replaces the last path point with the cell's position, so the shot glides into
    // place and does not jump there at the hand-over.
    EXPECT_NEAR(shot->Position().x, landing->Position.x, kEps);
    EXPECT_NEAR(shot->Position().y, landing->Position.y, kEps);
}

// With no wall to hit, the path is the muzzle alone and its single leg has no length. The flight
// must still finish and count as a shot, but leave the board empty.
TEST_F(ShotTest, AMuzzleOnlyPathEndsAtOnceWithoutLandingCell) {
    for (Wall* w : {walls.left.get(), walls.right.get(), walls.top.get(), walls.bot.get()}) w->SetActive(false);
    PlayerBubble* shot = Load();
    const Vec3 muzzle = gun->anchorDots->Position();
    Tap(AimPoint(0), AimPoint(0));
    ASSERT_EQ(gun->castList.size(), 1u);
    EXPECT_EQ(FlyToTheEnd(shot), 2) << "the end-of-frame wait, then the zero leg";
    EXPECT_EQ(board->perLevel.shootCount, 1);
    EXPECT_EQ(shot->snapTile, nullptr);
    EXPECT_NEAR(Distance(shot->Position().xy(), muzzle.xy()), 0, kEps);
    for (const Tile& t : board->board) EXPECT_EQ(t.BoardObject, nullptr);
}

TEST_F(ShotTest, SpecialShotSoundOnlyForSpecials) {
    struct Case {
        OBJECT_ID id;
        int sounds;
    };
    for (const Case c : {Case{OBJECT_ID::BUBBLE, 0}, Case{OBJECT_ID::BOMB_FIVE, 1}, Case{OBJECT_ID::METEOR, 1}}) {
        SCOPED_TRACE(EnumName(c.id));
        backend.ClearSounds();
        PlayerBubble* shot = Load(c.id, c.id == OBJECT_ID::BUBBLE ? OBJECT_COLOR::RED : OBJECT_COLOR::NONE);
        Tap(AimPoint(0), AimPoint(0));
        ASSERT_TRUE(shot->IsFlying());
        EXPECT_TRUE(shot->m_TrailShown);
        EXPECT_EQ(Count(SoundName::SpecialShot), c.sounds);
        // Taken back in mid-flight, so the flight never reaches the board and the next case starts
        // with nothing in the air.
        SimplePool::Despawn(shot);
        EXPECT_FALSE(shot->IsFlying()) << "returning it to its pool ends the flight";
    }
}

// Aiming and flying treat this object differently: the path goes through it up to row 1, as if the
// column were empty, but the moving shot destroys what it touches on the way.
TEST_F(ShotTest, AFlyingShotPopsALayerElevenObjectOnItsWayAndClearsItsCell) {
    BoardObject* dino = Place(5, 5, OBJECT_ID::DINO, OBJECT_COLOR::NONE, "DINO");
    PlayerBubble* shot = Load();
    Tap(AimPoint(0), AimPoint(0));
    ASSERT_EQ(gun->castList.size(), 2u) << "the path passes through layer 11";
    EXPECT_EQ(shot->snapTile, &board->At(5, 1));

    FlyToTheEnd(shot);
    EXPECT_TRUE(dino->m_Destroyed);
    EXPECT_EQ(board->At(5, 5).BoardObject, nullptr);
    EXPECT_EQ(board->perLevel.shootCount, 1);
}

TEST_F(ShotTest, QueuedBubblesDoNotPopWhatTheyTouch) {
    BoardObject* dino = Place(5, 5, OBJECT_ID::DINO, OBJECT_COLOR::NONE, "DINO");
    PlayerBubble* queued = Load();
    // Puts the loaded shot right on top of the object. The frames that follow give contact
    // handling its chance to run, so the object survives because the shot is not flying.
    queued->SetPosition(Vec3(dino->Position().xy(), 0));
    backend.RunFrames(3);
    EXPECT_FALSE(dino->m_Destroyed);
    EXPECT_EQ(board->At(5, 5).BoardObject, dino);
}

TEST_F(ShotTest, TwoSlotSwapChangesPlaces) {
    PlayerBubble* a = Load();
    PlayerBubble* b = gun->playerBubble2 = Next(OBJECT_COLOR::BLUE);
    gun->OnSwap();
    EXPECT_EQ(gun->playerBubble, b);
    EXPECT_EQ(gun->playerBubble2, a);
    EXPECT_EQ(Count(SoundName::SwitchBubble), 1);
    // The glide takes time, so places and scales are checked only after 0.2 seconds, unlike the
    // pointers above.
    backend.RunFor(0.2);
    ExpectAt(b, gun->anchorDots, 1.0f);
    ExpectAt(a, gun->anchorBubble2, 0.8f);
}

TEST_F(ShotTest, ThreeSlotSwapRotatesLoadedNextThird) {
    // This prebooster is what opens the third slot, and the longer queue rests on its own anchors,
    // anchorBubble22 and anchorBubble32.
    board->perLevel.m_Preboosters = {BOOSTER_TYPE::PREBOOST1};
    ASSERT_TRUE(gun->IsThreeSlots());
    PlayerBubble* a = Load();
    PlayerBubble* b = gun->playerBubble2 = MakeShot(OBJECT_ID::BUBBLE, OBJECT_COLOR::BLUE, gun->anchorBubble22, 0.8f);
    PlayerBubble* c = gun->playerBubble3 = MakeShot(OBJECT_ID::BUBBLE, OBJECT_COLOR::GREEN, gun->anchorBubble32, 0.6f);
    gun->OnSwap();
    EXPECT_EQ(gun->playerBubble, b);
    EXPECT_EQ(gun->playerBubble2, c);
    EXPECT_EQ(gun->playerBubble3, a);
    EXPECT_EQ(Count(SoundName::SwitchBubble), 1);
    backend.RunFor(0.2);
    ExpectAt(b, gun->anchorDots, 1.0f);
    // The bubble arriving in the second slot ends at 0.6, although the one made there started at
    // 0.8. Only the loaded place brings a bubble to full size.
    ExpectAt(c, gun->anchorBubble22, 0.6f);
    ExpectAt(a, gun->anchorBubble32, 0.6f);
}

TEST_F(ShotTest, SwapNeedsAFullQueueAndAPlainLoadedBubble) {
    Node& hint = scene.Create<Node>("tutorialSwap");
    gun->tutorialSwap = &hint;
    struct Case {
        const char* name;
        OBJECT_ID loaded;
        bool threeSlots;
        bool third;
    };
    // The first two cases have a full queue but a special shot loaded; the last has a plain bubble
    // but an empty third slot. Either reason alone must block the swap.
    for (const Case c : {Case{"bomb loaded", OBJECT_ID::BOMB_FIVE, false, false},
                         Case{"meteor loaded, three slots", OBJECT_ID::METEOR, true, true},
                         Case{"three slots, no third", OBJECT_ID::BUBBLE, true, false}}) {
        SCOPED_TRACE(c.name);
        // The previous case's refused swap has already hidden the hint, so it is shown again to
        // make the check below count.
        hint.SetActive(true);
        backend.ClearSounds();
        board->perLevel.m_Preboosters.clear();
        if (c.threeSlots) board->perLevel.m_Preboosters.push_back(BOOSTER_TYPE::PREBOOST1);
        PlayerBubble* a = Load(c.loaded, OBJECT_COLOR::NONE);
        PlayerBubble* b = gun->playerBubble2 = Next(OBJECT_COLOR::BLUE);
        PlayerBubble* t = gun->playerBubble3 =
            c.third ? MakeShot(OBJECT_ID::BUBBLE, OBJECT_COLOR::GREEN, gun->anchorBubble32, 0.6f) : nullptr;
        gun->OnSwap();
        EXPECT_EQ(gun->playerBubble, a);
        EXPECT_EQ(gun->playerBubble2, b);
        EXPECT_EQ(gun->playerBubble3, t);
        EXPECT_EQ(Count(SoundName::SwitchBubble), 0);
        EXPECT_FALSE(hint.ActiveSelf()) << "the hint goes either way";
        gun->Reset();
    }
}

TEST_F(ShotTest, RefillMovesUpToTheirSlots) {
    board->perLevel.m_Preboosters = {BOOSTER_TYPE::PREBOOST1};
    // The pointers are already in their new roles while the bubbles still sit one slot behind.
    // B2ToB1 and B3ToB2 only bring the nodes after them, so a refill has to reassign the pointers
    // first.
    PlayerBubble* a = gun->playerBubble = MakeShot(OBJECT_ID::BUBBLE, OBJECT_COLOR::RED, gun->anchorBubble22, 0.8f);
    PlayerBubble* b = gun->playerBubble2 = MakeShot(OBJECT_ID::BUBBLE, OBJECT_COLOR::BLUE, gun->anchorBubble32, 0.6f);
    gun->B2ToB1();
    gun->B3ToB2();
    backend.RunFor(0.2);
    ExpectAt(a, gun->anchorDots, 1.0f);
    ExpectAt(b, gun->anchorBubble22, 0.6f);
}

TEST_F(ShotTest, ResetEmptiesTheQueueAndResetTwoPopsItFirst) {
    RecordingEvents events;
    services.SetGameEvents(&events);
    SimplePool::Preload(Prefab::Of<Effect>(scene, "EXPLOSIVE", EFFECT_ID::EXPLOSIVE, 1.0f), 3, "EXPLOSIVE");
    for (bool pop : {false, true}) {
        SCOPED_TRACE(pop);
        events.effects.clear();
        PlayerBubble* a = Load();
        PlayerBubble* b = gun->playerBubble2 = Next(OBJECT_COLOR::BLUE);
        if (pop) gun->Reset2();
        else gun->Reset();
        EXPECT_EQ(gun->playerBubble, nullptr);
        EXPECT_EQ(gun->playerBubble2, nullptr);
        EXPECT_EQ(gun->playerBubble3, nullptr);
        EXPECT_FALSE(a->ActiveInHierarchy());
        EXPECT_FALSE(b->ActiveInHierarchy());
        // One effect for each bubble in the queue: two are loaded, and the empty third place adds
        // none and must not cause a failure.
        EXPECT_EQ(events.effects.size(), pop ? 2u : 0u);
        if (pop) {
            EXPECT_EQ(events.effects[0].first, EFFECT_ID::EXPLOSIVE);
        }
    }
    // The recorder is local to this test while services lives on in the fixture, so it has to be
    // detached before it goes out of scope.
    services.SetGameEvents(nullptr);
}

TEST_F(ShotTest, RefreshSpriteNamesTheColourAndHidesTheTrail) {
    PlayerBubble* shot = Load(OBJECT_ID::BUBBLE, OBJECT_COLOR::PURPLE);
    shot->m_TrailShown = true;
    shot->RefreshSprite();
    EXPECT_EQ(shot->m_Sprite.picture, "bubble_PURPLE");
    EXPECT_FALSE(shot->m_TrailShown);

    // Any name without the bubble_ prefix works here: if the refresh built a name from NONE, this
    // text would be overwritten.
    shot->m_Sprite.picture = "bomb";
    shot->m_Color = OBJECT_COLOR::NONE;
    shot->RefreshSprite();
    EXPECT_EQ(shot->m_Sprite.picture, "bomb") << "a colourless shot keeps its picture";
}

}  // namespace
}  // namespace hexpop::test
