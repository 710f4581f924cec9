/*
 * Tracks a scene's nodes: lists them in creation order, keeps the active ones in a list per frame
 * phase, and frees destroyed ones at the end of the frame. Each node stores its index in m_Nodes,
 * so its slot is found without a search, and a node that leaves turns that slot into a null hole.
 * Destroy only marks and queues; EndFrame later empties the queue and closes the holes.
 */
#include "platform/Scene.h"

#include <algorithm>

namespace hexpop {

Scene::Scene() : m_Tweens(*this), m_Physics(*this) { m_Nodes.reserve(1024); }

Scene::~Scene() {
    // Owned nodes go first, children before parents is not required: each
    // node unhooks itself from its relatives.
    m_Owned.clear();
}

Node& Scene::Adopt(std::unique_ptr<Node> node) {
    Node& ref = *node;
    m_Owned.push_back(std::move(node));
    return ref;
}

std::shared_ptr<AnimationClips> Scene::SharedClips(std::span<const AnimationClips::Length> lengths) {
    for (const auto& clips : m_SharedClips)
        if (clips->Holds(lengths)) return clips;
    auto clips = std::make_shared<AnimationClips>();
    for (const AnimationClips::Length& l : lengths)
        if (!l.name.empty()) clips->SetDuration(l.name, l.seconds);
    m_SharedClips.push_back(clips);
    return clips;
}

void Scene::WakeAt(double gameTime) {
    // The first call in a frame replaces what an earlier frame left, and later calls can only
    // lower it: 15 and then 14 leave 14, even if the last frame stored 12.
    if (m_WakeFrame != m_Time.frameCount || gameTime < m_WakeAt) m_WakeAt = gameTime;
    m_WakeFrame = m_Time.frameCount;
}

void Scene::Destroy(Node& node) {
    if (node.m_Destroyed) return;
    node.SetActive(false);
    node.m_Destroyed = true;
    // Walks a copy, since a child's Detach may change the list. Children are queued before their
    // parent, so EndFrame reaches them first.
    for (Node* c : std::vector<Node*>(node.m_Children)) Destroy(*c);
    node.Detach();
    m_PendingFree.push_back(&node);
}

namespace {
constexpr Node::Pass kPassBits[3] = {Node::kUpdate, Node::kFixedUpdate, Node::kLateUpdate};
}

void Scene::Register(Node& n) {
    n.m_SceneIndex = m_Nodes.size();
    m_Nodes.push_back(&n);
    if (n.m_ActiveInHierarchy) JoinPasses(n);
}

void Scene::SetActiveFlag(Node& n, bool active) {
    // The slot must point back at the node; otherwise it is not registered and must stay out of
    // the pass lists.
    if (n.m_SceneIndex < m_Nodes.size() && m_Nodes[n.m_SceneIndex] == &n) {
        if (active) JoinPasses(n);
        else LeavePasses(n);
    }
    if (n.m_PhysicsCount > 0) m_Physics.OnNodeActivity(n, active);
}

void Scene::Unregister(Node& n) {
    if (n.m_SceneIndex < m_Nodes.size() && m_Nodes[n.m_SceneIndex] == &n) {
        LeavePasses(n);
        // Erasing the slot instead would shift the index stored in every later node.
        m_Nodes[n.m_SceneIndex] = nullptr;
        ++m_Holes;
    }
}

void Scene::JoinPasses(Node& n) {
    for (int p = 0; p < 3; ++p)
        if (n.m_PassesUsed & kPassBits[p]) m_Passes[p].Add(n);
}

void Scene::LeavePasses(Node& n) {
    for (int p = 0; p < 3; ++p)
        if (n.m_PassesUsed & kPassBits[p]) m_Passes[p].Remove(n);
}

void Scene::LeavePass(Node& n, Node::Pass pass) {
    if (!(n.m_PassesUsed & pass)) return;
    for (int p = 0; p < 3; ++p)
        if (kPassBits[p] == pass) m_Passes[p].Remove(n);
    // With the bit gone, a later JoinPasses no longer adds the node to this pass.
    n.m_PassesUsed &= static_cast<uint8_t>(~pass);
}

void Scene::UpdateNodes(float dt) {
    m_Passes[0].Walk(m_Nodes.size(), [dt](Node& n) { n.Update(dt); });
}

void Scene::FixedUpdateNodes(float dt) {
    m_Passes[1].Walk(m_Nodes.size(), [dt](Node& n) { n.FixedUpdate(dt); });
}

void Scene::LateUpdateNodes(float dt) {
    m_Passes[2].Walk(m_Nodes.size(), [dt](Node& n) { n.LateUpdate(dt); });
}

void Scene::EndFrame() {
    if (!m_PendingFree.empty()) {
        for (Node* n : m_PendingFree) {
            if (n->GetPoolMember()) continue;  // its pool frees it when it meets it
            auto it = std::find_if(m_Owned.begin(), m_Owned.end(),
                                   [n](const std::unique_ptr<Node>& p) { return p.get() == n; });
            if (it != m_Owned.end()) m_Owned.erase(it);
        }
        m_PendingFree.clear();
    }
    // Waits until holes fill more than half the list: of 200 slots, 100 holes stay, while 101 are
    // squeezed out.
    if (m_Holes > 64 && m_Holes * 2 > m_Nodes.size()) {
        std::size_t w = 0;
        for (Node* n : m_Nodes) {
            if (!n) continue;
            n->m_SceneIndex = w;
            m_Nodes[w++] = n;
        }
        m_Nodes.resize(w);
        m_Holes = 0;
    }
}

}  // namespace hexpop
