/*
 * Colliders and bodies live in deques whose slots are recycled, and each is also linked from its
 * node, from a live list while that node is active and, for colliders, from a list per layer.
 * Queries start a transform epoch, walk the layer lists, turn each active collider into a world
 * shape and hand it to the geometry functions. A step moves the bodies, gathers this step's
 * trigger contacts, compares them with the last step's and then runs the callbacks. Adding,
 * removing and relayering must keep all these lists in agreement, since later removals rely on
 * finding their entry.
 */
#include "platform/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "platform/Node.h"

namespace hexpop {

namespace {

// The position in the table is the layer number, so "Wall" is 8, "WallTop" 9 and "Bubble" 10. The
// gaps are unnamed layers and must stay, or the later names would shift.
constexpr std::string_view kLayerNames[kLayerCount] = {
    "Default", {}, {}, {}, {}, {}, {}, {}, "Wall", "WallTop", "Bubble",
};

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// An out-of-range number falls back to the default layer, not to the nearest valid one, so the
// result can index m_ByLayer directly.
int ClampLayer(int layer) { return layer >= 0 && layer < kLayerCount ? layer : kLayerDefault; }

// World transform of a node: world = m * local + t, with the summed rotation
// and the component-wise scale product alongside, as Node computes them.
struct Affine {
    double m00 = 1, m01 = 0, m10 = 0, m11 = 1, tx = 0, ty = 0;
    double rotation = 0;
    double sx = 1, sy = 1;

    DVec2 Apply(DVec2 p) const { return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty}; }
};

// Multiplies the parent's matrix by the node's rotation times scale. With an identity parent, a 90
// degree turn and scale (2, 1), local (1, 0) is first stretched to (2, 0) and then turned to about
// (0, 2). The local position goes through the parent alone, as the node's own turn and scale do
// not move its origin.
Affine Compose(const Affine& parent, const Node& n) {
    const Vec3 pos = n.LocalPosition();
    const Vec2 scale = n.LocalScale();
    const double rot = n.LocalRotation();
    double c = 1, s = 0;
    // An unrotated node skips the trigonometry and keeps exact zeros and ones in its matrix.
    if (rot != 0) {
        const double r = rot * (3.14159265358979323846 / 180.0);
        c = std::cos(r);
        s = std::sin(r);
    }
    const double a00 = c * scale.x, a01 = -s * scale.y, a10 = s * scale.x, a11 = c * scale.y;
    Affine w;
    w.m00 = parent.m00 * a00 + parent.m01 * a10;
    w.m01 = parent.m00 * a01 + parent.m01 * a11;
    w.m10 = parent.m10 * a00 + parent.m11 * a10;
    w.m11 = parent.m10 * a01 + parent.m11 * a11;
    const DVec2 t = parent.Apply({pos.x, pos.y});
    w.tx = t.x;
    w.ty = t.y;
    w.rotation = parent.rotation + rot;
    w.sx = parent.sx * scale.x;
    w.sy = parent.sy * scale.y;
    return w;
}

}  // namespace

// Memoises the world transforms of parent nodes within one query, so the
// many colliders under one moving parent (the board's field) cost a few
// multiplications each. Direct-mapped; a clash only costs a recomputation.
struct Physics2D::TransformCache {
    struct Entry {
        const Node* node = nullptr;
        uint32_t epoch = 0;
        Affine world;
    };
    static constexpr std::size_t kSize = 64;
    std::array<Entry, kSize> entries{};
    uint32_t epoch = 1;

    void Begin() {
        // When the counter wraps to 0, old stamps could match a new epoch again, so they are all
        // cleared and counting restarts at 1. Stamp 0 therefore marks an entry that is never
        // current.
        if (++epoch == 0) {
            for (Entry& e : entries) e.epoch = 0;
            epoch = 1;
        }
    }

    // Valid until the next call.
    const Affine& WorldOf(const Node* n) {
        static const Affine kIdentity;
        if (!n) return kIdentity;
        const auto key = reinterpret_cast<std::uintptr_t>(n);
        Entry& slot = entries[((key >> 4) ^ (key >> 10)) % kSize];
        if (slot.node == n && slot.epoch == epoch) return slot.world;
        // The recursion up the parents may overwrite this very slot or the one the parent's
        // reference points to, so the result is built in a local copy and stored only afterwards.
        const Affine world = Compose(WorldOf(n->Parent()), *n);
        slot.node = n;
        slot.epoch = epoch;
        slot.world = world;
        return slot.world;
    }
};

