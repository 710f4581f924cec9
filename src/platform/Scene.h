// A running scene: its nodes, clock, timed-sequence scheduler, tweens and
// physics world. One per game (the headless backend, the SDL game, each
// test makes its own).
//
// The scene owns the nodes made with Create; nodes made elsewhere (pools)
// are owned there but still registered here for the frame callbacks.
// Destroy deactivates a node at once and frees scene-owned nodes at the end
// of the frame, so references stay valid until then.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/Scheduler.h"
#include "platform/Animation.h"
#include "platform/GameTime.h"
#include "platform/Node.h"
#include "platform/PassList.h"
#include "platform/Physics2D.h"
#include "platform/Tween.h"

namespace hexpop {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    template <class T, class... Args>
    T& Create(Args&&... args) {
        auto node = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *node;
        m_Owned.push_back(std::move(node));
        return ref;
    }
    Node& Adopt(std::unique_ptr<Node> node);
    void Destroy(Node& node);

    Scheduler& GetScheduler() { return m_Scheduler; }
    const Scheduler& GetScheduler() const { return m_Scheduler; }
    TweenManager& Tweens() { return m_Tweens; }
    Physics2D& Physics() { return m_Physics; }
    GameTime& Time() { return m_Time; }
    const GameTime& Time() const { return m_Time; }

    // The clip table for named-animation players of the clips `lengths`
    // names: one table per such list while it holds just that, so the
    // objects of one kind share their names and durations.
    std::shared_ptr<AnimationClips> SharedClips(std::span<const AnimationClips::Length> lengths);

    // Frame phases, called in this order by the frame loop.
    void UpdateNodes(float dt);
    void FixedUpdateNodes(float dt);
    void LateUpdateNodes(float dt);
    void EndFrame();  // frees destroyed nodes

    // What the idle loop cannot see otherwise: a node whose look changes in
    // its own Update (an animation player, a count-up, a bar that follows
    // its goal) calls KeepAwake with the time it advanced by in every frame
    // it changes, so the next frame runs; a frame of no time (game time
    // stopped under pause) changes nothing and keeps nothing awake. One that
    // waits in Update for a moment of game time calls WakeAt with it in
    // every frame it waits.
    void KeepAwake(float advancedBy) {
        if (advancedBy > 0) m_AwakeFrame = m_Time.frameCount;
    }
    void WakeAt(double gameTime);
    // Whether a node kept this frame awake; the earliest WakeAt of this
    // frame (negative for none).
    bool KeptAwake() const { return m_AwakeFrame == m_Time.frameCount; }
    double NextWake() const { return m_WakeFrame == m_Time.frameCount ? m_WakeAt : -1.0; }

    std::size_t NodeCount() const { return m_Nodes.size() - m_Holes; }
    // Nodes the Update pass calls (active, overriding Update).
    std::size_t UpdateNodeCount() const { return m_Passes[0].Size(); }

private:
    friend class Node;
    void Register(Node& n);
    void Unregister(Node& n);
    void SetActiveFlag(Node& n, bool active);
    void LeavePass(Node& n, Node::Pass pass);
    void JoinPasses(Node& n);
    void LeavePasses(Node& n);

    Scheduler m_Scheduler;
    GameTime m_Time;
    TweenManager m_Tweens;
    Physics2D m_Physics;
    std::vector<Node*> m_Nodes;  // creation order; null where a node left
    // Update, FixedUpdate, LateUpdate: so the passes never touch parked pool
    // objects or nodes that do nothing in them.
    PassList m_Passes[3];
    std::size_t m_Holes = 0;
    uint64_t m_AwakeFrame = ~0ull;
    uint64_t m_WakeFrame = ~0ull;
    double m_WakeAt = -1.0;
    std::vector<std::unique_ptr<Node>> m_Owned;
    std::vector<std::shared_ptr<AnimationClips>> m_SharedClips;
    std::vector<Node*> m_PendingFree;
};

}  // namespace hexpop
