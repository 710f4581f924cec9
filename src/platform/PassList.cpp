/*
 * Keeps the nodes sorted by scene index through binary searches, and counts real changes so that a
 * running walk knows when to find its place again.
 */
#include "platform/PassList.h"

#include <algorithm>

#include "platform/Node.h"

namespace hexpop {

namespace {
bool Before(const Node* a, std::size_t sceneIndex) { return a->SceneIndex() < sceneIndex; }
}  // namespace

void PassList::Add(Node& n) {
    auto it = std::lower_bound(m_Nodes.begin(), m_Nodes.end(), n.SceneIndex(), Before);
    // Adding a listed node again changes nothing, the edit count included.
    if (it != m_Nodes.end() && *it == &n) return;
    m_Nodes.insert(it, &n);
    ++m_Edits;
}

void PassList::Remove(Node& n) {
    auto it = std::lower_bound(m_Nodes.begin(), m_Nodes.end(), n.SceneIndex(), Before);
    if (it == m_Nodes.end() || *it != &n) return;
    m_Nodes.erase(it);
    ++m_Edits;
}

// Searches by index, so it works even when that node has left: with 2 and 9 listed, After(5) is
// position 1.
std::size_t PassList::After(std::size_t sceneIndex) const {
    const auto it = std::upper_bound(m_Nodes.begin(), m_Nodes.end(), sceneIndex,
                                     [](std::size_t i, const Node* n) { return i < n->SceneIndex(); });
    return static_cast<std::size_t>(it - m_Nodes.begin());
}

}  // namespace hexpop
