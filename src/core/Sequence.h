// Timed sequences: C++20 coroutines owned by a host (a scene node).
//
//   Sequence Board::coWaitScrollCamera(float delay) {
//       TrimRows();
//       co_await WaitForSeconds(delay);
//       ScrollCamera();
//   }
//   host.StartSequence(coWaitScrollCamera(0.3f));
//
// Starting a sequence runs it at once, inside the caller, up to its first
// wait; the rest runs on later frames when the host's scheduler resumes it.
// Stopping the host's sequences (the owner is disabled or returned to its
// pool) destroys them where they wait: nothing of them runs later. A
// sequence may co_await another Sequence; the inner one runs as part of the
// outer and dies with it. Frames come from FrameAllocator and waits live in
// the frame, so after warm-up neither starting nor waiting allocates.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "core/FrameAllocator.h"
#include "core/Scheduler.h"

namespace hexpop {

class SequenceHost;

class SequencePromise;
using SequenceHandle = std::coroutine_handle<SequencePromise>;

class [[nodiscard]] Sequence {
public:
    using promise_type = SequencePromise;

    Sequence() = default;
    explicit Sequence(SequenceHandle h) : m_Handle(h) {}
    Sequence(Sequence&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    SequenceHandle Release() { return std::exchange(m_Handle, {}); }

    // Awaiting a sequence runs it inside the awaiting one.
    struct Awaiter {
        SequenceHandle child;
        SequencePromise* parent = nullptr;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(SequenceHandle parent) noexcept;
        void await_resume() noexcept;
    };
    Awaiter operator co_await() && noexcept { return Awaiter{Release()}; }

private:
    SequenceHandle m_Handle;
};

class SequencePromise {
public:
    static void* operator new(std::size_t size) { return FrameAllocator::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { FrameAllocator::Deallocate(p, size); }

    ~SequencePromise();

    Sequence get_return_object() noexcept { return Sequence(SequenceHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(SequenceHandle h) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }

    Scheduler& GetScheduler() const { return *m_Scheduler; }

    // Called by every wait as it suspends. Returns false when the sequence
    // was stopped while it ran; it has then been destroyed and the wait must
    // not be registered.
    bool PrepareSuspend() noexcept;
    // Records the ticket of the wait this sequence is suspended in.
    void SetWait(uint64_t ticket) { m_WaitTicket = ticket; }
    void OnResumed() noexcept {
        m_WaitTicket = 0;
        m_Top->m_Running = true;
    }

private:
    friend class SequenceHost;
    friend class Sequence;

    Scheduler* m_Scheduler = nullptr;
    SequenceHost* m_Host = nullptr;     // set on top-level sequences only
    SequencePromise* m_Prev = nullptr;  // host's list of top-level sequences
    SequencePromise* m_Next = nullptr;
    SequencePromise* m_Top = this;           // outermost sequence of this chain
    SequenceHandle m_Child;                  // inner sequence being awaited
    std::coroutine_handle<> m_Continuation;  // outer sequence awaiting this one
    uint64_t m_WaitTicket = 0;
    bool m_Running = false;    // on top-level sequences: executing right now
    bool m_Cancelled = false;  // on top-level sequences: stopped while running
};

// Owner of timed sequences. A scene node derives from it.
class SequenceHost {
public:
    explicit SequenceHost(Scheduler* scheduler = nullptr) : m_Scheduler(scheduler) {}
    SequenceHost(const SequenceHost&) = delete;
    SequenceHost& operator=(const SequenceHost&) = delete;
    virtual ~SequenceHost() { StopAllSequences(); }

    // Runs the sequence now up to its first wait; the host keeps it until it
    // finishes or is stopped. A host without a scheduler, or one that does
    // not accept sequences now, drops the sequence without running it.
    // Stopping a sequence from inside itself (an object that returns itself
    // to its pool) lets it run on to its next wait, where it ends.
    void StartSequence(Sequence seq);
    void StopAllSequences();
    std::size_t RunningSequenceCount() const { return m_Count; }

    Scheduler* GetSequenceScheduler() const { return m_Scheduler; }
    void SetSequenceScheduler(Scheduler* s) { m_Scheduler = s; }

protected:
    // A host that refuses (an inactive node) drops sequences started on it.
    virtual bool AcceptsSequences() const { return true; }

private:
    friend class SequencePromise;
    void Unlink(SequencePromise& p);

    Scheduler* m_Scheduler;
    SequencePromise* m_Head = nullptr;
    std::size_t m_Count = 0;
};

namespace detail {
struct WaitBase {
    SequencePromise* promise = nullptr;
    void await_resume() noexcept { promise->OnResumed(); }
};
}  // namespace detail

// Waits `seconds` of game time (scaled; stops while the time scale is 0).
struct WaitForSeconds : detail::WaitBase {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(SequenceHandle h) noexcept {
        promise = &h.promise();
        if (!promise->PrepareSuspend()) return;
        promise->SetWait(promise->GetScheduler().WaitSeconds(h, seconds));
    }
};

// Waits until the next frame's sequence phase.
struct WaitForFrame : detail::WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_suspend(SequenceHandle h) noexcept {
        promise = &h.promise();
        if (!promise->PrepareSuspend()) return;
        promise->SetWait(promise->GetScheduler().WaitNextFrame(h));
    }
};

// Waits until the end of the current frame, after drawing.
struct WaitForEndOfFrame : detail::WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_suspend(SequenceHandle h) noexcept {
        promise = &h.promise();
        if (!promise->PrepareSuspend()) return;
        promise->SetWait(promise->GetScheduler().WaitEndOfFrame(h));
    }
};

// Waits until `condition()` holds, checked once a frame from the next frame
// on. Returns at once when it already holds.
template <class F>
struct WaitUntil : detail::WaitBase {
    F condition;
    explicit WaitUntil(F f) : condition(std::move(f)) {}
    bool await_ready() noexcept { return condition(); }
    void await_suspend(SequenceHandle h) noexcept {
        promise = &h.promise();
        if (!promise->PrepareSuspend()) return;
        auto check = [](void* self) { return static_cast<WaitUntil*>(self)->condition(); };
        promise->SetWait(promise->GetScheduler().WaitUntil(h, check, this));
    }
    void await_resume() noexcept {
        if (promise) promise->OnResumed();
    }
};

}  // namespace hexpop
