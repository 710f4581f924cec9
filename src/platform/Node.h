// Scene node: the engine-free scene object every visible thing of the game
// derives from.
//
// A node has a name, an activation flag, a parent and children, and a local
// transform (position with depth, rotation in degrees about the screen
// normal, scale). It hosts timed sequences. When a node stops being active
// in the hierarchy (it or an ancestor is deactivated, or it is returned to
// its pool) its sequences are stopped and its tweens cancelled before
// OnDisable runs, so nothing started by it runs later.
//
// Nodes register with their Scene on construction; the scene calls Update,
// FixedUpdate and LateUpdate of active nodes in a stable order (creation
// order). Only nodes whose class overrides a pass stay in that pass: the
// base callbacks take their node out of the pass the first time they run,
// so an override must not call them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Sequence.h"
#include "platform/Vec.h"

namespace hexpop {

class Body2D;
class Collider2D;
class Scene;

// Tag carried by every instance a pool made; names its pool.
struct PoolMember {
    std::string_view myPool;  // the pool's own name, which outlives its members
    void* pool = nullptr;     // the owning pool, opaque to the scene
};

class Node : public SequenceHost {
public:
    explicit Node(Scene& scene, std::string name = "Node");
    ~Node() override;

    Scene& GetScene() const { return *m_Scene; }
    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    // Activation.
    void SetActive(bool active);
    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    // Counts the times the node became active; compare it to know whether
    // a pooled object is still the same placement.
    uint32_t Generation() const { return m_Generation; }
    bool IsDestroyed() const { return m_Destroyed; }

    // Hierarchy. With worldPositionStays the world transform is kept,
    // otherwise the local one.
    Node* Parent() const { return m_Parent; }
    void SetParent(Node* parent, bool worldPositionStays = false);
    const std::vector<Node*>& Children() const { return m_Children; }

    // Local transform.
    Vec3 LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vec3 p) { m_LocalPosition = p; }
    float LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(float degrees) { m_LocalRotation = degrees; }
    Vec2 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vec2 s) { m_LocalScale = s; }
    void SetLocalScale(float s) { m_LocalScale = {s, s}; }

    // World transform.
    Vec3 Position() const;
    void SetPosition(Vec3 p);
    float Rotation() const;
    void SetRotation(float degrees);
    Vec2 LossyScale() const;
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    // Frame callbacks of an active node.
    virtual void Update(float deltaTime);
    virtual void FixedUpdate(float fixedDeltaTime);
    virtual void LateUpdate(float deltaTime);

    // The passes of the frame loop, as bits of PassesUsed.
    enum Pass : uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kAllPasses = 7 };
    // The passes this node's class may override (cleared when a base
    // callback runs).
    uint8_t PassesUsed() const { return m_PassesUsed; }
    // Position in the scene's creation order (kept by the scene).
    std::size_t SceneIndex() const { return m_SceneIndex; }

    PoolMember* GetPoolMember() const { return m_PoolMember; }
    void SetPoolMember(PoolMember* m) { m_PoolMember = m; }

    // Number of tweens running on this node (kept by the tween manager).
    int& TweenCount() { return m_TweenCount; }
    // Colliders and bodies attached to this node (kept by the physics world).
    int& PhysicsCount() { return m_PhysicsCount; }

protected:
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    bool AcceptsSequences() const override { return m_ActiveInHierarchy; }

private:
    friend class Scene;
    friend class Physics2D;
    void RefreshHierarchyState();
    void Detach();

    Scene* m_Scene;
    std::string m_Name;
    Node* m_Parent = nullptr;
    std::vector<Node*> m_Children;
    Vec3 m_LocalPosition;
    float m_LocalRotation = 0;
    Vec2 m_LocalScale{1, 1};
    PoolMember* m_PoolMember = nullptr;
    std::size_t m_SceneIndex = 0;
    uint32_t m_Generation = 0;
    int m_TweenCount = 0;
    int m_PhysicsCount = 0;
    Collider2D* m_FirstCollider = nullptr;  // kept by the physics world
    Body2D* m_FirstBody = nullptr;
    uint8_t m_PassesUsed = kAllPasses;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_Destroyed = false;
};

}  // namespace hexpop
