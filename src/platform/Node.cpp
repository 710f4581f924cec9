/*
 * Maintains a node's links in the tree, its effective activation and its transform. Parent and
 * child links are plain pointers, kept in step on both sides by SetParent, Detach and the
 * destructor. Activation is cached per node and pushed down by RefreshHierarchyState, while world
 * transforms are worked out from the ancestors on each call.
 */
#include "platform/Node.h"

#include <algorithm>

#include "platform/Scene.h"

namespace hexpop {

Node::Node(Scene& scene, std::string name)
    : SequenceHost(&scene.GetScheduler()),
      m_Scene(&scene),
      m_Name(std::move(name)) {
    // A node starts out active, so this counts as its first activation.
    m_Generation = 1;
    scene.Register(*this);
}

Node::~Node() {
    StopAllSequences();
    if (m_TweenCount > 0) m_Scene->Tweens().CancelFor(*this);
    if (m_PhysicsCount > 0) m_Scene->Physics().RemoveAllFor(*this);
    // Children are not owned: they become roots and keep their local transforms.
    for (Node* c : m_Children) c->m_Parent = nullptr;
    if (m_Parent) {
        auto& siblings = m_Parent->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_Scene->Unregister(*this);
}

void Node::Update(float) { m_Scene->LeavePass(*this, kUpdate); }

void Node::FixedUpdate(float) { m_Scene->LeavePass(*this, kFixedUpdate); }

void Node::LateUpdate(float) { m_Scene->LeavePass(*this, kLateUpdate); }

void Node::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    RefreshHierarchyState();
}

// Reads the parent's cached state, so a parent must be updated before its children. Callbacks run
// from the leaves up, as each child finishes its own refresh first.
void Node::RefreshHierarchyState() {
    const bool now = m_ActiveSelf && (!m_Parent || m_Parent->m_ActiveInHierarchy);
    // An unchanged state ends the descent, since nothing below can differ either.
    if (now == m_ActiveInHierarchy) return;
    m_ActiveInHierarchy = now;
    m_Scene->SetActiveFlag(*this, now);
    if (!now) {
        StopAllSequences();
        if (m_TweenCount > 0) m_Scene->Tweens().CancelFor(*this);
    } else {
        ++m_Generation;
    }
    // Children follow before this node's own callback runs, as a whole
    // subtree changes state at once.
    for (std::size_t i = 0; i < m_Children.size(); ++i) m_Children[i]->RefreshHierarchyState();
    if (now) OnEnable();
    else OnDisable();
}

void Node::Detach() {
    if (!m_Parent) return;
    auto& siblings = m_Parent->m_Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_Parent = nullptr;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == m_Parent || parent == this) return;
    for (Node* p = parent; p; p = p->m_Parent)
        if (p == this) return;  // would make a cycle
    // The world values must be read before the links change, or they would be measured against the
    // new parent.
    const Vec3 worldPos = Position();
    const float worldRot = Rotation();
    const Vec2 worldScale = LossyScale();
    Detach();
    m_Parent = parent;
    if (parent) parent->m_Children.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec2 ps = parent ? parent->LossyScale() : Vec2{1, 1};
        // A world scale of 2 under a parent scale of 4 becomes 0.5 locally. A parent scale of 0
        // gives 0 instead of a division by zero.
        m_LocalScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0};
    }
    // The new parent may be active where the old one was not, or the other way round.
    RefreshHierarchyState();
}

// Scales, rotates, then moves, and hands the result up the chain. With scale 2, no rotation and
// position (10, 0), the point (3, 0) becomes (16, 0) in the parent.
Vec2 Node::TransformPoint(Vec2 local) const {
    Vec2 p = Rotate({local.x * m_LocalScale.x, local.y * m_LocalScale.y}, m_LocalRotation) + m_LocalPosition.xy();
    return m_Parent ? m_Parent->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, starting at the root.
Vec2 Node::InverseTransformPoint(Vec2 world) const {
    const Vec2 inParent = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
    const Vec2 v = Rotate(inParent - m_LocalPosition.xy(), -m_LocalRotation);
    // A scale of 0 flattens the axis and has no inverse, so that coordinate comes back as 0.
    return {m_LocalScale.x != 0 ? v.x / m_LocalScale.x : 0, m_LocalScale.y != 0 ? v.y / m_LocalScale.y : 0};
}

Vec3 Node::Position() const {
    if (!m_Parent) return m_LocalPosition;
    const Vec3 pp = m_Parent->Position();
    // Depth simply adds up; scale and rotation do not touch it.
    return Vec3(m_Parent->TransformPoint(m_LocalPosition.xy()), pp.z + m_LocalPosition.z);
}

void Node::SetPosition(Vec3 p) {
    if (!m_Parent) {
        m_LocalPosition = p;
        return;
    }
    m_LocalPosition = Vec3(m_Parent->InverseTransformPoint(p.xy()), p.z - m_Parent->Position().z);
}

float Node::Rotation() const { return m_Parent ? m_Parent->Rotation() + m_LocalRotation : m_LocalRotation; }

void Node::SetRotation(float degrees) { m_LocalRotation = m_Parent ? degrees - m_Parent->Rotation() : degrees; }

Vec2 Node::LossyScale() const {
    if (!m_Parent) return m_LocalScale;
    const Vec2 ps = m_Parent->LossyScale();
    return {ps.x * m_LocalScale.x, ps.y * m_LocalScale.y};
}

}  // namespace hexpop
