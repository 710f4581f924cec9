// The scene's 2-D physics world: colliders and bodies owned by nodes,
// exact geometric queries against the colliders, trigger contacts and
// ballistic bodies advanced once per fixed step.
//
// Queries are closed-form (no stepping) and deterministic: among equal
// distances the older collider wins, and "All" results come sorted by
// distance, then by age. (Age is the slot order: a collider made after a
// removal takes the removed one's place.) They see only active colliders (enabled, on
// a node active in the hierarchy) whose layer is in the mask; triggers are
// seen like any other collider. Results go into caller-provided vectors,
// cleared first, whose capacity is kept, so a warm query allocates nothing.
//
// Contact conventions:
// - A sweep that starts overlapping a collider hits it at distance 0 with
//   the normal opposite the direction, and the point and centroid at the
//   origin. Starting exactly in touch counts as a hit at distance 0 only
//   when moving inwards; grazing contact along the way is a hit.
// - Overlap of shapes with area means sharing interior points (touching is
//   not overlapping); a segment overlaps what it touches.
// - A zero direction, a negative or NaN distance, or a non-finite origin,
//   direction or radius finds nothing. The distance may be kUnbounded.
//
// Step(dt) first moves the bodies, then updates trigger contacts and calls
// their callbacks: exits first, then enters, each ordered by the trigger's
// age, then the other's. An enter whose side an earlier callback of the
// same step switched off is dropped (that contact never began). Callbacks may enable, disable,
// add and remove colliders and deactivate nodes; a Step called from a
// callback does nothing.
//
// Colliders and bodies hold their node by pointer; a node being freed
// removes its own (its destructor calls RemoveAllFor).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Body2D.h"
#include "platform/Collider2D.h"
#include "platform/Vec.h"

namespace hexpop {

class Node;
class Scene;

struct Hit2D {
    Collider2D* collider = nullptr;
    Vec2 point;          // contact point on the collider's surface
    Vec2 normal;         // surface normal at the contact, pointing at the caster
    Vec2 centroid;       // centre of the swept circle at contact (the point, for rays)
    float distance = 0;  // distance travelled by the centre
    float fraction = 0;  // distance / maxDistance (0 for an unbounded cast)
};

class Physics2D {
public:
    static constexpr float kUnbounded = std::numeric_limits<float>::infinity();

    explicit Physics2D(Scene& scene);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    Collider2D* AddCircle(Node& node, float radius, int layer = kLayerDefault, Vec2 offset = {});
    Collider2D* AddBox(Node& node, Vec2 size, int layer = kLayerDefault, Vec2 offset = {});
    Collider2D* AddSegment(Node& node, Vec2 pointA, Vec2 pointB, int layer = kLayerDefault);
    Body2D* AddBody(Node& node);
    // Null and foreign pointers are ignored. A removed collider's contacts
    // end without exit callbacks.
    void Remove(Collider2D* collider);
    void Remove(Body2D* body);
    void RemoveAllFor(Node& node);
    // A node with colliders or bodies became active or inactive in the
    // hierarchy (called by the scene): the fixed step only visits those of
    // active nodes.
    void OnNodeActivity(Node& node, bool active);

    Vec2 Gravity() const { return m_Gravity; }
    void SetGravity(Vec2 g) { m_Gravity = g; }

    void Step(float fixedDt);
    // Whether the last fixed step moved or turned a body.
    bool BodiesMoved() const { return m_BodiesMoved; }

    // Sweeps a circle of `radius` from `origin` along `direction` (any
    // length) for at most `maxDistance`; returns the first collider met.
    std::optional<Hit2D> CircleCast(Vec2 origin, float radius, Vec2 direction, float maxDistance, LayerMask mask) const;
    std::size_t CircleCastAll(Vec2 origin, float radius, Vec2 direction, float maxDistance, LayerMask mask,
                              std::vector<Hit2D>& out) const;
    // A sweep of a point.
    std::optional<Hit2D> Raycast(Vec2 origin, Vec2 direction, float maxDistance, LayerMask mask) const;
    std::size_t RaycastAll(Vec2 origin, Vec2 direction, float maxDistance, LayerMask mask,
                           std::vector<Hit2D>& out) const;

    // Colliders overlapping the circle, oldest first.
    std::size_t OverlapCircle(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out) const;
    Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask) const;
    // Colliders whose interior holds the point (segments never do).
    std::size_t OverlapPoint(Vec2 point, LayerMask mask, std::vector<Collider2D*>& out) const;
    Collider2D* OverlapPoint(Vec2 point, LayerMask mask) const;

private:
    friend class Collider2D;

    struct Contact {
        uint32_t trigger, triggerGen, other, otherGen;
    };
    struct Event {
        Contact contact;
        bool enter;
    };

    struct TransformCache;

    Collider2D* NewCollider(Node& node, ColliderShape shape, int layer);
    void Relayer(Collider2D& c, int layer);
    bool Live(uint32_t index, uint32_t generation) const;
    // Starts a new query: node transforms read from now on are memoised
    // until the next one.
    void BeginQuery() const;
    WorldShape ShapeOf(const Collider2D& c) const;
    // The world circle of a circle collider centred on its node; false for
    // any other collider.
    bool PlainCircle(const Collider2D& c, DVec2& center, double& radius) const;
    template <class F>
    void ForEachActive(LayerMask mask, F&& f) const;
    template <class F>
    void Sweep(Vec2 origin, float radius, Vec2 direction, float maxDistance, LayerMask mask, F&& onHit) const;
    template <class T>
    static void AddLive(std::vector<T*>& list, T& item);
    template <class T>
    static void RemoveLive(std::vector<T*>& list, T& item);
    void IntegrateBodies(float dt);
    void UpdateContacts();

    Scene& m_Scene;
    bool m_BodiesMoved = false;
    Vec2 m_Gravity{0, -9.81f};
    std::deque<Collider2D> m_Colliders;
    std::vector<uint32_t> m_FreeColliders;
    std::array<std::vector<Collider2D*>, kLayerCount> m_ByLayer;
    std::deque<Body2D> m_Bodies;
    std::vector<uint32_t> m_FreeBodies;
    std::vector<Body2D*> m_LiveBodies;         // bodies of active nodes
    std::vector<Collider2D*> m_LiveColliders;  // colliders of active nodes
    std::vector<Contact> m_Contacts;           // sorted by (trigger, other)
    std::vector<Contact> m_NewContacts;
    std::vector<Event> m_Events;
    std::unique_ptr<TransformCache> m_Transforms;
    bool m_Stepping = false;
};

}  // namespace hexpop