// Returns -1 for an unknown name. The empty name is refused first because it would otherwise match
// the first unnamed layer, 1.
int LayerFromName(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (kLayerNames[i] == name) return i;
    return -1;
}

std::string_view LayerName(int layer) {
    return layer >= 0 && layer < kLayerCount ? kLayerNames[layer] : std::string_view{};
}

// A collider in use also sits in its world's list for the layer, so the world has to move it;
// otherwise only the number needs storing.
void Collider2D::SetLayer(int layer) {
    if (m_World && m_InUse) m_World->Relayer(*this, layer);
    else m_Layer = ClampLayer(layer);
}

// The collider's own name wins and the node's name is the fallback. The static empty string gives
// the returned reference something lasting to point at when there is no node.
const std::string& Collider2D::Name() const {
    static const std::string kNone;
    if (m_Extras && !m_Extras->name.empty()) return m_Extras->name;
    return m_Node ? m_Node->Name() : kNone;
}

// The name and callbacks are allocated on first use, so colliders that need neither carry only a
// null pointer.
Collider2D::Extras& Collider2D::GetExtras() {
    if (!m_Extras) m_Extras = std::make_unique<Extras>();
    return *m_Extras;
}

void Collider2D::SetName(std::string name) { GetExtras().name = std::move(name); }

void Collider2D::OnTriggerEnter(ContactCallback callback) { GetExtras().enter = std::move(callback); }

void Collider2D::OnTriggerExit(ContactCallback callback) { GetExtras().exit = std::move(callback); }

void Collider2D::ReportEnter(Collider2D& other) {
    if (m_Extras) m_Extras->enter(*this, other);
}

void Collider2D::ReportExit(Collider2D& other) {
    if (m_Extras) m_Extras->exit(*this, other);
}

// The node pointer is tested before it is used because Remove sets it to null. The layer lists
// also hold disabled colliders and those on inactive nodes, so ForEachActive depends on this test
// to filter them.
bool Collider2D::IsActive() const {
    return m_InUse && enabled && m_Node && m_Node->ActiveInHierarchy() && !m_Node->IsDestroyed();
}

Physics2D::Physics2D(Scene& scene) : m_Scene(scene), m_Transforms(std::make_unique<TransformCache>()) {}

// Defined here because destroying the unique_ptr needs the complete TransformCache, which the
// header only declares.
Physics2D::~Physics2D() = default;

// Takes the most recently freed slot, or grows the deque, which leaves pointers to existing
// colliders valid. It then enters the collider in its node's chain, its layer's list and, if the
// node is active, the live list.
Collider2D* Physics2D::NewCollider(Node& node, ColliderShape shape, int layer) {
    uint32_t index;
    uint32_t generation = 1;
    if (!m_FreeColliders.empty()) {
        index = m_FreeColliders.back();
        m_FreeColliders.pop_back();
        // Read before the slot is reset below. If slot 3 held generation 1, its next collider gets
        // 2, so a contact recorded for the old one no longer passes Live.
        generation = m_Colliders[index].m_Generation + 1;
        // The slot keeps its emptied extras' room (a callback may be
        // running from it).
        auto extras = std::move(m_Colliders[index].m_Extras);
        m_Colliders[index] = Collider2D();
        m_Colliders[index].m_Extras = std::move(extras);
    } else {
        index = static_cast<uint32_t>(m_Colliders.size());
        m_Colliders.emplace_back();
    }
    Collider2D& c = m_Colliders[index];
    c.m_World = this;
    c.m_Node = &node;
    c.m_Index = index;
    c.m_Generation = generation;
    c.m_Shape = shape;
    c.m_Layer = ClampLayer(layer);
    c.m_InUse = true;
    ++node.PhysicsCount();
    c.m_NextOfNode = node.m_FirstCollider;
    node.m_FirstCollider = &c;
    // On an inactive node the collider stays out of the live list until OnNodeActivity adds it.
    if (node.ActiveInHierarchy()) AddLive(m_LiveColliders, c);
    m_ByLayer[c.m_Layer].push_back(&c);
    return &c;
}

// Radius and offset are in the node's local units and are scaled each time a query asks for the
// shape, so later changes to the node take effect without updating the collider.
Collider2D* Physics2D::AddCircle(Node& node, float radius, int layer, Vec2 offset) {
    Collider2D* c = NewCollider(node, ColliderShape::Circle, layer);
    c->radius = radius;
    c->offset = offset;
    return c;
}

