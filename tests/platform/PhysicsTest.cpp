/*
 * Checks the scene's 2D physics in two ways. Casts and overlap queries answer at once from the
 * current node transforms, layers and enabled flags, with no frame run first. Trigger contacts and
 * bodies advance only in fixed steps, so those tests drive a FrameLoop with frames of 0.02, one
 * step each, and change the scene between frames. Contacts are compared from one step to the next,
 * which is why a test often needs a further frame before an exit shows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/FrameLoop.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"

namespace hexpop {
namespace {

// Absolute tolerance in world units, for coordinates of about ten; tests with larger values pass
// or compute a wider one.
constexpr float kEps = 1e-5f;

void ExpectVec(Vec2 actual, Vec2 expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

// Gives each test a fresh, empty scene, so colliders are added in a known order. That order
// matters, since it decides ties and the order of overlap results.
class PhysicsTest : public ::testing::Test {
protected:
    // The scene owns the node; the reference holds until the node is destroyed and its frame ends.
    Node& At(Vec2 p, std::string name = "Node") {
        Node& n = scene.Create<Node>(std::move(name));
        n.SetPosition(Vec3(p, 0));
        return n;
    }
    Physics2D& physics() { return scene.Physics(); }

    Scene scene;
};

// One sweep and its expected answer. The distance and normal count only when a hit is expected;
// the distance is in world units whatever the length of the direction, and the normal points from
// the target towards the moving circle.
struct CircleCase {
    const char* name;
    Vec2 origin, direction;
    float radius;
    float maxDistance;
    bool hit;
    float distance;
    Vec2 normal;
};

TEST_F(PhysicsTest, CircleCastAgainstCircle) {
    // Target: circle of radius 0.5 at (0, 5); sweeps use radius 0.25 unless
    // stated, so contact is at centre distance 0.75.
    const float side = std::sqrt(0.75f * 0.75f - 0.3f * 0.3f);
    // Head on, contact comes at 5 - 0.75 = 4.25. Off centre by 0.3, the centres are still 0.75
    // apart at contact, so side is about 0.687 and the distance about 4.313. Both limits are
    // inclusive: an offset of exactly 0.75 grazes and a maximum of exactly 4.25 still hits. A
    // sweep that starts in overlap reports distance 0 and a normal against its direction, while
    // one that starts touching hits only if it moves inwards.
    const CircleCase cases[] = {
        {"head-on", {0, 0}, {0, 1}, 0.25f, 30, true, 4.25f, {0, -1}},
        {"unnormalised direction", {0, 0}, {0, 10}, 0.25f, 30, true, 4.25f, {0, -1}},
        {"off-centre", {0.3f, 0}, {0, 1}, 0.25f, 30, true, 5 - side, {0.3f / 0.75f, -side / 0.75f}},
        {"grazing", {0.75f, 0}, {0, 1}, 0.25f, 30, true, 5, {1, 0}},
        {"miss", {0.76f, 0}, {0, 1}, 0.25f, 30, false, 0, {}},
        {"behind the origin", {0, 10}, {0, 1}, 0.25f, 30, false, 0, {}},
        {"beyond max distance", {0, 0}, {0, 1}, 0.25f, 4.2f, false, 0, {}},
        {"contact at max distance", {0, 0}, {0, 1}, 0.25f, 4.25f, true, 4.25f, {0, -1}},
        {"start overlapping", {0, 4.5f}, {1, 0}, 0.25f, 30, true, 0, {-1, 0}},
        {"start touching, moving in", {0, 4.25f}, {0, 1}, 0.25f, 30, true, 0, {0, -1}},
        {"start touching, moving away", {0, 4.25f}, {0, -1}, 0.25f, 30, false, 0, {}},
        {"zero radius is a ray", {0, 0}, {0, 1}, 0, 30, true, 4.5f, {0, -1}},
        {"zero direction", {0, 0}, {0, 0}, 0.25f, 30, false, 0, {}},
        {"negative max distance", {0, 0}, {0, 1}, 0.25f, -1, false, 0, {}},
        {"unbounded", {0, -1000}, {0, 1}, 0.25f, Physics2D::kUnbounded, true, 1004.25f, {0, -1}},
        {"NaN origin", {NAN, 0}, {0, 1}, 0.25f, 30, false, 0, {}},
    };
    Node& target = At({0, 5}, "Target");
    Collider2D* c = physics().AddCircle(target, 0.5f, kLayerBubble);
    for (const CircleCase& k : cases) {
        SCOPED_TRACE(k.name);
        auto hit = physics().CircleCast(k.origin, k.radius, k.direction, k.maxDistance, kAllLayers);
        // A wrong answer here ends the test, so the fields below are never read from an empty
        // result.
        ASSERT_EQ(hit.has_value(), k.hit);
        if (!hit) continue;
        EXPECT_EQ(hit->collider, c);
        EXPECT_NEAR(hit->distance, k.distance, kEps);
        ExpectVec(hit->normal, k.normal);
        // After real travel the circle's centre lies on the path and the contact point on the
        // target's rim, half a unit from its centre along the normal. At distance 0 the centre has
        // not moved.
        if (k.distance > 0) {
            const Vec2 centroid = k.origin + k.direction.Normalized() * k.distance;
            ExpectVec(hit->centroid, centroid);
            ExpectVec(hit->point, Vec2{0, 5} + k.normal * 0.5f);
        } else {
            ExpectVec(hit->centroid, k.origin);
        }
    }
}

// The far circle is added first, so a result in plain order of adding would fail. Both near ones
// are met at 4 - sqrt(0.6 * 0.6 - 0.2 * 0.2), about 3.43, and the far one at 8.4.
TEST_F(PhysicsTest, CircleCastAllSortsByDistanceThenOrderAndKeepsCapacity) {
    Node& far = At({0, 9}, "far");
    Node& nearA = At({-0.2f, 4}, "nearA");
    Node& nearB = At({0.2f, 4}, "nearB");
    physics().AddCircle(far, 0.5f);
    physics().AddCircle(nearA, 0.5f);
    physics().AddCircle(nearB, 0.5f);
    std::vector<Hit2D> hits;
    hits.reserve(8);
    // Read back because reserve may give more than was asked. A query empties and refills the
    // caller's vector without giving up its memory, so a reused vector need not allocate again.
    const auto capacity = hits.capacity();
    ASSERT_EQ(physics().CircleCastAll({0, 0}, 0.1f, {0, 1}, 30, kAllLayers, hits), 3u);
    EXPECT_EQ(hits[0].collider->Name(), "nearA");  // equal distance: added first
    EXPECT_EQ(hits[1].collider->Name(), "nearB");
    EXPECT_EQ(hits[2].collider->Name(), "far");
    EXPECT_EQ(physics().CircleCast({0, 0}, 0.1f, {0, 1}, 30, kAllLayers)->collider->Name(), "nearA");
    EXPECT_EQ(physics().CircleCastAll({0, 0}, 0.1f, {0, -1}, 30, kAllLayers, hits), 0u);
    EXPECT_EQ(hits.capacity(), capacity);
}

// A field closed on the left, right and top and open below, for sweeps like those of a shot.
class PhysicsWallsTest : public PhysicsTest {
protected:
    // Side walls with inner faces at x = -5.39 and x = 5.39, a top wall
    // with its lower face at y = 12 (a segment, as a thin wall may be).
    void SetUp() override {
        // A box takes its full size, not half of it: a width of 1 around -5.89 puts the inner face
        // at -5.39. A segment takes its ends relative to its node.
        left = physics().AddBox(At({-5.89f, 0}, "Left"), {1, 60}, kLayerWall);
        right = physics().AddBox(At({5.89f, 0}, "Right"), {1, 60}, kLayerWall);
        top = physics().AddSegment(At({0, 12}, "Top"), {-6, 0}, {6, 0}, kLayerWallTop);
    }
    Collider2D* left = nullptr;
    Collider2D* right = nullptr;
    Collider2D* top = nullptr;
};

// A shot meets a wall when its centre is one radius from the face: with radius 0.49 the centre
// stops at x = 4.90, not 5.39. To the right it travels 4.4 across and 6.6 up, so it ends at y =
// 0.08, far below the top wall.
TEST_F(PhysicsWallsTest, CircleCastMeetsSideWallsAtTheShotsCentre) {
    struct Case {
        float dirX;
        float radius;
        const char* wall;
        float normalX;
    };
    const Case cases[] = {
        {-1, 0.49f, "Left", 1}, {1, 0.49f, "Right", -1}, {-1, 0.1f, "Left", 1}, {1, 0.1f, "Right", -1}};
    const LayerMask walls = GetMask("Wall", "WallTop");
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.wall) + " r=" + std::to_string(k.radius));
        const Vec2 origin{0.5f, -6.52f};
        const Vec2 dir{k.dirX, 1.5f};
        auto hit = physics().CircleCast(origin, k.radius, dir, 30, walls);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->Name(), k.wall);
        ExpectVec(hit->normal, {k.normalX, 0});
        // The normal points away from the wall, so its negative gives the wall's side: a normal of
        // -1 leads to +4.90.
        const float centreX = -k.normalX * (5.39f - k.radius);
        EXPECT_NEAR(hit->centroid.x, centreX, kEps);
        EXPECT_NEAR(hit->point.x, -k.normalX * 5.39f, kEps);
        EXPECT_NEAR(hit->point.y, hit->centroid.y, kEps);
        EXPECT_NEAR(hit->distance, Distance(origin, hit->centroid), kEps);
    }
}

// A ray has no radius, so its centroid and its contact point are the same. The slope (0.25, 1)
// reaches y = 12 at x = 3, before it could reach the side wall.
TEST_F(PhysicsWallsTest, RaycastReturnsPointNormalAndName) {
    struct Case {
        Vec2 origin, dir;
        const char* wall;
        Vec2 point, normal;
    };
    const Case cases[] = {
        {{0, 0}, {-1, 0}, "Left", {-5.39f, 0}, {1, 0}},
        {{0, 0}, {1, 1}, "Right", {5.39f, 5.39f}, {-1, 0}},
        {{0, 0}, {0.25f, 1}, "Top", {3, 12}, {0, -1}},
        {{0, 20}, {0, -1}, "Top", {0, 12}, {0, 1}},  // a segment is hit from either side
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.wall);
        auto hit = physics().Raycast(k.origin, k.dir, 30, kAllLayers);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->Name(), k.wall);
        ExpectVec(hit->point, k.point);
        ExpectVec(hit->centroid, k.point);
        ExpectVec(hit->normal, k.normal);
        EXPECT_NEAR(hit->distance, Distance(k.origin, k.point), kEps);
    }
    // The face is 5.39 away, just beyond this limit.
    EXPECT_FALSE(physics().Raycast({0, 0}, {-1, 0}, 5.3f, kAllLayers));
}

TEST_F(PhysicsWallsTest, LayerMasksChooseWalls) {
    // Straight up: only the top wall lies ahead.
    EXPECT_TRUE(physics().Raycast({0, 0}, {0, 1}, 30, GetMask("WallTop")));
    EXPECT_FALSE(physics().Raycast({0, 0}, {0, 1}, 30, GetMask("Wall")));
    EXPECT_FALSE(physics().Raycast({0, 0}, {-1, 0}, 30, GetMask("WallTop", "Bubble")));
    EXPECT_EQ(physics().Raycast({0, 0}, {-1, 0}, 30, GetMask("Wall"))->collider, left);
    // An unknown name adds no bit, so the mask is empty and matches nothing, rather than
    // everything.
    EXPECT_FALSE(physics().Raycast({0, 0}, {-1, 0}, 30, GetMask("NoSuchLayer")));
    // A wall moved to another layer follows the mask at once.
    left->SetLayer(kLayerWallTop);
    EXPECT_FALSE(physics().Raycast({0, 0}, {-1, 0}, 30, GetMask("Wall")));
    EXPECT_EQ(physics().Raycast({0, 0}, {-1, 0}, 30, GetMask("WallTop"))->collider, left);
}

// The left box covers x from -6.39 to -5.39, so the ray begins in it. With no face crossed on the
// way in, the normal is the reverse of the ray and the point is its origin.
TEST_F(PhysicsWallsTest, RaycastStartingInsideABoxHitsAtZero) {
    auto hit = physics().Raycast({-6, 0}, {1, 0}, 30, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, left);
    EXPECT_EQ(hit->distance, 0);
    ExpectVec(hit->normal, {-1, 0});
    ExpectVec(hit->point, {-6, 0});
}

// Corners and segment ends act as round caps. At x = 1.6 the circle is 0.6 beside the corner (1,
// 9), so contact comes 0.8 below it, at 8.2. At x = 9 it is 1 beside the segment's end, and with
// radius 1.25 contact comes 0.75 below, at 9.25. Further aside than the radius, by 1.01 or 1.3,
// the sweep passes.
TEST_F(PhysicsTest, SweepsAgainstBoxCornersAndSegmentEnds) {
    struct Case {
        const char* name;
        Vec2 origin;
        float radius;
        bool hit;
        float distance;
        Vec2 normal;
        Vec2 point;
    };
    // Sweeps go straight up. Box: centre (0, 10), half size 1. Segment: from
    // (10, 10) to (14, 10).
    const Case cases[] = {
        {"box face", {0.5f, 0}, 1, true, 8, {0, -1}, {0.5f, 9}},
        {"box corner", {1.6f, 0}, 1, true, 8.2f, {0.6f, -0.8f}, {1, 9}},
        {"past box corner", {2.01f, 0}, 1, false, 0, {}, {}},
        {"ray on box edge line", {1, 0}, 0, true, 9, {0, -1}, {1, 9}},
        {"segment side", {12, 0}, 0.5f, true, 9.5f, {0, -1}, {12, 10}},
        {"segment end cap", {9, 0}, 1.25f, true, 9.25f, {-0.8f, -0.6f}, {10, 10}},
        {"past segment end", {8.7f, 0}, 1.25f, false, 0, {}, {}},
        {"ray through segment", {13, 0}, 0, true, 10, {0, -1}, {13, 10}},
    };
    physics().AddBox(At({0, 10}, "Box"), {2, 2});
    physics().AddSegment(At({10, 10}, "Segment"), {0, 0}, {4, 0});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto hit = physics().CircleCast(k.origin, k.radius, {0, 1}, 30, kAllLayers);
        ASSERT_EQ(hit.has_value(), k.hit);
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, k.distance, kEps);
        ExpectVec(hit->normal, k.normal);
        ExpectVec(hit->point, k.point);
    }
}

// A ray parallel to a segment never crosses its line at a single point, so this case must be
// answered by the nearest end instead.
TEST_F(PhysicsTest, RaycastAlongASegmentsLineMeetsItsNearEnd) {
    physics().AddSegment(At({0, 0}, "Seg"), {3, 0}, {5, 0});
    auto hit = physics().Raycast({0, 0}, {1, 0}, 30, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3, kEps);
    EXPECT_FALSE(physics().Raycast({0, 0}, {-1, 0}, 30, kAllLayers));
}

// Colliders hold no world position of their own: turning or scaling a parent moves, turns and
// grows them for the very next query, without a step in between.
TEST_F(PhysicsTest, CollidersFollowTheirNodesWorldTransform) {
    Node& pivot = At({0, 10}, "pivot");
    Node& obj = scene.Create<Node>("obj");
    obj.SetParent(&pivot);
    obj.SetLocalPosition({2, 0, 0});
    physics().AddCircle(obj, 0.5f);
    // A box turned 45 degrees with its parent: a diamond.
    Node& box = scene.Create<Node>("box");
    box.SetParent(&pivot);
    box.SetLocalPosition({-2, 0, 0});
    physics().AddBox(box, {1, 1});

    ASSERT_TRUE(physics().Raycast({2, 0}, {0, 1}, 30, kAllLayers));
    EXPECT_NEAR(physics().Raycast({2, 0}, {0, 1}, 30, kAllLayers)->distance, 9.5f, kEps);

    pivot.SetLocalRotation(90);  // obj now at (0, 12), box at (0, 8)
    EXPECT_FALSE(physics().Raycast({2, 0}, {0, 1}, 30, kAllLayers));
    // The box now lies below the circle, centred at (0, 8) with half a unit to each side, so the
    // ray meets its lower face at 7.5.
    auto hit = physics().Raycast({0.2f, 0}, {0, 1}, 30, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Name(), "box");
    EXPECT_NEAR(hit->point.y, 7.5f, kEps);

    pivot.SetLocalRotation(45);
    // The box's centre is now at x = -sqrt(2), and the ray runs 0.2 to the right of the lower
    // vertex. The edge there rises at 45 degrees, so the hit lies 0.2 above the vertex.
    hit = physics().Raycast({-std::sqrt(2.0f) + 0.2f, 0}, {0, 1}, 30, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Name(), "box");
    const float h = std::sqrt(0.5f);
    ExpectVec(hit->normal, {h, -h});
    // The lower vertex of the diamond is at box centre - (0, sqrt(0.5)).
    const Vec2 centre = box.Position().xy();
    EXPECT_NEAR(hit->point.y, centre.y - h + 0.2f, kEps);

    pivot.SetLocalScale(2);  // circle radius 1 at (2*2 cos45, 10 + 2*2 sin45)
    const Vec2 c = obj.Position().xy();
    // The scale doubles the radius from 0.5 to 1, so 0.9 aside still hits and 1.1 aside misses.
    hit = physics().Raycast({c.x + 0.9f, 0}, {0, 1}, 30, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Name(), "obj");
    EXPECT_FALSE(physics().Raycast({c.x + 1.1f, 0}, {0, 1}, 30, kAllLayers));
}

// Without a name of its own, a collider answers with its node's name.
TEST_F(PhysicsTest, OwnNameOverridesTheNodesName) {
    Collider2D* c = physics().AddCircle(At({0, 3}, "Shot"), 0.5f);
    EXPECT_EQ(c->Name(), "Shot");
    c->SetName("Sub");
    EXPECT_EQ(physics().Raycast({0, 0}, {0, 1}, 30, kAllLayers)->collider->Name(), "Sub");
}

TEST_F(PhysicsTest, DisabledInactiveAndRemovedCollidersAreIgnored) {
    Node& parent = At({0, 0}, "parent");
    Node& a = At({0, 3}, "a");
    Node& b = At({0, 6}, "b");
    Node& c = At({0, 9}, "c");
    b.SetParent(&parent, true);
    Collider2D* ca = physics().AddCircle(a, 0.5f);
    physics().AddCircle(b, 0.5f);
    Collider2D* cc = physics().AddCircle(c, 0.5f);
    // The three circles stand in line above the origin, so the nearest name tells which colliders
    // still count.
    auto first = [&] {
        auto hit = physics().Raycast({0, 0}, {0, 1}, 30, kAllLayers);
        return hit ? hit->collider->Name() : std::string("none");
    };
    EXPECT_EQ(first(), "a");
    // This stays off for the rest of the test, which is why a is never named again.
    ca->enabled = false;
    EXPECT_EQ(first(), "b");
    parent.SetActive(false);  // b inactive through its parent
    EXPECT_EQ(first(), "c");
    physics().Remove(cc);
    EXPECT_EQ(first(), "none");
    parent.SetActive(true);
    EXPECT_EQ(first(), "b");
    physics().Remove(cc);  // twice: ignored
    physics().Remove(static_cast<Collider2D*>(nullptr));
    // The freed slot is reused by a fresh collider.
    Collider2D* again = physics().AddCircle(c, 0.25f);
    // A removed collider's slot is handed out again with its fields reset. A pointer kept after
    // Remove may therefore come to mean a different collider, and must not be used as proof that
    // the old one lives.
    EXPECT_EQ(again, cc);
    EXPECT_TRUE(again->enabled);
    EXPECT_FLOAT_EQ(again->radius, 0.25f);
    physics().RemoveAllFor(b);
    EXPECT_EQ(first(), "c");
}

// Overlap is strict, unlike a sweep's contact: distances equal to the sum of the radii do not
// count. At x = 1.2 with radius 0.9 the circle is 1.2 away, under 1.39, and the box's edge at x =
// 2 is 0.8 away, so both are found.
TEST_F(PhysicsTest, OverlapCircleAndPoint) {
    Collider2D* circle = physics().AddCircle(At({0, 0}, "circle"), 0.49f, kLayerBubble);
    Collider2D* box = physics().AddBox(At({3, 0}, "box"), {2, 2}, kLayerWall);
    Collider2D* seg = physics().AddSegment(At({0, 3}, "seg"), {-1, 0}, {1, 0}, kLayerWall);
    std::vector<Collider2D*> out;
    struct Case {
        Vec2 center;
        float radius;
        std::vector<Collider2D*> expected;
    };
    const std::vector<Case> cases = {
        {{0.97f, 0}, 0.49f, {circle}},                                                   // 0.97 < 0.98
        {{0.98f, 0}, 0.49f, {}},                                                         // touching is not overlapping
        {{1.2f, 0}, 0.9f, {circle, box}},                                                // in the order added
        {{0, 2.6f}, 0.5f, {seg}},         {{0, 2.5f}, 0.5f, {}}, {{3, 0}, 0.1f, {box}},  // wholly inside
    };
    for (const Case& k : cases) {
        physics().OverlapCircle(k.center, k.radius, kAllLayers, out);
        EXPECT_EQ(out, k.expected) << k.center.x << "," << k.center.y;
        // The form without a vector returns the first collider added among those found, not the
        // nearest, and null when there is none.
        EXPECT_EQ(physics().OverlapCircle(k.center, k.radius, kAllLayers),
                  k.expected.empty() ? nullptr : k.expected.front());
    }
    EXPECT_EQ(physics().OverlapCircle({1.2f, 0}, 0.9f, GetMask("Wall"), out), 1u);
    EXPECT_EQ(out.front(), box);

    EXPECT_EQ(physics().OverlapPoint({0.2f, 0.2f}, kAllLayers), circle);
    EXPECT_EQ(physics().OverlapPoint({3.9f, -0.9f}, kAllLayers), box);
    EXPECT_EQ(physics().OverlapPoint({4, 0}, kAllLayers), nullptr);  // on the edge
    EXPECT_EQ(physics().OverlapPoint({0, 3}, kAllLayers), nullptr);  // segments hold no point
    EXPECT_EQ(physics().OverlapPoint({3, 0}, GetMask("Bubble")), nullptr);
    EXPECT_EQ(physics().OverlapPoint({3, 0}, kAllLayers, out), 1u);
}

// Names are matched with their case, and an unknown one gives -1. LayerBit turns -1, like any
// number outside the mask, into no bit, so a misspelt name selects nothing. The pass-through layer
// has no name, so masks for it are built from its number.
TEST(PhysicsLayers, NamesAndMasks) {
    EXPECT_EQ(LayerFromName("Default"), 0);
    EXPECT_EQ(LayerFromName("Bubble"), kLayerBubble);
    EXPECT_EQ(LayerFromName("Wall"), kLayerWall);
    EXPECT_EQ(LayerFromName("WallTop"), kLayerWallTop);
    EXPECT_EQ(LayerFromName("wall"), -1);
    EXPECT_EQ(LayerFromName(""), -1);
    EXPECT_EQ(LayerName(kLayerBubble), "Bubble");
    EXPECT_EQ(LayerName(kLayerPassThrough), "");
    EXPECT_EQ(GetMask("Wall", "WallTop"), LayerBit(kLayerWall) | LayerBit(kLayerWallTop));
    EXPECT_EQ(GetMask("Nope"), 0u);
    EXPECT_EQ(LayerBit(32), 0u);
    EXPECT_EQ(LayerBit(-1), 0u);
}

// Records contacts as "enter self/other", where self is the trigger watched. The callbacks hold a
// pointer to this object, so it must stay in place and alive for as long as steps run.
struct ContactLog {
    std::vector<std::string> events;
    void Watch(Collider2D& trigger) {
        trigger.OnTriggerEnter([this](Collider2D& self, Collider2D& other) {
            events.push_back("enter " + self.Name() + "/" + other.Name());
        });
        trigger.OnTriggerExit([this](Collider2D& self, Collider2D& other) {
            events.push_back("exit " + self.Name() + "/" + other.Name());
        });
    }
};

// The radii add up to 0.98, so the contact holds at x = -0.5, 0 and 0.5 but not at -1 or 1. Enter
// comes once, in the step where the overlap begins, and nothing is reported while it lasts.
TEST_F(PhysicsTest, TriggerReportsEnterOnceThenExit) {
    FrameLoop loop(scene);
    Node& shot = At({-3, 0}, "shot");
    Collider2D* trigger = physics().AddCircle(shot, 0.49f);
    trigger->isTrigger = true;
    trigger->contactMask = LayerBit(kLayerPassThrough);
    physics().AddCircle(At({0, 0}, "dino"), 0.49f, kLayerPassThrough);
    physics().AddCircle(At({0, 0.5f}, "bubble"), 0.49f, kLayerBubble);  // not in the mask
    ContactLog log;
    log.Watch(*trigger);

    std::vector<std::vector<std::string>> perFrame;
    // The node is placed before the frame, so that frame's one step already sees the new position.
    for (float x : {-3.0f, -1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 3.0f}) {
        shot.SetPosition({x, 0, 0});
        loop.RunFrame(0.02f);
        perFrame.push_back(log.events);
        log.events.clear();
    }
    const std::vector<std::vector<std::string>> expected = {{}, {}, {"enter shot/dino"}, {}, {}, {"exit shot/dino"},
                                                            {}};
    EXPECT_EQ(perFrame, expected);
}

// Nothing moves here. Switching off either collider, or the other's node, ends the contact with an
// exit at the next step, and switching it back on begins a new one.
TEST_F(PhysicsTest, ContactEndsWhenEitherSideIsSwitchedOff) {
    FrameLoop loop(scene);
    Node& shot = At({0, 0}, "shot");
    Collider2D* trigger = physics().AddCircle(shot, 0.5f);
    trigger->isTrigger = true;
    Node& dino = At({0.5f, 0}, "dino");
    Collider2D* other = physics().AddCircle(dino, 0.5f);
    ContactLog log;
    log.Watch(*trigger);

    loop.RunFrame(0.02f);
    other->enabled = false;
    loop.RunFrame(0.02f);
    other->enabled = true;
    loop.RunFrame(0.02f);
    dino.SetActive(false);
    loop.RunFrame(0.02f);
    dino.SetActive(true);
    loop.RunFrame(0.02f);
    trigger->enabled = false;
    loop.RunFrame(0.02f);
    trigger->enabled = true;
    loop.RunFrame(0.02f);
    physics().Remove(other);  // removed: the contact ends silently
    loop.RunFrame(0.02f);
    const std::vector<std::string> expected = {"enter shot/dino", "exit shot/dino", "enter shot/dino", "exit shot/dino",
                                               "enter shot/dino", "exit shot/dino", "enter shot/dino"};
    EXPECT_EQ(log.events, expected);
}

// Both triggers overlap the target in the same step. The first callback switches the target off,
// so the second enter must be checked again just before it is called; otherwise one object would
// be popped twice.
TEST_F(PhysicsTest, EnterSwitchedOffByAnEarlierCallbackIsDropped) {
    FrameLoop loop(scene);
    Collider2D* t1 = physics().AddCircle(At({-0.3f, 0}, "t1"), 0.5f);
    Collider2D* t2 = physics().AddCircle(At({0.3f, 0}, "t2"), 0.5f);
    Collider2D* target = physics().AddCircle(At({0, 0}, "dino"), 0.5f, kLayerPassThrough);
    int enters = 0, exits = 0;
    for (Collider2D* t : {t1, t2}) {
        t->isTrigger = true;
        // Limits the triggers to the target, since they also overlap each other.
        t->contactMask = LayerBit(kLayerPassThrough);
        t->OnTriggerEnter([&](Collider2D&, Collider2D& other) {
            ++enters;
            other.enabled = false;  // the object pops
        });
        t->OnTriggerExit([&](Collider2D&, Collider2D&) { ++exits; });
    }
    loop.RunFrame(0.02f);
    EXPECT_EQ(enters, 1);
    loop.RunFrame(0.02f);
    EXPECT_EQ(exits, 1);  // only the contact that began ends
    EXPECT_FALSE(target->enabled);
}

// The new collider gets the very address of the old one, so anything left in the slot would show
// up here.
TEST_F(PhysicsTest, AColliderMadeInARemovedOnesPlaceHasNeitherItsCallbacksNorItsName) {
    FrameLoop loop(scene);
    Node& shot = At({0, 0}, "shot");
    physics().AddCircle(At({0.5f, 0}, "target"), 0.5f);
    Collider2D* old = physics().AddCircle(shot, 0.5f);
    old->isTrigger = true;
    old->SetName("old");
    int heard = 0;
    old->OnTriggerEnter([&](Collider2D&, Collider2D&) { ++heard; });
    physics().Remove(old);
    Collider2D* next = physics().AddCircle(shot, 0.5f);
    ASSERT_EQ(next, old) << "the removed one's slot is taken";
    next->isTrigger = true;
    // The contact with the first target begins in this step, before the new collider has a
    // callback.
    loop.RunFrame(0.02f);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(next->Name(), "shot");
    int enters = 0;
    // A callback set late is not told of contacts that already exist, so only the second target,
    // added next, is counted.
    next->OnTriggerEnter([&](Collider2D&, Collider2D& other) { enters += other.Name() == "target"; });
    physics().AddCircle(At({-0.5f, 0}, "target"), 0.5f);
    loop.RunFrame(0.02f);
    EXPECT_EQ(enters, 1) << "the contact that began after its callback was set";
    EXPECT_EQ(heard, 0);
}

// Both triggers jump ten units in one step over a circle only 0.4 wide. An ordinary one tests just
// where it ends up; a continuous one also tests the path from its position at the last step.
TEST_F(PhysicsTest, ContinuousTriggerCatchesWhatItJumpsOver) {
    FrameLoop loop(scene);
    Node& fast = At({-5, 0}, "fast");
    Node& plain = At({-5, 2}, "plain");
    Collider2D* a = physics().AddCircle(fast, 0.2f);
    Collider2D* b = physics().AddCircle(plain, 0.2f);
    a->isTrigger = b->isTrigger = true;
    a->continuous = true;
    physics().AddCircle(At({0, 0}, "x"), 0.2f);
    physics().AddCircle(At({0, 2}, "y"), 0.2f);
    ContactLog log;
    log.Watch(*a);
    log.Watch(*b);
    // Gives the continuous trigger the position its next sweep starts from.
    loop.RunFrame(0.02f);
    fast.SetPosition({5, 0, 0});
    plain.SetPosition({5, 2, 0});
    loop.RunFrame(0.02f);
    loop.RunFrame(0.02f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter fast/x", "exit fast/x"}));

    // Returned to its pool and taken again between two steps, it starts
    // afresh: no sweep from where it was.
    log.events.clear();
    fast.SetActive(false);
    fast.SetPosition({-5, 0, 0});
    fast.SetActive(true);
    loop.RunFrame(0.02f);
    EXPECT_TRUE(log.events.empty());
}

// The inner face is at x = 5.39. The circle first reaches 4.8 + 0.49 = 5.29 and the segment 5.3,
// both short of it; after the move they reach 5.44 and 5.4. The two enters come in the order the
// colliders were added.
TEST_F(PhysicsTest, BoxTriggerAgainstCirclesAndSegments) {
    FrameLoop loop(scene);
    Collider2D* wall = physics().AddBox(At({5.89f, 0}, "Right"), {1, 20}, kLayerWall);
    wall->isTrigger = true;
    wall->contactMask = GetMask("Bubble") | LayerBit(kLayerPassThrough);
    Node& obj = At({4.8f, 0}, "obj");
    physics().AddCircle(obj, 0.49f, kLayerBubble);
    Node& stick = At({0, 5}, "stick");
    physics().AddSegment(stick, {0, 0}, {5.3f, 0}, kLayerPassThrough);
    ContactLog log;
    log.Watch(*wall);
    loop.RunFrame(0.02f);
    EXPECT_TRUE(log.events.empty());
    obj.SetPosition({4.95f, 0, 0});
    stick.SetPosition({0.1f, 5, 0});
    loop.RunFrame(0.02f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter Right/obj", "enter Right/stick"}));
}

// Counts fixed steps, to prove that the frames gave exactly as many as the formulas assume.
struct StepCounter : Node {
    using Node::Node;
    void FixedUpdate(float) override { ++steps; }
    int steps = 0;
};

// Each step changes the velocity first and then moves by the new velocity, so gravity already acts
// on the first move. The order shows in the result: moving first would replace n(n + 1) / 2 by n(n
// - 1) / 2 in the positions.
TEST_F(PhysicsTest, BallisticFallMatchesSemiImplicitEuler) {
    struct Case {
        float mass, gravityScale;
        Vec2 impulse;
        int steps;
    };
    const Case cases[] = {{1, 3, {100, 250}, 50}, {50, 3, {-150, 300}, 75}, {2, 0, {1, 1}, 10}, {1, 1, {0, 0}, 30}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.steps);
        // A scene of its own for each case, so no time or body is left over from the one before.
        Scene s;
        FrameLoop loop(s);
        StepCounter& node = s.Create<StepCounter>("falling");
        node.SetPosition({-2, 10, 0});
        Body2D* body = s.Physics().AddBody(node);
        body->mass = k.mass;
        body->gravityScale = k.gravityScale;
        body->angularVelocity = 90;
        body->AddImpulse(k.impulse);
        for (int i = 0; i < k.steps; ++i) loop.RunFrame(0.02f);
        // One step more or less would shift every value below, so the test stops here if the count
        // is off.
        ASSERT_EQ(node.steps, k.steps);

        const double dt = 0.02, n = k.steps;
        const double gx = 0, gy = -9.81 * k.gravityScale;
        const double v0x = k.impulse.x / k.mass, v0y = k.impulse.y / k.mass;
        // v_i = v0 + i g dt; p_n = p0 + dt * sum(v_1..v_n).
        const double px = -2 + dt * (n * v0x + gx * dt * n * (n + 1) / 2);
        // First case: 50 steps of 0.02 under -29.43 with a start velocity of 250 give 10 + 0.02 *
        // (12500 - 750.465), about 244.99.
        const double py = 10 + dt * (n * v0y + gy * dt * n * (n + 1) / 2);
        // Single precision accumulates over the steps.
        auto near = [](double actual, double expected) {
            EXPECT_NEAR(actual, expected, 1e-4 + 1e-5 * std::abs(expected));
        };
        near(body->velocity.x, v0x + n * gx * dt);
        near(body->velocity.y, v0y + n * gy * dt);
        near(node.Position().x, px);
        near(node.Position().y, py);
        near(node.Rotation(), 90 * n * dt);
    }
}

// A body that is left out gathers no velocity either, so it does not leap when it comes back.
TEST_F(PhysicsTest, BodiesSkipWhenNotSimulatedOrInactive) {
    FrameLoop loop(scene);
    Node& a = At({0, 0}, "a");
    Node& b = At({0, 0}, "b");
    Body2D* ba = physics().AddBody(a);
    Body2D* bb = physics().AddBody(b);
    ba->simulated = false;
    b.SetActive(false);
    loop.RunFrame(0.02f);
    ExpectVec(a.Position().xy(), {0, 0});
    ExpectVec(b.Position().xy(), {0, 0});
    EXPECT_EQ(bb->velocity, Vec2{});
    ba->simulated = true;
    ba->gravityScale = 0;
    // The force lasts for one step only: after two steps the velocity is still 2, and the node has
    // moved 2 * 0.04 = 0.08.
    ba->AddForce({100, 0});  // one step: dv = F / m * dt = 2
    loop.RunFrame(0.02f);
    loop.RunFrame(0.02f);
    ExpectVec(ba->velocity, {2, 0});
    ExpectVec(a.Position().xy(), {0.08f, 0});
    ba->Stop();
    loop.RunFrame(0.02f);
    ExpectVec(a.Position().xy(), {0.08f, 0});
}

// Velocity is in world axes. Under a parent turned by 90 degrees, a move written straight into the
// local position would go up instead of to the right.
TEST_F(PhysicsTest, BodyMovesInWorldSpaceUnderATurnedParent) {
    FrameLoop loop(scene);
    Node& group = At({0, 100}, "group");
    group.SetLocalRotation(90);
    Node& obj = scene.Create<Node>("obj");
    obj.SetParent(&group);
    obj.SetLocalPosition({1, 0, 0});  // world (0, 101)
    Body2D* body = physics().AddBody(obj);
    body->gravityScale = 0;
    body->velocity = {5, 0};
    loop.RunFrame(0.02f);
    ExpectVec(obj.Position().xy(), {0.1f, 101}, 1e-4f);
    // With the scene's gravity at zero, a gravity scale of 1 adds nothing, so the body keeps its
    // pace of 0.1 a step.
    physics().SetGravity({0, 0});
    body->gravityScale = 1;
    loop.RunFrame(0.02f);
    ExpectVec(obj.Position().xy(), {0.2f, 101}, 1e-4f);
}

}  // namespace
}  // namespace hexpop
