/*
 * Takes obstacles from their pools, hits, destroys or replaces them, and reads back sounds,
 * effects, scores and pictures. Most checks come in pairs, one just before a delay ends and one
 * just after, to pin the moment of a change. Hit points, the picture and leaving the board are
 * separate steps, so tests call TakeDamage, UpdateSprite and Explode or FlyAway themselves where
 * the board would. Several tests park an object and place the same kind again to prove that set-up
 * wipes old state. Records add up within a test, so loops clear them for each case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ObstacleFixture.h"
#include "core/EventManager.h"
#include "flow/GameManager.h"
#include "level/Footprint.h"
#include "level/Tile.h"
#include "objects/KindTraits.h"
#include "platform/Collider2D.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Physics2D.h"
#include "platform/WallClock.h"

namespace hexpop {
namespace {

using test::ExpectAt;
using test::kAfter;
using test::kBefore;
using test::kEps;
using test::kScorePop;
using test::ObjectKindTest;
using test::Shown;

// Picture changes of a bat wait for the end of the frame, then 0.2 s.
constexpr double kBatSpriteWait = 0.2;

TEST_F(ObjectKindTest, ObstacleDestroyedShowsItsSoundAndEffectAtTheObject) {
    const struct {
        OBJECT_ID kind;
        const char* picture;  // null: drawn by its animation player
        Shown shown;
    } cases[] = {
        {OBJECT_ID::STONE, "kind_STONE", {{}, {EFFECT_ID::STONE_EXPLODE}}},
        {OBJECT_ID::BUBBLE_NO_COLOR, "kind_BUBBLE_NO_COLOR", {{SoundName::BubblePop}, {EFFECT_ID::EXPLOSIVE}}},
        {OBJECT_ID::BUBBLE_SECRET, "kind_BUBBLE_SECRET", {{SoundName::BubblePop}, {EFFECT_ID::SCRET_EXPLODE}}},
        {OBJECT_ID::DIAMOND, "kind_DIAMOND", {{SoundName::Diamond}, {EFFECT_ID::DIAMOND_EXPLODE}}},
        {OBJECT_ID::POISON_BUBBLE, "kind_POISON_BUBBLE", {{SoundName::Bomb}, {EFFECT_ID::TORPEDO_EXPLODE}}},
        {OBJECT_ID::BALLOON, "kind_BALLOON", {{SoundName::BubbleImpact}, {EFFECT_ID::BALLOON_EXPLODE}}},
        {OBJECT_ID::BLACK_HOLE, "kind_BLACK_HOLE", {{SoundName::BubblePop}, {EFFECT_ID::BLACK_HOLE_EXPLODE}}},
        {OBJECT_ID::MOSS, nullptr, {{SoundName::BubblePop}, {EFFECT_ID::MOSS_EXPLODE}}},
        {OBJECT_ID::BALLOON_2HP, nullptr, {{SoundName::Diamond}, {EFFECT_ID::BALLOON_2HP_EXPLODE}}},
        {OBJECT_ID::BUBBLE_HEXA, "kind_BUBBLE_HEXA", {{SoundName::BubblePop}, {EFFECT_ID::BUBBLE_HEXA_EXPLODE}}},
        {OBJECT_ID::BUBBLE_TRIANGLE,
         "kind_BUBBLE_TRIANGLE",
         {{SoundName::BubblePop}, {EFFECT_ID::BUBBLE_TRIANGLE_EXPLODE}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.kind));
        ClearRecords();
        BoardObject& obj = Place(c.kind, 3, 4);
        // Kinds without a picture in the table must report that they have no sprite at all, so an
        // entry cannot skip the check by leaving its picture out.
        if (c.picture) {
            EXPECT_EQ(obj.m_Sprite.picture, c.picture);
        } else {
            EXPECT_FALSE(obj.m_HasSprite);
        }
        const Vec2 at = obj.Position().xy();

        obj.Explode(0.1f);
        // With a delay of 0.1 the first look is at 0.08 seconds and the second at about 0.13, so
        // sound, effect and score must all fall between them.
        RunFor(0.1 - kBefore);
        EXPECT_TRUE(SoundsHeard().empty());
        EXPECT_TRUE(EffectsShown().empty());
        RunFor(kAfter);
        // Whole lists are compared, so an extra sound fails too; the stone's empty list demands
        // silence.
        EXPECT_EQ(SoundsHeard(), c.shown.sounds);
        EXPECT_EQ(EffectsShown(), c.shown.effects);
        for (const auto& e : events.effects) ExpectAt(e.second, at);
        EXPECT_EQ(events.scores, std::vector<int>{kScorePop});
        EXPECT_TRUE(Parked(obj));
    }
}

TEST_F(ObjectKindTest, ReplacedObstacleShowsItsEffectWithoutScoring) {
    const struct {
        OBJECT_ID kind;
        Shown shown;
    } cases[] = {
        {OBJECT_ID::BALLOON, {{SoundName::BubbleImpact}, {EFFECT_ID::BALLOON_EXPLODE}}},
        {OBJECT_ID::BUBBLE_SECRET, {{SoundName::BubblePop}, {EFFECT_ID::SCRET_EXPLODE}}},
        {OBJECT_ID::DIAMOND, {{SoundName::Diamond}, {EFFECT_ID::DIAMOND_EXPLODE}}},
        {OBJECT_ID::POISON_BUBBLE, {{SoundName::Bomb}, {EFFECT_ID::TORPEDO_EXPLODE}}},
        // Kinds without a replaced effect leave quietly.
        {OBJECT_ID::STONE, {}},
        {OBJECT_ID::MOSS, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.kind));
        ClearRecords();
        BoardObject& obj = Place(c.kind, 5, 6);
        const Vec2 at = obj.Position().xy();

        obj.Despawn(0.2f);
        // The collider goes off in the call itself, 0.2 seconds before the object leaves, so
        // nothing can touch it while it waits.
        EXPECT_FALSE(obj.m_Collider->enabled);
        RunFor(0.2 - kBefore);
        EXPECT_TRUE(EffectsShown().empty());
        RunFor(kAfter);
        EXPECT_EQ(SoundsHeard(), c.shown.sounds);
        EXPECT_EQ(EffectsShown(), c.shown.effects);
        for (const auto& e : events.effects) ExpectAt(e.second, at);
        EXPECT_TRUE(events.scores.empty());
        // Being replaced does not mark the object as destroyed, and together with the empty score
        // list this is what separates Despawn from Explode.
        EXPECT_FALSE(obj.m_Destroyed);
        EXPECT_TRUE(Parked(obj));
    }
}

// The board's part of a bubble eaten: a hit, then the picture update.
void FeedBat(Bat& bat) {
    bat.TakeDamage();
    bat.UpdateSprite();
}

TEST_F(ObjectKindTest, BatShowsEachBubbleEatenAfterAPause) {
    Bat& bat = Place<Bat>(OBJECT_ID::BAT, 4, 3);
    EXPECT_EQ(bat.HitPoints(), 3);
    EXPECT_EQ(bat.m_Sprite.picture, "kind_BAT_3");

    const struct {
        int hitPoints;
        const char* before;
        const char* after;
    } steps[] = {
        {2, "kind_BAT_3", "kind_BAT_2"},
        {1, "kind_BAT_2", "kind_BAT_1"},
    };
    for (const auto& s : steps) {
        FeedBat(bat);
        // The hit counts at once, while the picture lags. After the first bubble the bat has 2 hit
        // points but still shows kind_BAT_3 at 0.18 seconds, and kind_BAT_2 by about 0.23.
        EXPECT_EQ(bat.HitPoints(), s.hitPoints);
        RunFor(kBatSpriteWait - kBefore);
        EXPECT_EQ(bat.m_Sprite.picture, s.before);
        RunFor(kAfter);
        EXPECT_EQ(bat.m_Sprite.picture, s.after);
    }
    EXPECT_TRUE(SoundsHeard().empty());
    EXPECT_TRUE(EffectsShown().empty());
}

TEST_F(ObjectKindTest, BatFliesAwayAfterItsThirdBubbleWithoutScoring) {
    Bat& bat = Place<Bat>(OBJECT_ID::BAT, 4, 3);
    const Vec2 at = bat.Position().xy();
    FeedBat(bat);
    FeedBat(bat);
    // Lets the picture changes of the first two bubbles finish before the departure is timed.
    RunFor(0.5);
    // The count is static and shared by all board objects, so it is compared with its value here
    // and not with a fixed number.
    const int leavingBefore = BoardObject::LeavingCount();

    // The board's handling of the third bubble.
    FeedBat(bat);
    ASSERT_EQ(bat.HitPoints(), 0);
    bat.FlyAway();
    // The bat counts as destroyed, stops colliding and joins the leaving objects within the call,
    // though it stays visible for another 0.2 seconds.
    EXPECT_TRUE(bat.m_Destroyed);
    EXPECT_FALSE(bat.m_Collider->enabled);
    EXPECT_EQ(BoardObject::LeavingCount(), leavingBefore + 1);

    RunFor(0.2 - kBefore);
    EXPECT_TRUE(SoundsHeard().empty());
    EXPECT_FALSE(Parked(bat));
    RunFor(kAfter);
    EXPECT_EQ(SoundsHeard(), std::vector<SoundName>{SoundName::Bomb});
    EXPECT_EQ(EffectsShown(), std::vector<EFFECT_ID>{EFFECT_ID::TORPEDO_EXPLODE});
    ExpectAt(events.effects[0].second, at);
    EXPECT_TRUE(Parked(bat));
    EXPECT_EQ(BoardObject::LeavingCount(), leavingBefore);
    EXPECT_EQ(order.m_OrderProgress, 0);

    // A further second shows that nothing arrives late, neither a score nor a second sound.
    RunFor(1.0);
    EXPECT_TRUE(events.scores.empty());
    EXPECT_EQ(SoundsHeard().size(), 1u);
}

TEST_F(ObjectKindTest, BatExplodeIgnoresItsDelayAndDropsPendingChanges) {
    Bat& bat = Place<Bat>(OBJECT_ID::BAT, 4, 3);
    RunFrames(1);
    FeedBat(bat);  // a picture change is pending
    // A scale tween to twice the size over a second. It has to be dropped with the picture change,
    // or the parked bat would keep a wrong scale for its next use.
    scene.Tweens().ScaleTo(bat, 2.0f, 1.0f);

    // Only the first of these four calls takes effect. Its 3 second delay is ignored, as the bat
    // is gone after 0.25 seconds, and the single sound and effect show that the other calls add
    // nothing.
    bat.Explode(3.0f);
    bat.Explode(0.0f);
    bat.Fall(0.0f);
    bat.FlyAway();
    RunFor(0.2 + kAfter);
    EXPECT_TRUE(Parked(bat));
    EXPECT_EQ(SoundsHeard(), std::vector<SoundName>{SoundName::Bomb});
    EXPECT_EQ(EffectsShown(), std::vector<EFFECT_ID>{EFFECT_ID::TORPEDO_EXPLODE});
    EXPECT_TRUE(events.scores.empty());
    // The pending change to kind_BAT_2 never happened, although the hit itself had been taken.
    EXPECT_EQ(bat.m_Sprite.picture, "kind_BAT_3");
    EXPECT_EQ(bat.LocalScale(), Vec2(1, 1));
    EXPECT_FALSE(bat.m_Falling);
}

TEST_F(ObjectKindTest, AreaEffectOnABatSendsItOffInsteadOfScoring) {
    BoardObject& bomb = Place(OBJECT_ID::BOMB_THREE, 4, 4);
    Bat& bat = Place<Bat>(OBJECT_ID::BAT, 5, 4);
    // Place only makes the object and sets it up. The area effect works on the board's cells, so
    // both objects must also be entered there.
    ASSERT_TRUE(board.PlaceObject(&bomb, 4, 4));
    ASSERT_TRUE(board.PlaceObject(&bat, 5, 4));

    board.AOEBombThree(board.At(4, 4), 1.0f);
    // The bat's cell is free as soon as the area effect returns, before the bat has left the
    // screen.
    EXPECT_EQ(board.At(5, 4).BoardObject, nullptr);
    // The bomb waits out its delay of 1 second, but the bat does not: it is parked after 0.25
    // seconds. The one score found later is therefore the bomb's.
    RunFor(0.2 + kAfter);
    EXPECT_TRUE(Parked(bat));
    EXPECT_FALSE(Parked(bomb));
    EXPECT_TRUE(events.scores.empty());
    RunFor(1.0);
    EXPECT_TRUE(Parked(bomb));
    EXPECT_EQ(events.scores, std::vector<int>{kScorePop});
}

TEST_F(ObjectKindTest, Balloon2HPBreaksOnItsFirstHit) {
    Balloon2HP& balloon = Place<Balloon2HP>(OBJECT_ID::BALLOON_2HP, 2, 5);
    const AnimationPlayer& anim = *balloon.m_Animation;
    // Animations start at the end of a frame, so one must pass before idle can be read.
    RunFrames(1);
    EXPECT_EQ(anim.CurrentAnimation(0), "idle");
    EXPECT_TRUE(anim.IsLooping(0));

    balloon.TakeDamage();
    EXPECT_EQ(balloon.HitPoints(), 1);
    EXPECT_EQ(SoundsHeard(), std::vector<SoundName>{SoundName::Diamond});
    EXPECT_EQ(EffectsShown(), std::vector<EFFECT_ID>{EFFECT_ID::BALLOON_2HP_EXPLODE2});
    ExpectAt(events.effects[0].second, balloon.Position().xy());
    // The pose changes at the end of the frame.
    EXPECT_EQ(anim.CurrentAnimation(0), "idle");
    RunFrames(1);
    EXPECT_EQ(anim.CurrentAnimation(0), "broke");
    EXPECT_TRUE(anim.IsLooping(0));

    // The second hit repeats the sound and the effect and leaves the broken pose. Reaching 0 hit
    // points does not destroy the balloon; that takes a separate call.
    balloon.TakeDamage();
    EXPECT_EQ(balloon.HitPoints(), 0);
    EXPECT_EQ(SoundsHeard().size(), 2u);
    EXPECT_EQ(events.Count(EFFECT_ID::BALLOON_2HP_EXPLODE2), 2);
    RunFrames(1);
    EXPECT_EQ(anim.CurrentAnimation(0), "broke");
    EXPECT_FALSE(balloon.m_Destroyed);
}

TEST_F(ObjectKindTest, PooledObjectsComeBackWithFullHitPoints) {
    const struct {
        OBJECT_ID kind;
        int full;
        const char* picture;  // null: drawn by its animation player
    } cases[] = {
        {OBJECT_ID::BAT, 3, "kind_BAT_3"},
        {OBJECT_ID::BALLOON_2HP, 2, nullptr},
        {OBJECT_ID::BUBBLE_HEXA, 2, "kind_BUBBLE_HEXA"},
        {OBJECT_ID::BUBBLE_TRIANGLE, 2, "kind_BUBBLE_TRIANGLE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.kind));
        BoardObject& first = Place(c.kind, 3, 4);
        auto* hp = dynamic_cast<HasHitPoints*>(&first);
        ASSERT_NE(hp, nullptr);
        // Hits the object until one hit point is left: two hits for the bat, one for the kinds
        // that start with 2.
        for (int i = 1; i < c.full; ++i) {
            hp->TakeDamage();
            first.UpdateSprite();
        }
        ASSERT_EQ(hp->HitPoints(), 1);
        RunFor(0.5);
        first.Explode(0);
        RunFor(0.5);
        ASSERT_TRUE(Parked(first));

        BoardObject& again = Place(c.kind, 6, 2);
        ASSERT_EQ(&again, &first);  // the pool hands back the last one parked
        EXPECT_EQ(hp->HitPoints(), c.full);
        EXPECT_FALSE(again.m_Destroyed);
        EXPECT_TRUE(again.m_Collider->enabled);
        // The picture is right before the first frame is drawn.
        if (c.picture) {
            EXPECT_EQ(again.m_Sprite.picture, c.picture);
        }
        // The idle pose is only set at the end of a frame, so kinds drawn by an animation player
        // are checked after one, unlike the pictures above.
        RunFrames(1);
        if (!c.picture) {
            EXPECT_EQ(again.m_Animation->CurrentAnimation(0), "idle");
        }
        SimplePool::Despawn(&again);
    }
}

// Hexa and triangle bubbles share their behaviour; the table gives what
// differs.
struct MultiCellCase {
    OBJECT_ID kind;
    const char* full;
    const char* hurt;
};
constexpr MultiCellCase kMultiCell[] = {
    {OBJECT_ID::BUBBLE_HEXA, "kind_BUBBLE_HEXA", "kind_BUBBLE_HEXA_1"},
    {OBJECT_ID::BUBBLE_TRIANGLE, "kind_BUBBLE_TRIANGLE", "kind_BUBBLE_TRIANGLE_1"},
};

template <class T>
T& AsKind(BoardObject& obj) {
    // Throws std::bad_cast when the object lacks the type, so callers need no null check.
    return dynamic_cast<T&>(obj);
}

Collider2D* SubColliderOf(BoardObject& obj) {
    if (auto* hexa = dynamic_cast<BubbleHexa*>(&obj)) return hexa->m_SubCollider;
    if (auto* triangle = dynamic_cast<BubbleTriangle*>(&obj)) return triangle->m_SubCollider;
    // Null for any other class; the caller asserts on it.
    return nullptr;
}

TEST_F(ObjectKindTest, MultiCellBubbleShowsItsHitPoints) {
    for (const auto& c : kMultiCell) {
        SCOPED_TRACE(EnumName(c.kind));
        ClearRecords();
        BoardObject& obj = Place(c.kind, 4, 5);
        auto& hp = AsKind<HasHitPoints>(obj);
        EXPECT_EQ(hp.HitPoints(), 2);
        EXPECT_EQ(obj.m_Sprite.picture, c.full);

        hp.TakeDamage();
        EXPECT_EQ(hp.HitPoints(), 1);
        // No frame has run, so these kinds change their picture inside TakeDamage, where the bat
        // waits. There is no picture for 0 hit points, and the hurt one stays.
        EXPECT_EQ(obj.m_Sprite.picture, c.hurt);
        hp.TakeDamage();
        EXPECT_EQ(hp.HitPoints(), 0);
        EXPECT_EQ(obj.m_Sprite.picture, c.hurt);
        EXPECT_EQ(SoundsHeard(), (std::vector<SoundName>{SoundName::BubblePop, SoundName::BubblePop}));
        EXPECT_TRUE(EffectsShown().empty());
        SimplePool::Despawn(&obj);
    }
}

// What a shot's probe at the centre of a cell meets on the "Bubble" layer.
BoardObject* MetAt(Scene& scene, Vec2 at) {
    Collider2D* c = scene.Physics().OverlapPoint(at, GetMask("Bubble"));
    // Null when the point is free and also when the collider's node is not a board object.
    return c ? dynamic_cast<BoardObject*>(&c->GetNode()) : nullptr;
}

TEST_F(ObjectKindTest, MultiCellBubbleCoversItsFootprintUntilItLeaves) {
    for (const auto& c : kMultiCell) {
        SCOPED_TRACE(EnumName(c.kind));
        constexpr int32_t x = 4, y = 5;
        BoardObject& obj = Place(c.kind, x, y);
        Collider2D* sub = SubColliderOf(obj);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->Layer(), kLayerBubble);
        const CellList cells = Footprint(c.kind, x, y);
        ASSERT_FALSE(cells.empty());
        // Each covered cell must lead to the same object, so a shot that meets any part of it
        // finds the whole bubble.
        for (CellXY cell : cells) EXPECT_EQ(MetAt(scene, board.GetTilePosition(cell.X, cell.Y)), &obj);
        // Not beyond it: the cell two rows up stays free.
        EXPECT_EQ(MetAt(scene, board.GetTilePosition(x, y - 2)), nullptr);

        obj.Explode(0.3f);
        // Explode switches the second collider off at once, not after the 0.3 second delay, so the
        // cells are open to shots while the bubble is still leaving.
        EXPECT_FALSE(sub->enabled);
        for (CellXY cell : cells) EXPECT_EQ(MetAt(scene, board.GetTilePosition(cell.X, cell.Y)), nullptr);
        RunFor(0.3 + kAfter);
        ASSERT_TRUE(Parked(obj));

        BoardObject& again = Place(c.kind, x, y);
        ASSERT_EQ(&again, &obj);
        EXPECT_TRUE(sub->enabled);
        EXPECT_EQ(again.m_Sprite.picture, c.full);
        for (CellXY cell : cells) EXPECT_EQ(MetAt(scene, board.GetTilePosition(cell.X, cell.Y)), &obj);
        // Falling must switch the second collider off as well, since it is another way of leaving
        // the cells.
        obj.Fall(0);
        EXPECT_FALSE(sub->enabled);
        SimplePool::Despawn(&obj);
    }
}

TEST_F(ObjectKindTest, BombOverTwoCellsOfAHexaDestroysIt) {
    BoardObject& bomb = Place(OBJECT_ID::BOMB_THREE, 4, 4);
    // Anchored on (6, 3), the hexa covers (5, 3) and (5, 4) of the bomb's area.
    BoardObject& hexa = Place(OBJECT_ID::BUBBLE_HEXA, 6, 3);
    ASSERT_TRUE(board.PlaceObject(&bomb, 4, 4));
    ASSERT_TRUE(board.PlaceObject(&hexa, 6, 3));

    board.AOEBombThree(board.At(4, 4), 0.1f);
    // The hexa starts with 2 hit points and lies under two cells of one blast. It must be
    // destroyed by that single bomb, yet burst only once.
    EXPECT_TRUE(hexa.m_Destroyed);
    RunFor(1.0);
    EXPECT_TRUE(Parked(hexa));
    EXPECT_EQ(events.Count(EFFECT_ID::BUBBLE_HEXA_EXPLODE), 1);
}

class MossTest : public ObjectKindTest {
protected:
    // Runs frames until the moss shows its icon; false when it never does.
    bool RunUntilIconShown(const Moss& moss, double maxSeconds) {
        const double end = Now() + maxSeconds;
        while (!moss.m_IconSprite.enabled && Now() < end) RunFrames(1);
        // Reads the icon again instead of reporting a timeout, so an icon that appears in the very
        // last frame still counts.
        return moss.m_IconSprite.enabled;
    }
};

TEST_F(MossTest, SetUpRestsIdleWithoutIcon) {
    Moss& moss = Place<Moss>(OBJECT_ID::MOSS, 3, 3);
    moss.DelayAppear(0, OBJECT_COLOR::RED);
    RunFrames(1);
    // The first use must really leave the icon on, otherwise finding it off after reuse would
    // prove nothing.
    ASSERT_TRUE(moss.m_IconSprite.enabled);
    SimplePool::Despawn(&moss);

    Moss& again = Place<Moss>(OBJECT_ID::MOSS, 3, 3);
    ASSERT_EQ(&again, &moss);
    EXPECT_EQ(moss.m_Animation->CurrentAnimation(0), "idle");
    EXPECT_TRUE(moss.m_Animation->IsLooping(0));
    EXPECT_EQ(moss.m_Animation->QueueLength(0), 0);
    EXPECT_FALSE(moss.m_IconSprite.enabled);
    EXPECT_TRUE(moss.m_MeshShown);
}

TEST_F(MossTest, AppearanceFreezesIntoTheShotsColour) {
    Moss& moss = Place<Moss>(OBJECT_ID::MOSS, 3, 3);
    // Set-up may already have reset the pose, so only the increase from here is checked.
    const uint32_t poses = moss.m_Animation->SetupPoseCount();
    moss.DelayAppear(0.3f, OBJECT_COLOR::BLUE);
    EXPECT_FALSE(moss.m_MeshShown);
    EXPECT_FALSE(moss.m_IconSprite.enabled);

    RunFor(0.3 - kBefore);
    EXPECT_FALSE(moss.m_IconSprite.enabled);
    EXPECT_TRUE(SoundsHeard().empty());
    // Steps frame by frame and stops in the one that shows the icon, because the checks on the
    // hidden mesh count frames from there.
    ASSERT_TRUE(RunUntilIconShown(moss, 0.1));
    EXPECT_EQ(moss.m_IconSprite.picture, "bubble_BLUE");
    EXPECT_EQ(SoundsHeard(), std::vector<SoundName>{SoundName::Moss});
    EXPECT_EQ(moss.m_Animation->SetupPoseCount(), poses + 1);
    EXPECT_EQ(moss.m_Animation->CurrentAnimation(0), "frozen");
    // The frozen animation plays once and idle is queued behind it, which is why 0.6 seconds later
    // idle is found looping.
    EXPECT_FALSE(moss.m_Animation->IsLooping(0));
    ASSERT_EQ(moss.m_Animation->QueueLength(0), 1);
    EXPECT_EQ(moss.m_Animation->QueuedAnimation(0, 0), "idle");

    // The mesh stays hidden two more frames.
    EXPECT_FALSE(moss.m_MeshShown);
    RunFrames(1);
    EXPECT_FALSE(moss.m_MeshShown);
    RunFrames(1);
    EXPECT_TRUE(moss.m_MeshShown);

    RunFor(0.6);
    EXPECT_EQ(moss.m_Animation->CurrentAnimation(0), "idle");
    EXPECT_TRUE(moss.m_Animation->IsLooping(0));
}

TEST_F(MossTest, SwappedInMossShowsTheResolvedColourFromTheGameManager) {
    MemorySettingsStore store;
    ManualWallClock clock;
    EventManager bus;
    GameManager& gm = scene.Create<GameManager>(store, clock, bus);
    gm.m_BubbleSprites = {"b0", "b1", "b2", "b3", "b4", "b5", "b6"};
    const struct {
        OBJECT_COLOR root;
        const char* icon;  // null: no icon
    } cases[] = {
        {OBJECT_COLOR::BLUE, "b0"},
        {OBJECT_COLOR::YELLOW, "b6"},
        {OBJECT_COLOR::NONE, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.root));
        // The icon follows this root colour and not the RED handed to SwapObject: BLUE gives b0
        // and YELLOW b6, where RED would have given b5. With NONE no icon appears.
        board.perShot.rootColor = c.root;
        Tile& cell = board.At(2, 6);
        // The same cell is used for each case, so from the second one on the swap replaces the
        // moss before it.
        board.SwapObject(cell, OBJECT_ID::MOSS, OBJECT_COLOR::RED, 0.1f);
        auto* moss = dynamic_cast<Moss*>(cell.BoardObject);
        ASSERT_NE(moss, nullptr);
        EXPECT_EQ(moss->m_Color, OBJECT_COLOR::NONE);
        RunFor(0.1 + kAfter);
        EXPECT_EQ(moss->m_IconSprite.enabled, c.icon != nullptr);
        if (c.icon) {
            EXPECT_EQ(moss->m_IconSprite.picture, c.icon);
        }
        // The mesh returns two frames after the 0.1 second delay, at about 0.13 seconds, so it is
        // back by this check at 0.15, with or without an icon.
        EXPECT_TRUE(moss->m_MeshShown);
    }
    // Removed while the store, clock and bus it was built on still exist, as the scene lives
    // longer than they do.
    scene.Destroy(gm);
    RunFrames(1);
}

}  // namespace
}  // namespace hexpop
