/*
 * Passes actions between threads through two vectors: producers append to m_Queue under the lock,
 * and Drain swaps it with the empty m_Running, then runs that one unlocked, so an action may
 * itself call Enqueue.
 */
#include "core/MainThreadDispatcher.h"

#include <iterator>
#include <utility>

namespace hexpop {

void MainThreadDispatcher::Enqueue(Action action) {
    if (!action) return;
    std::lock_guard lock(m_Mutex);
    m_Queue.push_back(std::move(action));
}

void MainThreadDispatcher::EnqueueRoutine(Routine routine) {
    if (!routine) return;
    Enqueue([this, routine = std::move(routine)] {
        if (m_Host) m_Host->StartSequence(routine());
    });
}

std::size_t MainThreadDispatcher::Drain() {
    // A nested drain would swap m_Running away beneath the loop that is iterating it.
    if (m_Draining) return 0;
    {
        std::lock_guard lock(m_Mutex);
        if (m_Queue.empty()) return 0;
        // Both vectors keep their capacity, so a steady drain allocates nothing.
        m_Queue.swap(m_Running);
    }
    m_Draining = true;
    std::size_t i = 0;
    try {
        for (; i < m_Running.size(); ++i) m_Running[i]();
    } catch (...) {
        {
            std::lock_guard lock(m_Mutex);
            // The action that threw is not retried: with five actions and i = 2, those at 3 and 4
            // go ahead of anything queued meanwhile.
            m_Queue.insert(m_Queue.begin(),
                           std::make_move_iterator(m_Running.begin() + static_cast<std::ptrdiff_t>(i) + 1),
                           std::make_move_iterator(m_Running.end()));
        }
        m_Running.clear();
        m_Draining = false;
        throw;
    }
    m_Running.clear();
    m_Draining = false;
    return i;
}

std::size_t MainThreadDispatcher::PendingCount() const {
    std::lock_guard lock(m_Mutex);
    return m_Queue.size();
}

}  // namespace hexpop