Collider2D* Physics2D::AddBox(Node& node, Vec2 size, int layer, Vec2 offset) {
    Collider2D* c = NewCollider(node, ColliderShape::Box, layer);
    c->size = size;
    c->offset = offset;
    return c;
}

// Both end points are local to the node and go through its full transform.
Collider2D* Physics2D::AddSegment(Node& node, Vec2 pointA, Vec2 pointB, int layer) {
    Collider2D* c = NewCollider(node, ColliderShape::Segment, layer);
    c->pointA = pointA;
    c->pointB = pointB;
    return c;
}

// Follows the same slot, chain and live-list steps as NewCollider, without a layer or generation,
// since contacts refer to colliders only.
Body2D* Physics2D::AddBody(Node& node) {
    uint32_t index;
    if (!m_FreeBodies.empty()) {
        index = m_FreeBodies.back();
        m_FreeBodies.pop_back();
        m_Bodies[index] = Body2D();
    } else {
        index = static_cast<uint32_t>(m_Bodies.size());
        m_Bodies.emplace_back();
    }
    Body2D& b = m_Bodies[index];
    b.m_Node = &node;
    b.m_Index = index;
    b.m_InUse = true;
    ++node.PhysicsCount();
    b.m_NextOfNode = node.m_FirstBody;
    node.m_FirstBody = &b;
    if (node.ActiveInHierarchy()) AddLive(m_LiveBodies, b);
    return &b;
}

void Physics2D::Remove(Collider2D* c) {
    // The address must match the slot its index names, and a slot no longer in use is refused, so
    // removing the same collider twice does nothing the second time.
    if (!c || c->m_World != this || !c->m_InUse || c->m_Index >= m_Colliders.size() || &m_Colliders[c->m_Index] != c)
        return;
    auto& list = m_ByLayer[c->m_Layer];
    // A collider in use is in the list of its current layer exactly once, so the search finds it.
    // This holds because m_Layer changes together with the lists.
    list.erase(std::find(list.begin(), list.end(), c));
    c->m_InUse = false;
    Node& node = *c->m_Node;
    --node.PhysicsCount();
    // Walks the links rather than the colliders, so unlinking the first one needs no special case:
    // the link is then the node's own head pointer.
    for (Collider2D** link = &node.m_FirstCollider; *link; link = &(*link)->m_NextOfNode) {
        if (*link == c) {
            *link = c->m_NextOfNode;
            break;
        }
    }
    c->m_NextOfNode = nullptr;
    RemoveLive(m_LiveColliders, *c);
    c->m_Node = nullptr;
    // Emptied in place: a callback may be removing its own collider.
    if (c->m_Extras) *c->m_Extras = {};
    m_FreeColliders.push_back(c->m_Index);
}

void Physics2D::Remove(Body2D* b) {
    if (!b || !b->m_InUse || b->m_Index >= m_Bodies.size() || &m_Bodies[b->m_Index] != b) return;
    b->m_InUse = false;
    Node& node = *b->m_Node;
    --node.PhysicsCount();
    for (Body2D** link = &node.m_FirstBody; *link; link = &(*link)->m_NextOfNode) {
        if (*link == b) {
            *link = b->m_NextOfNode;
            break;
        }
    }
    b->m_NextOfNode = nullptr;
    RemoveLive(m_LiveBodies, *b);
    b->m_Node = nullptr;
    m_FreeBodies.push_back(b->m_Index);
}

// Each Remove unlinks the current head, so both loops end with empty chains.
void Physics2D::RemoveAllFor(Node& node) {
    while (node.m_FirstCollider) Remove(node.m_FirstCollider);
    while (node.m_FirstBody) Remove(node.m_FirstBody);
}

template <class T>
void Physics2D::AddLive(std::vector<T*>& list, T& item) {
    if (item.m_LiveSlot >= 0) return;
    item.m_LiveSlot = static_cast<int32_t>(list.size());
    list.push_back(&item);
}

template <class T>
void Physics2D::RemoveLive(std::vector<T*>& list, T& item) {
    if (item.m_LiveSlot < 0) return;
    T* last = list.back();
    list[static_cast<std::size_t>(item.m_LiveSlot)] = last;
    last->m_LiveSlot = item.m_LiveSlot;
    list.pop_back();
    // Must come after the last item's slot is updated, because the removed item may itself be the
    // last one.
    item.m_LiveSlot = -1;
}

