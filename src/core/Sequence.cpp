/*
 * Manages the lifetime of coroutine frames, from start through nested awaits to completion or
 * stop. A host links top-level sequences in a list, while an awaited one hangs from its parent by
 * m_Child and shares the parent's scheduler and m_Top. The running and cancelled flags are kept on
 * the top sequence, since a stop ends the whole chain.
 */
#include "core/Sequence.h"

namespace hexpop {

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (m_Handle) m_Handle.destroy();
        m_Handle = std::exchange(o.m_Handle, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (m_Handle) m_Handle.destroy();
}

std::coroutine_handle<> Sequence::Awaiter::await_suspend(SequenceHandle parentHandle) noexcept {
    parent = &parentHandle.promise();
    SequencePromise& c = child.promise();
    c.m_Scheduler = parent->m_Scheduler;
    c.m_Top = parent->m_Top;
    c.m_Continuation = parentHandle;
    parent->m_Child = child;
    // Returning the child's handle starts it directly; the parent resumes through m_Continuation
    // when the child reaches its final point.
    return child;
}

void Sequence::Awaiter::await_resume() noexcept {
    // The inner sequence has finished and rests at its final point; the
    // outer one owns its frame.
    if (!child) return;
    // Cleared before the destroy, so the parent's destructor cannot free the child a second time.
    parent->m_Child = {};
    child.destroy();
    child = {};
}

SequencePromise::~SequencePromise() {
    // Without this the scheduler would later resume a destroyed frame. Destroying the child next
    // cancels the inner wait in the same way.
    if (m_WaitTicket && m_Scheduler) m_Scheduler->Cancel(m_WaitTicket);
    if (m_Child) m_Child.destroy();
    if (m_Host) m_Host->Unlink(*this);
}

bool SequencePromise::PrepareSuspend() noexcept {
    SequencePromise* top = m_Top;
    top->m_Running = false;
    if (!top->m_Cancelled) return true;
    // Frees the whole chain, including the frame that is now suspending, so the caller must return
    // without touching its awaiter.
    SequenceHandle::from_promise(*top).destroy();
    return false;
}

std::coroutine_handle<> SequencePromise::FinalAwaiter::await_suspend(SequenceHandle h) noexcept {
    SequencePromise& p = h.promise();
    if (p.m_Continuation) return p.m_Continuation;
    // A finished top-level sequence frees itself; destroying a coroutine
    // suspended at its final point is allowed here.
    h.destroy();
    return std::noop_coroutine();
}

void SequenceHost::StartSequence(Sequence seq) {
    SequenceHandle h = seq.Release();
    if (!h) return;
    if (!m_Scheduler || !AcceptsSequences()) {
        h.destroy();
        return;
    }
    SequencePromise& p = h.promise();
    p.m_Scheduler = m_Scheduler;
    p.m_Host = this;
    p.m_Next = m_Head;
    if (m_Head) m_Head->m_Prev = &p;
    m_Head = &p;
    ++m_Count;
    // Linked and marked running before the first resume, because the body may already stop its
    // host. After the resume the frame may be gone.
    p.m_Running = true;
    h.resume();
}

void SequenceHost::StopAllSequences() {
    SequencePromise* p = m_Head;
    while (p) {
        SequencePromise* next = p->m_Next;
        if (p->m_Running) {
            // Stopped from inside itself: it ends at its next wait.
            Unlink(*p);
            p->m_Cancelled = true;
        } else {
            SequenceHandle::from_promise(*p).destroy();  // unlinks itself
        }
        p = next;
    }
}

void SequenceHost::Unlink(SequencePromise& p) {
    if (p.m_Prev) p.m_Prev->m_Next = p.m_Next;
    else m_Head = p.m_Next;
    if (p.m_Next) p.m_Next->m_Prev = p.m_Prev;
    p.m_Prev = p.m_Next = nullptr;
    p.m_Host = nullptr;
    --m_Count;
}

}  // namespace hexpop
