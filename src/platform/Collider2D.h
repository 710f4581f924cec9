// Collision layers and the colliders that scene nodes carry.
//
// A collider belongs to a node and follows it: its world shape is the node's
// world transform applied to the collider's local shape, read afresh by every
// query. Shapes: a circle (radius, offset), a box (size, offset; it turns and
// scales with its node) and a line segment (two local points). A collider
// takes part in queries and contacts only while it is enabled and its node is
// active in the hierarchy.
//
// Colliders are made and owned by Physics2D (AddCircle, AddBox, AddSegment)
// and keep their address until removed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/InplaceFunction.h"
#include "platform/Shape2D.h"
#include "platform/Vec.h"

namespace hexpop {

class Node;
class Physics2D;

// A set of layers, one bit per layer number 0..31.
using LayerMask = uint32_t;

constexpr int kLayerCount = 32;
constexpr int kLayerDefault = 0;
constexpr int kLayerWall = 8;
constexpr int kLayerWallTop = 9;
constexpr int kLayerBubble = 10;
// Board objects that a flying shot passes through (and pops).
constexpr int kLayerPassThrough = 11;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : LayerMask{0};
}

// The layer number of a named layer ("Default", "Wall", "WallTop",
// "Bubble"), or -1 for a name no layer has.
int LayerFromName(std::string_view name);
// The name of a layer, empty for an unnamed one.
std::string_view LayerName(int layer);
// The mask of the named layers; unknown names add nothing.
template <class... Names>
LayerMask GetMask(Names... names) {
    return (LayerBit(LayerFromName(names)) | ... | LayerMask{0});
}

class Collider2D {
public:
    // Called after a fixed step for a trigger and a collider its contact
    // mask covers: `self` is the trigger, `other` the collider it touches.
    // Room for a captured pointer or two: every collider carries two.
    using ContactCallback = InplaceFunction<void(Collider2D& self, Collider2D& other), 16>;

    Node& GetNode() const { return *m_Node; }
    ColliderShape Shape() const { return m_Shape; }
    int Layer() const { return m_Layer; }
    // Layers outside 0..31 become "Default".
    void SetLayer(int layer);

    // The collider's own name when one is set, else its node's name.
    const std::string& Name() const;
    void SetName(std::string name);

    // Enabled and on a node that is active in the hierarchy.
    bool IsActive() const;

    // Circle: radius and centre offset, in the node's local space; the radius
    // grows with the larger of the node's world scale factors.
    float radius = 0.5f;
    Vec2 offset;
    // Box: full size in the node's local space, centred on `offset`.
    Vec2 size{1, 1};
    // Segment: end points in the node's local space.
    Vec2 pointA, pointB;

    bool enabled = true;

    // A trigger watches, each fixed step, for colliders on the layers of
    // `contactMask` that overlap it, and reports each contact once when it
    // begins (OnTriggerEnter's callback) and once when it ends
    // (OnTriggerExit's). A contact also ends when either side is disabled
    // or deactivated.
    bool isTrigger = false;
    LayerMask contactMask = kAllLayers;
    // For a circle trigger: also report what its centre's path since the
    // previous fixed step passed over, so a fast mover misses nothing
    // between two steps.
    bool continuous = false;
    void OnTriggerEnter(ContactCallback callback);
    void OnTriggerExit(ContactCallback callback);

private:
    friend class Physics2D;

    // What few colliders have, kept apart (made on the first set): the many
    // that only answer queries carry a pointer.
    struct Extras {
        ContactCallback enter, exit;
        std::string name;
    };
    Extras& GetExtras();
    void ReportEnter(Collider2D& other);
    void ReportExit(Collider2D& other);

    // Ordered to pack: there is one per board object, pooled ones too.
    Physics2D* m_World = nullptr;
    Node* m_Node = nullptr;
    std::unique_ptr<Extras> m_Extras;
    Collider2D* m_NextOfNode = nullptr;  // the node's other colliders
    uint32_t m_Index = 0;
    uint32_t m_Generation = 0;
    int m_Layer = kLayerDefault;
    int32_t m_LiveSlot = -1;  // place among the active nodes' colliders
    // Continuous triggers: the centre at the previous fixed step.
    Vec2 m_PreviousCenter;
    uint32_t m_PreviousNodeGeneration = 0;
    ColliderShape m_Shape = ColliderShape::Circle;
    bool m_InUse = false;
    bool m_HasPrevious = false;
};

}  // namespace hexpop