// Moves the node's colliders and bodies in or out of the live lists; their slots, chains and layer
// lists stay as they are.
void Physics2D::OnNodeActivity(Node& node, bool active) {
    for (Collider2D* c = node.m_FirstCollider; c; c = c->m_NextOfNode) {
        if (active) {
            AddLive(m_LiveColliders, *c);
        } else {
            RemoveLive(m_LiveColliders, *c);
            // Forgets the old centre, so a trigger switched on again elsewhere is not swept across
            // the gap.
            c->m_HasPrevious = false;
        }
    }
    for (Body2D* b = node.m_FirstBody; b; b = b->m_NextOfNode) {
        if (active) {
            // A force given while the node was inactive is dropped rather than applied on the
            // first step after activation.
            b->m_Force = {};
            AddLive(m_LiveBodies, *b);
        } else {
            RemoveLive(m_LiveBodies, *b);
        }
    }
}

// The old list is looked up through m_Layer, so the field is changed last. An unchanged layer
// returns early and keeps the collider's place in its list.
void Physics2D::Relayer(Collider2D& c, int layer) {
    layer = ClampLayer(layer);
    if (layer == c.m_Layer) return;
    auto& from = m_ByLayer[c.m_Layer];
    from.erase(std::find(from.begin(), from.end(), &c));
    m_ByLayer[layer].push_back(&c);
    c.m_Layer = layer;
}

// Tells whether a recorded index and generation still name the same collider, as its slot may have
// been emptied or refilled since.
bool Physics2D::Live(uint32_t index, uint32_t generation) const {
    return index < m_Colliders.size() && m_Colliders[index].m_InUse && m_Colliders[index].m_Generation == generation;
}

// Has to be called after nodes move and before shapes are read, or parents' old transforms would
// be reused. It is const but writes the shared cache, so queries on one world cannot run on two
// threads at once.
void Physics2D::BeginQuery() const { m_Transforms->Begin(); }

bool Physics2D::PlainCircle(const Collider2D& c, DVec2& center, double& radius) const {
    if (c.m_Shape != ColliderShape::Circle || c.offset != Vec2{}) return false;
    // Only the centre places the circle: the node's own turn does not matter.
    const Node& n = c.GetNode();
    const Affine& parent = m_Transforms->WorldOf(n.Parent());
    const Vec2 scale = n.LocalScale();
    const Vec3 pos = n.LocalPosition();
    center = parent.Apply({pos.x, pos.y});
    // A circle stays a circle under uneven scale by taking the larger factor: radius 0.5 under
    // scale (2, -3) becomes 1.5.
    radius = c.radius * std::max(std::abs(parent.sx * scale.x), std::abs(parent.sy * scale.y));
    return true;
}

// Circles centred on their node take the short way through PlainCircle, which leaves its outputs
// alone when it returns false. The others need the node's full transform, which is composed anew;
// only the parents' transforms are cached.
WorldShape Physics2D::ShapeOf(const Collider2D& c) const {
    WorldShape s;
    s.kind = c.m_Shape;
    if (PlainCircle(c, s.center, s.radius)) return s;
    const Node& n = c.GetNode();
    const Affine w = Compose(m_Transforms->WorldOf(n.Parent()), n);
    switch (c.m_Shape) {
        case ColliderShape::Circle:
            s.center = w.Apply(DVec2(c.offset));
            s.radius = c.radius * std::max(std::abs(w.sx), std::abs(w.sy));
            break;
        case ColliderShape::Box: {
            s.center = w.Apply(DVec2(c.offset));
            double cs = 1, sn = 0;
            if (w.rotation != 0) {
                const double r = w.rotation * (3.14159265358979323846 / 180.0);
                cs = std::cos(r);
                sn = std::sin(r);
            }
            // The axes come from the summed rotation and the extents from the scale product, not
            // from the matrix, so a box stays a rectangle even where a turned child of an unevenly
            // scaled parent would be sheared. Size (2, 4) under scale (1.5, -1) gives half extents
            // (1.5, 2).
            s.axisX = {cs, sn};
            s.axisY = {-sn, cs};
            s.half = {std::abs(c.size.x * w.sx) * 0.5, std::abs(c.size.y * w.sy) * 0.5};
            break;
        }
        case ColliderShape::Segment:
            s.a = w.Apply(DVec2(c.pointA));
            s.b = w.Apply(DVec2(c.pointB));
            break;
    }
    return s;
}

