// A ballistic body: moves its node's world position under gravity and its
// own velocity, and turns it by its angular velocity, once per fixed step.
// Bodies collide with nothing; they only move.
//
// Integration is semi-implicit Euler over the step dt:
//   v += (gravity * gravityScale + force / mass) * dt;  v /= 1 + drag * dt;
//   position += v * dt;  rotation += angularVelocity * dt.
// The position is read from the node each step, so moving the node by hand
// is kept. Bodies that are not simulated or whose node is inactive in the
// hierarchy are skipped (and keep their velocity).
//
// Bodies are made and owned by Physics2D (AddBody) and keep their address
// until removed.
#pragma once

#include <cstdint>

#include "platform/Vec.h"

namespace hexpop {

class Node;
class Physics2D;

class Body2D {
public:
    Node& GetNode() const { return *m_Node; }

    Vec2 velocity;              // world units per second
    float angularVelocity = 0;  // degrees per second, counter-clockwise
    float gravityScale = 1;
    float mass = 1;  // values <= 0 count as 1
    float drag = 0;  // linear drag per second
    bool simulated = true;

    // Changes the velocity at once by impulse / mass.
    void AddImpulse(Vec2 impulse) { velocity += impulse / EffectiveMass(); }
    // Adds a force applied over the next step (velocity changes by
    // force / mass * dt), then forgotten.
    void AddForce(Vec2 force) { m_Force += force; }
    // Stops the body: no velocity, no turning, no pending force.
    void Stop() {
        velocity = {};
        angularVelocity = 0;
        m_Force = {};
    }
    Vec2 PendingForce() const { return m_Force; }
    float EffectiveMass() const { return mass > 0 ? mass : 1.0f; }

private:
    friend class Physics2D;

    // Ordered to pack: there is one per board object, pooled ones too.
    bool m_InUse = false;
    Node* m_Node = nullptr;
    Vec2 m_Force;
    Body2D* m_NextOfNode = nullptr;  // the node's other bodies
    uint32_t m_Index = 0;
    int32_t m_LiveSlot = -1;  // place among the active nodes' bodies
};

}  // namespace hexpop
