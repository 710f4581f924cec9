// First-in first-out queue of actions handed to the main thread.
//
// Any thread may Enqueue; the main thread calls Drain once per frame, which
// runs, in order, every action queued before the drain began. Actions that
// are queued while a drain runs (also by the actions themselves) wait for
// the next drain. The lock is held only to append or to take the whole
// queue, never while an action runs. This is the game's only lock.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "core/Sequence.h"

namespace hexpop {

class MainThreadDispatcher {
public:
    using Action = std::function<void()>;
    using Routine = std::function<Sequence()>;

    // Any thread. An empty action is ignored.
    void Enqueue(Action action);
    // Any thread. At the drain the routine is made and started as a timed
    // sequence of the host (main thread); without a host it is dropped.
    // The routine returns the sequence of a coroutine function, not of a
    // capturing coroutine lambda, whose captures die with the routine.
    void EnqueueRoutine(Routine routine);
    // Main thread: the owner of the routines' sequences (the scene's
    // dispatcher node).
    void SetSequenceHost(SequenceHost* host) { m_Host = host; }

    // Main thread. Returns the number of actions run. A drain called from
    // inside an action does nothing. If an action throws, the actions after
    // it go back to the front of the queue and the exception propagates.
    std::size_t Drain();

    // Any thread; a snapshot that may be stale at once.
    std::size_t PendingCount() const;

private:
    mutable std::mutex m_Mutex;
    std::vector<Action> m_Queue;
    std::vector<Action> m_Running;
    bool m_Draining = false;
    SequenceHost* m_Host = nullptr;
};

}  // namespace hexpop