template <class F>
void Physics2D::ForEachActive(LayerMask mask, F&& f) const {
    for (int layer = 0; layer < kLayerCount && mask; ++layer) {
        if (!(mask & LayerBit(layer))) continue;
        mask &= ~LayerBit(layer);
        for (Collider2D* c : m_ByLayer[layer])
            if (c->IsActive()) f(*c);
    }
}

template <class F>
void Physics2D::Sweep(Vec2 origin, float radius, Vec2 direction, float maxDistance, LayerMask mask, F&& onHit) const {
    if (!Finite(origin) || !Finite(direction) || !std::isfinite(radius) || radius < 0 || std::isnan(maxDistance) ||
        maxDistance < 0)
        return;
    const DVec2 dir(direction);
    const double len = Length(dir);
    if (len == 0) return;
    const DVec2 o(origin), d = dir / len;
    // The fraction is a division by maxDistance, so it is left at 0 for an endless or zero-length
    // cast.
    const bool bounded = std::isfinite(maxDistance) && maxDistance > 0;
    BeginQuery();
    ForEachActive(mask, [&](Collider2D& c) {
        DVec2 center;
        double r0;
        if (PlainCircle(c, center, r0)) {
            // Most colliders are circles far off the line: reject them early.
            const DVec2 m = o - center;
            const double sum = r0 + radius, c0 = Dot(m, m) - sum * sum;
            if (c0 >= 0) {
                // b is negative when the circle lies ahead, and b * b < c0 means the line passes
                // too far to the side. Moving along (1, 0) from the origin with radii summing to
                // 2, centre (5, 3) gives c0 = 30 and b * b = 25 and is rejected. Centre (5, 2)
                // gives 25 against 25, a graze, and goes on to the exact test.
                const double b = Dot(m, d);
                if (b >= 0 || b * b < c0) return;
            }
        }
        SweepResult r;
        if (!SweepCircle(ShapeOf(c), o, d, radius, maxDistance, r)) return;
        Hit2D h;
        h.collider = &c;
        h.distance = static_cast<float>(r.t);
        h.fraction = bounded ? static_cast<float>(r.t / maxDistance) : 0.0f;
        h.normal = r.normal.ToFloat();
        h.point = r.point.ToFloat();
        h.centroid = r.startInside ? origin : (o + d * r.t).ToFloat();
        onHit(h);
    });
}

namespace {

// Equal distances are settled by slot index. Indices differ between colliders, so the result does
// not depend on the order of the layer lists or on the sort being stable.
bool EarlierHit(const Hit2D& a, const Hit2D& b, uint32_t ia, uint32_t ib) {
    return a.distance < b.distance || (a.distance == b.distance && ia < ib);
}

}  // namespace

std::optional<Hit2D> Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float maxDistance,
                                           LayerMask mask) const {
    // Keeps the best hit so far instead of collecting and sorting them all.
    std::optional<Hit2D> best;
    Sweep(origin, radius, direction, maxDistance, mask, [&](const Hit2D& h) {
        if (!best || EarlierHit(h, *best, h.collider->m_Index, best->collider->m_Index)) best = h;
    });
    return best;
}

std::size_t Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float maxDistance, LayerMask mask,
                                     std::vector<Hit2D>& out) const {
    out.clear();
    Sweep(origin, radius, direction, maxDistance, mask, [&](const Hit2D& h) { out.push_back(h); });
    std::sort(out.begin(), out.end(), [](const Hit2D& a, const Hit2D& b) {
        return EarlierHit(a, b, a.collider->m_Index, b.collider->m_Index);
    });
    return out.size();
}

std::optional<Hit2D> Physics2D::Raycast(Vec2 origin, Vec2 direction, float maxDistance, LayerMask mask) const {
    return CircleCast(origin, 0, direction, maxDistance, mask);
}

std::size_t Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float maxDistance, LayerMask mask,
                                  std::vector<Hit2D>& out) const {
    return CircleCastAll(origin, 0, direction, maxDistance, mask, out);
}

