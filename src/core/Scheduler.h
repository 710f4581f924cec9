// Resumes suspended timed sequences when their wait is over.
//
// A suspended sequence sits in one slot; a slot is cancelled in O(1) when
// its sequence dies (owner disabled), and a serial number keeps a recycled
// slot from being resumed by a stale queue entry. All queues keep their
// capacity, so once warmed up, waiting allocates nothing. Waits of seconds
// resume in order of due time, equal due times in the order they began.
// Main thread only.
#pragma once

#include <coroutine>
#include <cstdint>
#include <vector>

namespace hexpop {

class Scheduler {
public:
    using Predicate = bool (*)(void* context);

    Scheduler();

    // Game time in seconds; the frame loop advances it.
    double Time() const { return m_Time; }
    void SetTime(double t) { m_Time = t; }
    uint64_t FrameCount() const { return m_Frame; }

    // Each returns a ticket that Cancel accepts.
    uint64_t WaitSeconds(std::coroutine_handle<> h, double seconds);
    uint64_t WaitNextFrame(std::coroutine_handle<> h);
    uint64_t WaitEndOfFrame(std::coroutine_handle<> h);
    uint64_t WaitUntil(std::coroutine_handle<> h, Predicate pred, void* context);
    void Cancel(uint64_t ticket);

    // Frame phases, called by the frame loop. BeginFrame starts a new frame
    // number; ResumeDue resumes waits of seconds that are due, then waits of
    // one frame that began in an earlier frame, then conditions that hold.
    void BeginFrame() { ++m_Frame; }
    void ResumeDue();
    void ResumeEndOfFrame();

    std::size_t PendingCount() const { return m_Pending; }
    // Whether a wait ended in this frame: what its sequence went on to do
    // (start an animation that later frames play) is seen from the next.
    bool ResumedThisFrame() const { return m_ResumedFrame == m_Frame; }
    // Whether a wait of one frame or of the end of a frame is queued: then
    // only running frames can tell when it ends. Waits for a condition are
    // not counted: a condition changes only with what runs in frames.
    bool HasFrameWaits() const { return !m_Frame1.empty() || !m_End.empty(); }
    // The earliest due time of the waits of seconds (game time), or a
    // negative value when none is queued. It may be a cancelled wait's: a
    // caller that sleeps until then only wakes early.
    double NextDue() const { return m_Timed.empty() ? -1.0 : m_Timed.front().due; }

private:
    enum class Kind : uint8_t { Free, Seconds, Frame, EndOfFrame, Until };
    struct Slot {
        std::coroutine_handle<> handle;
        Predicate pred = nullptr;
        void* context = nullptr;
        uint32_t serial = 0;
        Kind kind = Kind::Free;
    };
    struct TimedEntry {
        double due;
        uint64_t order;
        uint32_t slot;
        uint32_t serial;
    };
    struct Ref {
        uint32_t slot;
        uint32_t serial;
        uint64_t frame;
    };

    uint64_t Acquire(std::coroutine_handle<> h, Kind kind);
    bool Take(uint32_t slot, uint32_t serial, std::coroutine_handle<>& out);
    void ResumeList(std::vector<Ref>& list, std::vector<Ref>& scratch, bool onlyEarlierFrames);
    void ResumeConditions();
    void Resume(std::coroutine_handle<> h);

    std::vector<Slot> m_Slots;
    std::vector<uint32_t> m_FreeSlots;
    std::vector<TimedEntry> m_Timed;  // min-heap on (due, order)
    std::vector<Ref> m_Frame1, m_FrameScratch;
    std::vector<Ref> m_End, m_EndScratch;
    std::vector<Ref> m_Until, m_UntilScratch;
    double m_Time = 0;
    uint64_t m_Frame = 0;
    uint64_t m_ResumedFrame = ~0ull;
    uint64_t m_Order = 0;
    std::size_t m_Pending = 0;
};

}  // namespace hexpop
