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

void Scene::Destroy(Node& node) {
    if (node.m_Destroyed) return;
    node.SetActive(false);
    node.m_Destroyed = true;
    for (Node* c : std::vector<Node*>(node.m_Children)) Destroy(*c);
    node.Detach();
    m_PendingFree.push_back(&node);
}

void Scene::Register(Node& n) {
    n.m_SceneIndex = m_Nodes.size();
    m_Nodes.push_back(&n);
    m_Active.push_back(n.m_ActiveInHierarchy ? 1 : 0);
}

void Scene::SetActiveFlag(Node& n, bool active) {
    if (n.m_SceneIndex < m_Nodes.size() && m_Nodes[n.m_SceneIndex] == &n) m_Active[n.m_SceneIndex] = active ? 1 : 0;
    if (n.m_PhysicsCount > 0) m_Physics.OnNodeActivity(n, active);
}

void Scene::Unregister(Node& n) {
    if (n.m_SceneIndex < m_Nodes.size() && m_Nodes[n.m_SceneIndex] == &n) {
        m_Nodes[n.m_SceneIndex] = nullptr;
        m_Active[n.m_SceneIndex] = 0;
        ++m_Holes;
    }
}

template <class F>
void Scene::ForEachActive(F&& f) {
    // Nodes made during the pass wait for the next frame.
    const std::size_t count = m_Nodes.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!m_Active[i]) continue;
        Node* n = m_Nodes[i];
        if (n && n->m_ActiveInHierarchy) f(*n);
    }
}

void Scene::UpdateNodes(float dt) {
    ForEachActive([dt](Node& n) { n.Update(dt); });
}

void Scene::FixedUpdateNodes(float dt) {
    ForEachActive([dt](Node& n) { n.FixedUpdate(dt); });
}

void Scene::LateUpdateNodes(float dt) {
    ForEachActive([dt](Node& n) { n.LateUpdate(dt); });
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
    if (m_Holes > 64 && m_Holes * 2 > m_Nodes.size()) {
        std::size_t w = 0;
        for (Node* n : m_Nodes) {
            if (!n) continue;
            n->m_SceneIndex = w;
            m_Active[w] = n->m_ActiveInHierarchy ? 1 : 0;
            m_Nodes[w++] = n;
        }
        m_Nodes.resize(w);
        m_Active.resize(w);
        m_Holes = 0;
    }
}

}  // namespace hexpop