std::size_t Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out) const {
    out.clear();
    if (!Finite(center) || !std::isfinite(radius) || radius <= 0) return 0;
    const DVec2 c(center);
    BeginQuery();
    ForEachActive(mask, [&](Collider2D& col) {
        if (DistanceToPoint(ShapeOf(col), c) < radius) out.push_back(&col);
    });
    // Hits arrive grouped by layer, so sorting by index is what puts the oldest first.
    std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) { return a->m_Index < b->m_Index; });
    return out.size();
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) const {
    Collider2D* first = nullptr;
    if (!Finite(center) || !std::isfinite(radius) || radius <= 0) return nullptr;
    const DVec2 c(center);
    BeginQuery();
    ForEachActive(mask, [&](Collider2D& col) {
        // The cheap index comparison comes first, so the shape is worked out only for a collider
        // older than the best found so far.
        if ((!first || col.m_Index < first->m_Index) && DistanceToPoint(ShapeOf(col), c) < radius) first = &col;
    });
    return first;
}

std::size_t Physics2D::OverlapPoint(Vec2 point, LayerMask mask, std::vector<Collider2D*>& out) const {
    out.clear();
    if (!Finite(point)) return 0;
    const DVec2 p(point);
    BeginQuery();
    ForEachActive(mask, [&](Collider2D& col) {
        if (ContainsPoint(ShapeOf(col), p)) out.push_back(&col);
    });
    std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) { return a->m_Index < b->m_Index; });
    return out.size();
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) const {
    Collider2D* first = nullptr;
    if (!Finite(point)) return nullptr;
    const DVec2 p(point);
    BeginQuery();
    ForEachActive(mask, [&](Collider2D& col) {
        if ((!first || col.m_Index < first->m_Index) && ContainsPoint(ShapeOf(col), p)) first = &col;
    });
    return first;
}

void Physics2D::Step(float fixedDt) {
    // The negated comparison also turns away NaN. The m_Stepping test matters because a nested
    // step would rewrite m_Events while UpdateContacts is still walking it.
    if (m_Stepping || !(fixedDt > 0) || !std::isfinite(fixedDt)) return;
    m_Stepping = true;
    IntegrateBodies(fixedDt);
    UpdateContacts();
    m_Stepping = false;
}

// Updates the velocity first and moves the node by the new velocity. The loop also records whether
// anything moved, for BodiesMoved.
void Physics2D::IntegrateBodies(float dt) {
    m_BodiesMoved = false;
    for (std::size_t i = 0; i < m_LiveBodies.size(); ++i) {
        Body2D& b = *m_LiveBodies[i];
        const Vec2 force = b.m_Force;
        // Cleared before any skip below, so a force lasts for one step at most, even on a body
        // that is not simulated.
        b.m_Force = {};
        // A body at rest without gravity stays as it is (the objects sitting
        // on the board): skip it before touching its node.
        if (b.velocity.x == 0 && b.velocity.y == 0 && b.angularVelocity == 0 && b.gravityScale == 0 && force.x == 0 &&
            force.y == 0)
            continue;
        Node& node = *b.m_Node;
        if (!b.simulated || !node.ActiveInHierarchy() || node.IsDestroyed()) continue;
        // Gravity is already an acceleration, so only the force is divided by the mass.
        Vec2 v = b.velocity + (m_Gravity * b.gravityScale + force / b.EffectiveMass()) * dt;
        // Dividing keeps the factor between 0 and 1, so strong drag slows a body but cannot
        // reverse it: drag 5 with a step of 0.02 gives 1 / 1.1, about 0.91.
        if (b.drag > 0) v = v * (1.0f / (1.0f + b.drag * dt));
        // A velocity that overflowed or became NaN is reset to zero, so it never reaches the
        // node's position.
        if (!Finite(v)) v = {};
        b.velocity = v;
        if (v.x != 0 || v.y != 0) {
            m_BodiesMoved = true;
            const Vec3 p = node.Position();
            node.SetPosition(Vec3(p.x + v.x * dt, p.y + v.y * dt, p.z));
        }
        if (b.angularVelocity != 0 && std::isfinite(b.angularVelocity)) {
            m_BodiesMoved = true;
            node.SetRotation(node.Rotation() + b.angularVelocity * dt);
        }
    }
}

