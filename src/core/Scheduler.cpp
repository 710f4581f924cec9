/*
 * Keeps suspended coroutines in reusable slots and queues only slot and serial pairs, one queue
 * for each kind of wait. Waiting acquires a slot and returns a ticket; resuming and cancelling
 * both go through Take, which frees the slot if the serial still matches. A cancelled wait
 * therefore leaves its queue entry behind, to be skipped when reached. The frame loop has to call
 * BeginFrame before ResumeDue, because waits of one frame and conditions compare their starting
 * frame with the current one.
 */
#include "core/Scheduler.h"

#include <algorithm>

namespace hexpop {
namespace {

// The standard heap functions keep the greatest element in front, so ordering by "later" puts the
// earliest there. With equal due times, order 7 comes out before order 9.
bool Later(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }

// Serial in the high half, slot in the low half: slot 3 with serial 2 gives 0x200000003. Casting a
// ticket to uint32_t yields the slot.
uint64_t Ticket(uint32_t slot, uint32_t serial) { return (uint64_t{serial} << 32) | slot; }

// Room for the waits of a whole-field chain reaction (every popping object
// waits, and cancelled waits stay queued until due), so play does not grow
// the lists. Each list and its scratch swap every frame, so both of a pair
// need the room.
constexpr std::size_t kReservedWaits = 2048;

}  // namespace

Scheduler::Scheduler() {
    m_Slots.reserve(kReservedWaits);
    m_FreeSlots.reserve(kReservedWaits);
    m_Timed.reserve(kReservedWaits);
    for (std::vector<Ref>* list : {&m_Frame1, &m_FrameScratch, &m_End, &m_EndScratch, &m_Until, &m_UntilScratch})
        list->reserve(kReservedWaits);
}

uint64_t Scheduler::Acquire(std::coroutine_handle<> h, Kind kind) {
    uint32_t index;
    if (!m_FreeSlots.empty()) {
        index = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    Slot& s = m_Slots[index];
    s.handle = h;
    s.kind = kind;
    // Raised before use, so a slot's first serial is 1 and its ticket is not 0, the value
    // SequencePromise reads as "not waiting".
    ++s.serial;
    ++m_Pending;
    return Ticket(index, s.serial);
}

uint64_t Scheduler::WaitSeconds(std::coroutine_handle<> h, double seconds) {
    const uint64_t t = Acquire(h, Kind::Seconds);
    const uint32_t slot = static_cast<uint32_t>(t);
    m_Timed.push_back({m_Time + seconds, m_Order++, slot, m_Slots[slot].serial});
    std::push_heap(m_Timed.begin(), m_Timed.end(), [](auto& a, auto& b) { return Later(a, b); });
    return t;
}

uint64_t Scheduler::WaitNextFrame(std::coroutine_handle<> h) {
    const uint64_t t = Acquire(h, Kind::Frame);
    const uint32_t slot = static_cast<uint32_t>(t);
    m_Frame1.push_back({slot, m_Slots[slot].serial, m_Frame});
    return t;
}

uint64_t Scheduler::WaitEndOfFrame(std::coroutine_handle<> h) {
    const uint64_t t = Acquire(h, Kind::EndOfFrame);
    const uint32_t slot = static_cast<uint32_t>(t);
    m_End.push_back({slot, m_Slots[slot].serial, m_Frame});
    return t;
}

uint64_t Scheduler::WaitUntil(std::coroutine_handle<> h, Predicate pred, void* context) {
    const uint64_t t = Acquire(h, Kind::Until);
    const uint32_t slot = static_cast<uint32_t>(t);
    m_Slots[slot].pred = pred;
    m_Slots[slot].context = context;
    m_Until.push_back({slot, m_Slots[slot].serial, m_Frame});
    return t;
}

void Scheduler::Cancel(uint64_t ticket) {
    const uint32_t slot = static_cast<uint32_t>(ticket);
    const uint32_t serial = static_cast<uint32_t>(ticket >> 32);
    std::coroutine_handle<> unused;
    // A ticket whose wait has already ended fails the serial check, so cancelling it changes
    // nothing.
    Take(slot, serial, unused);
}

bool Scheduler::Take(uint32_t slot, uint32_t serial, std::coroutine_handle<>& out) {
    if (slot >= m_Slots.size()) return false;
    Slot& s = m_Slots[slot];
    if (s.kind == Kind::Free || s.serial != serial) return false;
    out = s.handle;
    // The serial survives the reset; otherwise a reused slot would repeat old serials and stale
    // queue entries would match it. The slot is free before its coroutine resumes, so the next
    // wait may take it at once.
    s = Slot{{}, nullptr, nullptr, s.serial, Kind::Free};
    m_FreeSlots.push_back(slot);
    --m_Pending;
    return true;
}

void Scheduler::Resume(std::coroutine_handle<> h) {
    m_ResumedFrame = m_Frame;
    h.resume();
}

void Scheduler::ResumeDue() {
    // Collect the due waits first, so a wait that begins while resuming
    // (even a wait of zero seconds) runs on a later frame.
    m_FrameScratch.clear();
    auto later = [](auto& a, auto& b) { return Later(a, b); };
    while (!m_Timed.empty() && m_Timed.front().due <= m_Time) {
        std::pop_heap(m_Timed.begin(), m_Timed.end(), later);
        const TimedEntry e = m_Timed.back();
        m_Timed.pop_back();
        m_FrameScratch.push_back({e.slot, e.serial, 0});
    }
    for (const Ref& r : m_FrameScratch) {
        std::coroutine_handle<> h;
        // A sequence resumed earlier in this loop may have stopped this one; Take then fails and
        // the dead handle is not touched.
        if (Take(r.slot, r.serial, h)) Resume(h);
    }
    ResumeList(m_Frame1, m_FrameScratch, true);
    ResumeConditions();
}

void Scheduler::ResumeEndOfFrame() { ResumeList(m_End, m_EndScratch, false); }

void Scheduler::ResumeList(std::vector<Ref>& list, std::vector<Ref>& scratch, bool onlyEarlierFrames) {
    scratch.clear();
    // Waits that begin while resuming are appended to the emptied list, not to the vector being
    // iterated. At the end of a frame this also puts them off to the next frame's end.
    std::swap(list, scratch);
    for (const Ref& r : scratch) {
        // A timed wait resumed in frame 10 may start a wait of one frame just before this pass.
        // Its entry holds frame 10, so it stays queued until frame 11.
        if (onlyEarlierFrames && r.frame >= m_Frame) {
            list.push_back(r);
            continue;
        }
        std::coroutine_handle<> h;
        if (Take(r.slot, r.serial, h)) Resume(h);
    }
}

void Scheduler::ResumeConditions() {
    m_UntilScratch.clear();
    std::swap(m_Until, m_UntilScratch);
    for (const Ref& r : m_UntilScratch) {
        const Slot& s = m_Slots[r.slot];
        // This check must come before the predicate call: the context of a WaitUntil lies in the
        // coroutine's frame, which is gone once the sequence is destroyed.
        if (s.kind != Kind::Until || s.serial != r.serial) continue;  // cancelled
        if (r.frame >= m_Frame || !s.pred(s.context)) {
            m_Until.push_back(r);
            continue;
        }
        std::coroutine_handle<> h;
        if (Take(r.slot, r.serial, h)) Resume(h);
    }
}

}  // namespace hexpop
