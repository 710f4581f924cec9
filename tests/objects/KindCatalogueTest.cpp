/*
 * Holds the catalogue of object kinds against the other places that describe the same kinds. The
 * first test checks the rows' order and contents against the set table, the pool names and the
 * kinds that map ids place. The second builds an object from each row's prefab and compares the
 * kind predicates with the interfaces its class really has. The third collects the rows with
 * shooter stock. A kind changed in one place but not the others fails here.
 */
#include "objects/KindCatalogue.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "flow/GameServices.h"
#include "level/MapIds.h"
#include "objects/DinoObject.h"
#include "objects/SkeletonObject.h"
#include "platform/Scene.h"

namespace hexpop {
namespace {

using enum OBJECT_ID;

// The landed special shots' pools hold the special's class under their own
// name; no level places them and no object keeps their kind.
bool IsShotPool(OBJECT_ID id) { return id == BOMB_FIVE_BP || id == LIGHTING_BP || id == METEOR_BP; }

TEST(KindCatalogue, RowsFollowTheValuesAndCoverEveryPlacedKind) {
    std::set<OBJECT_ID> rows;
    int previous = 0;
    // The comparison is strict and starts from 0, so a repeated id, a row out of order or a row
    // for value 0 fails.
    for (const KindRow& row : KindRows()) {
        EXPECT_GT(ToInt(row.id), previous) << EnumName(row.id) << ": rows follow the OBJECT_ID values";
        previous = ToInt(row.id);
        rows.insert(row.id);
        EXPECT_NE(row.prefab, nullptr) << EnumName(row.id);
        EXPECT_GT(row.preload, 0) << EnumName(row.id);
        EXPECT_EQ(KIND_SETS[static_cast<std::size_t>(row.id)], row.sets) << EnumName(row.id);
        EXPECT_EQ(KindPoolName(row.id), EnumName(row.id));
    }
    // Sweeps map ids 0 to 1999. An id that places nothing gives NONE and passes; any other result
    // needs a row.
    for (int32_t mapId = 0; mapId < 2000; ++mapId) {
        const OBJECT_ID kind = MapIdToObjectid(mapId);
        EXPECT_TRUE(kind == NONE || rows.count(kind)) << "map id " << mapId << " places " << EnumName(kind);
    }
    for (OBJECT_ID shot : {BOMB_FIVE, LIGHTING, METEOR}) EXPECT_TRUE(rows.count(shot)) << EnumName(shot);
    EXPECT_FALSE(rows.count(NONE));
    EXPECT_FALSE(rows.count(RUBY));
    EXPECT_EQ(KIND_SETS[static_cast<std::size_t>(RUBY)], 0u);
}

// What a row says of its kind is what its class does: the trait interfaces,
// the dino parts, the skeleton drawing, the footprint.
TEST(KindCatalogue, EachRowMatchesItsClass) {
    Scene scene;
    GameServices services;
    for (const KindRow& row : KindRows()) {
        const std::string name = EnumName(row.id);
        const Prefab prefab = row.prefab(scene, name);
        ASSERT_TRUE(prefab) << name;
        std::unique_ptr<Node> node = prefab.make(scene);
        auto* obj = dynamic_cast<BoardObject*>(node.get());
        ASSERT_NE(obj, nullptr) << name << ": its pool holds board objects";
        // Such a pool is only checked for holding board objects, because the traits of its class
        // belong to the special's own kind.
        if (IsShotPool(row.id)) continue;
        obj->Setup(row.id, OBJECT_COLOR::RED, 5, 5);
        EXPECT_EQ(HitPointsOf(*obj) != nullptr, dynamic_cast<HasHitPoints*>(obj) != nullptr) << name;
        EXPECT_EQ(InKindSet(row.id, KindSet::HitPoints), dynamic_cast<HasHitPoints*>(obj) != nullptr) << name;
        EXPECT_EQ(InKindSet(row.id, KindSet::Countdown), dynamic_cast<HasCountdown*>(obj) != nullptr) << name;
        EXPECT_EQ(InKindSet(row.id, KindSet::Flight), dynamic_cast<FliesAway*>(obj) != nullptr) << name;
        EXPECT_EQ(HasDinoParts(row.id), dynamic_cast<DinoObject*>(obj) != nullptr) << name;
        // Holds in both directions: a skeleton object has no sprite, and an object without a
        // sprite is a skeleton object.
        EXPECT_EQ(dynamic_cast<SkeletonObject*>(obj) != nullptr, !obj->m_HasSprite) << name;
        EXPECT_EQ(HasFootprint(row.id), IsMultiCell(row.id)) << name;
        // An implication, not an equality: a dino kind must have dino parts, but a kind with dino
        // parts need not count as a dino.
        EXPECT_TRUE(!IsDino(row.id) || HasDinoParts(row.id)) << name;
        EXPECT_TRUE(!PopsWhenCutOff(row.id) || HasFootprint(row.id)) << name;
    }
}

TEST(KindCatalogue, ShooterPoolsAreTheKindsAShotCanBe) {
    std::set<OBJECT_ID> shots;
    for (const KindRow& row : KindRows())
        if (row.shots > 0) shots.insert(row.id);
    EXPECT_EQ(shots, (std::set<OBJECT_ID>{BUBBLE, BOMB_FIVE, LIGHTING, METEOR, BOOMERANG, BUBBLE_PLANE}));
}

}  // namespace
}  // namespace hexpop
