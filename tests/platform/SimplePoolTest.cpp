/*
 * Checks how SimplePool hands out, takes back and counts scene nodes. The pools are reached
 * through static calls and keyed by name, so the tests share no pool object, only the name BUBBLE
 * and the scene its nodes are made in. Every test starts with three parked instances; Spawn takes
 * one out and Despawn parks it again, with the last one parked coming out first. Several tests
 * rely on that order to know which node they get next.
 */
#include "platform/SimplePool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "flow/GameServices.h"
#include "platform/FrameLoop.h"
#include "platform/Scene.h"

namespace hexpop {
namespace {

class SimplePoolTest : public ::testing::Test {
protected:
    // The expected counts and the clone numbers in the tests build on these three instances, so
    // changing the number means changing them too.
    void SetUp() override { SimplePool::Preload(Prefab::Of<Node>(scene, "BUBBLE"), 3, "BUBBLE"); }

    Node* Spawn() { return SimplePool::Spawn("BUBBLE", {}); }

    Scene scene;
    GameServices services;
};

TEST_F(SimplePoolTest, PreloadParksInactiveInstances) {
    EXPECT_EQ(SimplePool::GetInactiveCount("BUBBLE"), 3);
    EXPECT_EQ(SimplePool::GetCreatedCount("BUBBLE"), 3);
    EXPECT_EQ(SimplePool::GetInactiveCount("DINO"), 0);
    // A second preload of the same name keeps the pool and its template.
    SimplePool::Preload(Prefab::Of<Node>(scene, "OTHER"), 2, "BUBBLE");
    // The number asked for is a total, not an addition: with three instances made, a request for
    // two creates none.
    EXPECT_EQ(SimplePool::GetInactiveCount("BUBBLE"), 3);
    EXPECT_EQ(SimplePool::GetCreatedCount("BUBBLE"), 3);
    // A request for four adds the single instance that is lacking.
    SimplePool::Preload(Prefab::Of<Node>(scene, "OTHER"), 4, "BUBBLE");
    EXPECT_EQ(SimplePool::GetCreatedCount("BUBBLE"), 4);
    // rfind with start 0 gives 0 only if the name begins with the text, so this shows the instance
    // does not carry the name of the second template, OTHER.
    EXPECT_EQ(Spawn()->Name().rfind("BUBBLE (", 0), 0u);
}

// Reserved instances come out only after the parked ones, in the order
// they were made, as if the pool had grown on demand.
TEST_F(SimplePoolTest, ReserveMakesRoomUnderTheParkedInstances) {
    // Taking all three out and parking them in turn gives a known order, with parked[2] on top and
    // parked[0] at the bottom.
    Node* parked[] = {Spawn(), Spawn(), Spawn()};
    for (Node* n : parked) SimplePool::Despawn(n);
    // Reserve also takes a total: three exist, so two more are made. The following request for two
    // is already met, and a name without a pool does not create one.
    SimplePool::Reserve("BUBBLE", 5);
    SimplePool::Reserve("BUBBLE", 2);
    SimplePool::Reserve("DINO", 5);
    EXPECT_EQ(SimplePool::GetCreatedCount("BUBBLE"), 5);
    EXPECT_EQ(SimplePool::GetInactiveCount("BUBBLE"), 5);
    EXPECT_FALSE(SimplePool::HasPool("DINO"));
    std::vector<Node*> out;
    for (int i = 0; i < 5; ++i) out.push_back(Spawn());
    EXPECT_EQ(SimplePool::GetCreatedCount("BUBBLE"), 5);
    // The parked nodes come out last in, first out: parked[2], parked[1], parked[0], and then the
    // reserved numbers 4 and 5.
    EXPECT_EQ(out[0], parked[2]);
    EXPECT_EQ(out[2], parked[0]);
    EXPECT_EQ(out[3]->Name(), "BUBBLE (4)");
    EXPECT_EQ(out[4]->Name(), "BUBBLE (5)");
    EXPECT_EQ(SimplePool::GetActiveCount("BUBBLE"), 5);
}

TEST_F(SimplePoolTest, DespawnAllParksTheInstancesOfOneScope) {
    SimplePool::Preload(Prefab::Of<Node>(scene, "FlyerCoin"), 2, "FLYER_COIN", PoolScope::Session);
    Node* bubbles[] = {Spawn(), Spawn()};
    Node* coin = SimplePool::Spawn("FLYER_COIN", {});
    // The BUBBLE pool was preloaded without naming a scope and is covered by Level, while
    // FLYER_COIN was given Session and must be left alone.
    SimplePool::DespawnAll(PoolScope::Level);
    for (Node* b : bubbles) EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(SimplePool::GetActiveCount("BUBBLE"), 0);
    EXPECT_EQ(SimplePool::GetInactiveCount("BUBBLE"), 3);
    EXPECT_TRUE(coin->ActiveSelf()) << "a pool outliving the level keeps its instances out";
    SimplePool::DespawnAll(PoolScope::Session);
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_EQ(SimplePool::GetInactiveCount("FLYER_COIN"), 2);
}

TEST_F(SimplePoolTest, SpawnPlacesAndActivatesWithoutReparenting) {
    Node& parent = scene.Create<Node>("Parent");
    Node* n = Spawn();
    n->SetParent(&parent);
    SimplePool::Despawn(n);
    EXPECT_FALSE(n->ActiveSelf());
    Node* again = SimplePool::Spawn("BUBBLE", {2, 3, 1}, 45);
    // The node parked last is handed out again, so the parent set before the despawn can be
    // checked on the same object.
    ASSERT_EQ(again, n);
    // This needs the parent to be active as well, not just the node itself.
    EXPECT_TRUE(again->ActiveInHierarchy());
    EXPECT_EQ(again->Parent(), &parent);
    EXPECT_EQ(again->Position(), Vec3(2, 3, 1));
    EXPECT_FLOAT_EQ(again->LocalRotation(), 45);
    EXPECT_EQ(SimplePool::GetInactiveCount("BUBBLE"), 2);
}

TEST_F(SimplePoolTest, DespawnTwiceParksOnce) {
    Node* a = Spawn();
    SimplePool::Despawn(a);
    SimplePool::Despawn(a);
    // A second entry for the same node would make this count 4, and the two spawns below would
    // both return that node.
    EXPECT_EQ(SimplePool::GetInactiveCount("BUBBLE"), 3);
    Node* first = Spawn();
    Node* second = Spawn();
    EXPECT_NE(first, second);
}

TEST_F(SimplePoolTest, DespawnOfAnInstanceParkedDeepIsIgnored) {
    Node* a = Spawn();
    Node* b = Spawn();
    SimplePool::Despawn(a);
    SimplePool::Despawn(b);  // a is now below b
    // Looking only at the top of the parked nodes would find b and park a again. The three spawns
    // would then give a, b, a, and the set would hold two nodes instead of three.
    SimplePool::Despawn(a);
    EXPECT_EQ(SimplePool::GetInactiveCount("BUBBLE"), 3);
    std::set<Node*> seen;
    for (int i = 0; i < 3; ++i) seen.insert(Spawn());
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(SimplePool::GetCreatedCount("BUBBLE"), 3);
}

TEST_F(SimplePoolTest, ExhaustedPoolClonesWithTheNextNumber) {
    std::vector<Node*> out;
    for (int i = 0; i < 4; ++i) out.push_back(Spawn());
    // Numbering goes on from the preloaded instances: three exist, so the first clone is number 4.
    EXPECT_EQ(out[3]->Name(), "BUBBLE (4)");
    EXPECT_EQ(std::set<Node*>(out.begin(), out.end()).size(), 4u);
    EXPECT_EQ(SimplePool::GetInactiveCount("BUBBLE"), 0);
    EXPECT_EQ(SimplePool::GetPeakActive("BUBBLE"), 4);
    for (Node* n : out) SimplePool::Despawn(n);
    // The clone stays with the pool after use, which now parks four instances instead of the
    // original three.
    EXPECT_EQ(SimplePool::GetInactiveCount("BUBBLE"), 4);
}

TEST_F(SimplePoolTest, UnknownPoolAndForeignObjects) {
    EXPECT_EQ(SimplePool::Spawn("NOPE", {}), nullptr);
    Node& stray = scene.Create<Node>("Stray");
    SimplePool::Despawn(&stray);
    // A node that belongs to no pool cannot be parked, so Despawn destroys it instead.
    EXPECT_TRUE(stray.IsDestroyed());
    SimplePool::Despawn(nullptr);
    // An empty prefab gives nothing to clone, so no pool is registered under the name.
    SimplePool::Preload(Prefab{}, 2, "EMPTY");
    EXPECT_FALSE(SimplePool::HasPool("EMPTY"));
}

TEST_F(SimplePoolTest, DestroyedInstanceIsDroppedOnReuse) {
    FrameLoop loop(scene);
    // The parked node is destroyed either in the frame of the next spawn or one frame before it.
    // Each pass uses up one instance, so the three preloaded ones are enough for both.
    for (bool sameFrame : {true, false}) {
        SCOPED_TRACE(sameFrame);
        Node* top = Spawn();
        SimplePool::Despawn(top);
        scene.Destroy(*top);
        if (!sameFrame) loop.RunFrame(1.0f / 60);
        Node* next = Spawn();
        // Only the pointer value of top is compared; the node is not read again, as it may be gone
        // once a frame has run.
        EXPECT_NE(next, top);
        EXPECT_FALSE(next->IsDestroyed());
        loop.RunFrame(1.0f / 60);
        SimplePool::Despawn(next);
    }
}

}  // namespace
}  // namespace hexpop
