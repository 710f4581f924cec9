// The nodes one frame pass calls: active nodes whose class overrides that
// pass, kept in scene order (creation order) so the pass runs in the same
// stable order as a walk over every node would.
//
// The scene adds a node when it becomes active and removes it when it stops
// being active, is destroyed, or shows that it does not override the pass.
// The list may change while a pass walks it: the walk goes on after the
// scene index of the node it just called, so a node enabled behind the walk
// is met in the same pass and a node disabled ahead of it is not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Node.h"

namespace hexpop {

class PassList {
public:
    void Add(Node& n);
    void Remove(Node& n);
    std::size_t Size() const { return m_Nodes.size(); }

    // Calls f(node) for every listed node whose scene index is below `end`
    // (nodes registered during the pass wait for the next one).
    template <class F>
    void Walk(std::size_t end, F&& f);

private:
    std::size_t After(std::size_t sceneIndex) const;

    std::vector<Node*> m_Nodes;  // ascending scene index
    uint32_t m_Edits = 0;        // bumped on every change
};

template <class F>
void PassList::Walk(std::size_t end, F&& f) {
    std::size_t i = 0;
    while (i < m_Nodes.size() && m_Nodes[i]->SceneIndex() < end) {
        Node& n = *m_Nodes[i];
        const std::size_t at = n.SceneIndex();
        const uint32_t edits = m_Edits;
        f(n);
        i = m_Edits == edits ? i + 1 : After(at);
    }
}

}  // namespace hexpop
