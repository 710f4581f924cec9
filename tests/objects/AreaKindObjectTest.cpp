/*
 * Checks what special objects show when they are destroyed, which picture a landed shot carries,
 * and how the lightning's beam is attached. The first two tests walk a table of kinds, placing an
 * object for each and reading back the recorded sounds, effects and scores. The lightning tests
 * call the effect directly and then look the beam up in its pool. Game mode and field rotation are
 * shared board state, so they are set before the lightning is placed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ObstacleFixture.h"

namespace hexpop {
namespace {

using test::ExpectAt;
using test::kAfter;
using test::kBefore;
using test::kEps;
using test::kScorePop;
using test::ObjectKindTest;
using test::Shown;

TEST_F(ObjectKindTest, SpecialDestroyedShowsItsSoundAndEffectAtTheObject) {
    const struct {
        OBJECT_ID kind;
        const char* picture;
        Shown shown;
    } cases[] = {
        {OBJECT_ID::BOMB_FIVE, "kind_BOMB_FIVE", {{SoundName::Bomb}, {EFFECT_ID::BOMB_FIVE_EXPLODE}}},
        {OBJECT_ID::BOMB_THREE, "kind_BOMB_THREE", {{SoundName::Bomb}, {EFFECT_ID::BOMB_THREE_EXPLODE}}},
        {OBJECT_ID::METEOR, "kind_METEOR", {{SoundName::Meteor}, {EFFECT_ID::METEOR_EXPLODE}}},
        {OBJECT_ID::BOOMERANG, "kind_BOOMERANG", {{}, {EFFECT_ID::EXPLOSIVE}}},
        {OBJECT_ID::FIRE_FLY_BUBBLE, "kind_FIRE_FLY_BUBBLE", {{SoundName::BubblePop}, {EFFECT_ID::EXPLOSIVE}}},
        // The board shows the rainbow's sparkles; the object itself nothing.
        {OBJECT_ID::RAINBOW_THREE, "kind_RAINBOW_THREE", {}},
        {OBJECT_ID::LIGHTING,
         "kind_LIGHTING",
         {{SoundName::Lighting}, {EFFECT_ID::LIGHTING_EXPLODE, EFFECT_ID::LIGHTING_EXPLODE2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.kind));
        // The scores are compared as a whole list below, so records left by the previous kind
        // would fail this one.
        ClearRecords();
        BoardObject& obj = Place(c.kind, 4, 6);
        EXPECT_EQ(obj.m_Sprite.picture, c.picture);
        const Vec2 at = obj.Position().xy();

        obj.Explode(0.2f);
        // Stops just short of the 0.2 s delay to prove that nothing is heard or shown early; the
        // next short run crosses it.
        RunFor(0.2 - kBefore);
        EXPECT_TRUE(SoundsHeard().empty());
        EXPECT_TRUE(EffectsShown().empty());
        RunFor(kAfter);
        EXPECT_EQ(SoundsHeard(), c.shown.sounds);
        EXPECT_EQ(EffectsShown(), c.shown.effects);
        // For the rainbow the list is empty and this loop checks nothing; the comparison above
        // already demands that no effect was shown.
        for (const auto& e : events.effects) ExpectAt(e.second, at);
        EXPECT_EQ(events.scores, std::vector<int>{kScorePop});
        EXPECT_TRUE(Parked(obj));
    }
}

TEST_F(ObjectKindTest, LandedShotsShowTheShotsPictureAndKeepTheirKind) {
    const struct {
        OBJECT_ID kind, pool;
        const char* picture;
    } cases[] = {
        {OBJECT_ID::BOMB_FIVE, OBJECT_ID::BOMB_FIVE_BP, "kind_BOMB_FIVE_BP"},
        {OBJECT_ID::LIGHTING, OBJECT_ID::LIGHTING_BP, "kind_LIGHTING_BP"},
        {OBJECT_ID::METEOR, OBJECT_ID::METEOR_BP, "kind_METEOR_BP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.pool));
        // The last argument picks the pool the object comes from. The picture follows that pool,
        // while m_Id stays the kind the board works with.
        BoardObject& obj = Place(c.kind, 2, 3, c.pool);
        EXPECT_EQ(obj.m_Id, c.kind);
        EXPECT_EQ(obj.m_Sprite.picture, c.picture);
    }
}

class LightingTest : public ObjectKindTest {
protected:
    // Call this after EffectExplode, since front() needs an active beam. The count is an
    // expectation because a function returning a reference cannot use the asserting form.
    Effect& OnlyBeam() {
        const std::vector<Node*> beams = SimplePool::GetActiveInstances("LIGHTING_EXPLODE");
        EXPECT_EQ(beams.size(), 1u);
        return *static_cast<Effect*>(beams.front());
    }
};

TEST_F(LightingTest, BeamStandsAloneBehindTheLightningOutsideTheRotatingMode) {
    Lighting& lighting = Place<Lighting>(OBJECT_ID::LIGHTING, 5, 7);
    lighting.EffectExplode();
    Effect& beam = OnlyBeam();
    EXPECT_EQ(beam.Parent(), nullptr);
    ExpectAt(beam.Position().xy(), lighting.Position().xy());
    EXPECT_FLOAT_EQ(beam.Position().z, 0.1f);
    EXPECT_FLOAT_EQ(beam.Rotation(), 0);
    EXPECT_EQ(events.Count(EFFECT_ID::LIGHTING_EXPLODE2), 1);
}

TEST_F(LightingTest, BeamTurnsWithTheFieldInTheRotatingMode) {
    // The field is already turned by 30 degrees when the lightning is placed, so a beam that
    // ignored the group would show rotation 0.
    board.gameMode = GAME_MODE::DINO_ROTATE;
    Node& group = *board.bubbleGroup;
    group.SetLocalRotation(30);
    Lighting& lighting = Place<Lighting>(OBJECT_ID::LIGHTING, 5, 7);

    lighting.EffectExplode();
    Effect& beam = OnlyBeam();
    EXPECT_EQ(beam.Parent(), &group);
    EXPECT_NEAR(beam.Rotation(), 30, kEps);
    ExpectAt(beam.Position().xy(), lighting.Position().xy());
    EXPECT_NEAR(beam.Position().z, lighting.Position().z, kEps);
    EXPECT_EQ(SoundsHeard(), std::vector<SoundName>{SoundName::Lighting});
    EXPECT_EQ(events.Count(EFFECT_ID::LIGHTING_EXPLODE2), 1);

    // It lies along the row as the field turns on.
    const Vec2 local = group.InverseTransformPoint(beam.Position().xy());
    // The beam's place within the group is taken at 30 degrees and must map to its world position
    // at 75, so the beam has to be carried round as well as turned.
    group.SetLocalRotation(75);
    EXPECT_NEAR(beam.Rotation(), 75, kEps);
    ExpectAt(beam.Position().xy(), group.TransformPoint(local));

    // Back in its pool after its life, the beam serves a level without
    // rotation unturned and on its own again.
    RunFor(1.0 + kAfter);
    // The rest only means something if the beam is back in its pool, so the test stops here
    // otherwise.
    ASSERT_TRUE(SimplePool::GetActiveInstances("LIGHTING_EXPLODE").empty());
    board.gameMode = GAME_MODE::DINO;
    // The group still stands at 75 degrees, so a parent or rotation kept from the first use would
    // show in the checks below.
    Lighting& next = Place<Lighting>(OBJECT_ID::LIGHTING, 2, 2);
    next.EffectExplode();
    Effect& reused = OnlyBeam();
    EXPECT_EQ(&reused, &beam);
    EXPECT_EQ(reused.Parent(), nullptr);
    EXPECT_NEAR(reused.Rotation(), 0, kEps);
    ExpectAt(reused.Position().xy(), next.Position().xy());
    EXPECT_FLOAT_EQ(reused.Position().z, 0.1f);
}

}  // namespace
}  // namespace hexpop
