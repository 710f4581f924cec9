/*
 * Pins which kinds belong to which sets, using only the predicates on OBJECT_ID, with no scene or
 * objects. One test covers how neighbours affect balloons, one counts the members of each set, and
 * one checks single kinds. The counts notice a kind added or lost, while the single checks notice
 * one kind exchanged for another.
 */
#include <gtest/gtest.h>

#include "objects/KindSets.h"

namespace hexpop {
namespace {

using enum OBJECT_ID;

TEST(KindSets, NeighbourhoodReactionsTellBalloonsApart) {
    // The two balloons are opposites: BALLOON is in the nearby set only, BALLOON_2HP in the
    // nearby-match set only.
    EXPECT_TRUE(IsDestroyByNearby(BALLOON));
    EXPECT_FALSE(IsDestroyByNearby(BALLOON_2HP));
    EXPECT_TRUE(IsDestroyByNearbyMatch(BALLOON_2HP));
    EXPECT_FALSE(IsDestroyByNearbyMatch(BALLOON));
    EXPECT_TRUE(IsDestroyByNearby(BUBBLE_HEXA));
    EXPECT_FALSE(IsDestroyByNearby(BUBBLE));
}

TEST(KindSets, EveryKindFallsInTheRightSets) {
    // Count of kinds in each set over every OBJECT_ID value.
    int aoe = 0, nearby = 0, nearbyMatch = 0, dino = 0, keeps = 0, clearing = 0, pass = 0, anchor = 0;
    // Runs from value 0 through BUBBLE_PLANE inclusive; a kind numbered above it would not be
    // counted. Each predicate adds 1 when true and 0 when false.
    for (int v = 0; v <= ToInt(BUBBLE_PLANE); ++v) {
        const auto id = static_cast<OBJECT_ID>(v);
        aoe += IsAOE(id);
        nearby += IsDestroyByNearby(id);
        nearbyMatch += IsDestroyByNearbyMatch(id);
        dino += IsDino(id);
        keeps += KeepsColor(id);
        clearing += IsClearingKind(id);
        pass += IsPassThrough(id);
        anchor += IsAnchorKind(id);
    }
    EXPECT_EQ(aoe, 7);
    EXPECT_EQ(nearby, 13);
    EXPECT_EQ(nearbyMatch, 5);
    EXPECT_EQ(dino, 8);
    EXPECT_EQ(keeps, 6);
    EXPECT_EQ(clearing, 4);
    EXPECT_EQ(pass, 2);
    EXPECT_EQ(anchor, 2);
}

TEST(KindSets, Members) {
    const struct {
        // A plain function pointer lets one table drive different predicates, so a new check needs
        // only a new row.
        bool (*predicate)(OBJECT_ID);
        OBJECT_ID id;
        bool expected;
    } cases[] = {
        {IsAOE, BUBBLE_PLANE, true},
        {IsAOE, BOOMERANG, false},
        {IsAOE, FIRE_FLY_BUBBLE, true},
        {IsDino, DINO_COLOR_DIAMOND, false},
        {IsDino, DINO_BUBBLE_TRIANGLE_REVERSER, true},
        {KeepsColor, BUBBLE_TREE, false},
        {KeepsColor, BUBBLE_PLANE, true},
        {KeepsColor, STONE, false},
        {IsClearingKind, BUBBLE_MAGNET, true},
        {IsClearingKind, BUBBLE_NO_COLOR, false},
        {IsPassThrough, DINO, true},
        {IsPassThrough, BUBBLE_NO_COLOR, true},
        {IsPassThrough, DINO_COLOR, false},
        {IsAnchorKind, BALLOON_2HP, true},
        {IsAnchorKind, BALLOON, true},
        {IsAnchorKind, STONE, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.predicate(c.id), c.expected) << EnumName(c.id);
}

}  // namespace
}  // namespace hexpop