// Runs in three stages: collect the touching pairs, compare them with the previous step's, then
// call back. No callback runs before the lists are complete, which lets callbacks change colliders
// freely.
void Physics2D::UpdateContacts() {
    m_NewContacts.clear();
    BeginQuery();
    for (std::size_t i = 0; i < m_LiveColliders.size(); ++i) {
        Collider2D& t = *m_LiveColliders[i];
        if (!t.isTrigger || !t.IsActive()) {
            t.m_HasPrevious = false;
            continue;
        }
        const WorldShape ts = ShapeOf(t);
        const uint32_t nodeGeneration = t.m_Node->Generation();
        // A continuous circle is tested along its path since the last step. With radius 0.5,
        // moving from (0, 0) to (4, 0), it still touches something small at (2, 0) that neither
        // end position overlaps. A changed node generation discards the remembered centre.
        const bool swept = t.continuous && ts.kind == ColliderShape::Circle && t.m_HasPrevious &&
                           t.m_PreviousNodeGeneration == nodeGeneration;
        const DVec2 from = swept ? DVec2(t.m_PreviousCenter) : ts.center;
        ForEachActive(t.contactMask, [&](Collider2D& o) {
            // Colliders of one node never make contact with each other. Two triggers on different
            // nodes can yield two contacts, one from each side.
            if (&o == &t || o.m_Node == t.m_Node) return;
            const WorldShape os = ShapeOf(o);
            const bool touching = swept ? DistanceToSegment(os, from, ts.center) < ts.radius : Overlaps(ts, os);
            if (touching) m_NewContacts.push_back({t.m_Index, t.m_Generation, o.m_Index, o.m_Generation});
        });
        t.m_HasPrevious = ts.kind == ColliderShape::Circle;
        t.m_PreviousCenter = ts.center.ToFloat();
        t.m_PreviousNodeGeneration = nodeGeneration;
    }
    // Packs the pair into one number that orders by trigger first and other second. Widening to 64
    // bits before the shift is needed, as a 32-bit value cannot be shifted by 32.
    auto key = [](const Contact& c) { return (uint64_t{c.trigger} << 32) | c.other; };
    std::sort(m_NewContacts.begin(), m_NewContacts.end(),
              [&](const Contact& a, const Contact& b) { return key(a) < key(b); });

    // Merge the old and new sorted lists: only in the old is an exit (when
    // both sides still exist), only in the new an enter.
    m_Events.clear();
    std::size_t i = 0, j = 0;
    while (i < m_Contacts.size() || j < m_NewContacts.size()) {
        const Contact* was = i < m_Contacts.size() ? &m_Contacts[i] : nullptr;
        const Contact* now = j < m_NewContacts.size() ? &m_NewContacts[j] : nullptr;
        if (was && now && key(*was) == key(*now)) {
            // Same slots but another generation means one side was replaced: the new pair enters,
            // and the old one gets no exit because its collider is gone. For old pairs (1,2),
            // (1,5) and new pairs (1,5), (1,7), the merge gives an exit for (1,2), nothing for
            // (1,5) and an enter for (1,7).
            if (was->triggerGen != now->triggerGen || was->otherGen != now->otherGen) m_Events.push_back({*now, true});
            ++i;
            ++j;
        } else if (was && (!now || key(*was) < key(*now))) {
            if (Live(was->trigger, was->triggerGen) && Live(was->other, was->otherGen))
                m_Events.push_back({*was, false});
            ++i;
        } else {
            m_Events.push_back({*now, true});
            ++j;
        }
    }
    // Done before the callbacks so that m_Contacts is already the current list when a dropped
    // enter is erased from it. Events hold copies, so that erasure does not disturb them.
    m_Contacts.swap(m_NewContacts);

    for (const bool enter : {false, true}) {
        for (const Event& e : m_Events) {
            if (e.enter != enter) continue;
            const Contact& c = e.contact;
            // Checked again for each event, because an earlier callback may have removed either
            // side or reused its slot.
            if (!Live(c.trigger, c.triggerGen) || !Live(c.other, c.otherGen)) continue;
            Collider2D& self = m_Colliders[c.trigger];
            Collider2D& other = m_Colliders[c.other];
            if (!enter) {
                self.ReportExit(other);
            } else if (self.IsActive() && other.IsActive()) {
                self.ReportEnter(other);
            } else {
                // Switched off by an earlier callback of this step: the
                // contact never began, so it will not end either.
                const auto at = std::lower_bound(m_Contacts.begin(), m_Contacts.end(), c,
                                                 [&](const Contact& a, const Contact& b) { return key(a) < key(b); });
                if (at != m_Contacts.end() && key(*at) == key(c)) m_Contacts.erase(at);
            }
        }
    }
}

}  // namespace hexpop
