/*
 * Keeps time for named animations and for a state machine, without drawing. An AnimationPlayer
 * takes clip lengths from a table it may share; each track has a current entry and a queue, and
 * Advance moves them, reports Start and Complete and brings in queued entries when due. A listener
 * may change a track during an event, so SetAnimation, AddAnimation and ClearTrack raise its
 * version, and the advancing code stops when the version has moved. Animator works separately: one
 * trigger transition at most per Advance, then timed links from state to state.
 */
#include "platform/Animation.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hexpop {
namespace {

// Absorbs the rounding of frame steps that add up to a duration.
constexpr float kTimeTolerance = 1e-5f;

}  // namespace

int AnimationClips::Find(std::string_view name) const {
    for (std::size_t i = 0; i < m_Clips.size(); ++i)
        if (m_Clips[i]->name == name) return static_cast<int>(i);
    return -1;
}

int AnimationClips::Index(std::string_view name) {
    const int i = Find(name);
    if (i >= 0) return i;
    // An unknown name joins the table with the default length, for every player sharing it. Each
    // clip has its own allocation, so growth of the vector does not move the others.
    m_Clips.push_back(std::make_unique<Clip>(Clip{std::string(name), kDefaultDuration}));
    return static_cast<int>(m_Clips.size() - 1);
}

void AnimationClips::SetDuration(std::string_view name, float seconds) {
    // A negative or NaN length becomes 0.
    m_Clips[static_cast<std::size_t>(Index(name))]->duration = seconds > 0 ? seconds : 0;
}

// True only for the same clips in the same order with equal lengths and none left over. Lengths
// below 0 compare as 0, as SetDuration stores them.
bool AnimationClips::Holds(std::span<const Length> lengths) const {
    std::size_t next = 0;
    for (const Length& l : lengths) {
        if (l.name.empty()) continue;
        if (next >= m_Clips.size() || m_Clips[next]->name != l.name ||
            m_Clips[next]->duration != std::max(l.seconds, 0.0f))
            return false;
        ++next;
    }
    return next == m_Clips.size();
}

AnimationPlayer::AnimationPlayer() : m_Clips(std::make_shared<AnimationClips>()) {}

AnimationPlayer::AnimationPlayer(std::shared_ptr<AnimationClips> clips) : m_Clips(std::move(clips)) {}

const AnimationPlayer::Track* AnimationPlayer::FindTrack(int track) const {
    if (track == 0) return &m_First;
    // The other tracks start at slot 0, so track 2 is slot 1. Until one of them has been used the
    // array does not exist and the answer is null.
    return ValidTrack(track) && m_Others ? &(*m_Others)[static_cast<std::size_t>(track - 1)] : nullptr;
}

AnimationPlayer::Track* AnimationPlayer::FindTrack(int track) {
    return const_cast<Track*>(std::as_const(*this).FindTrack(track));
}

// Callers check ValidTrack first: an invalid number would make FindTrack return null here.
AnimationPlayer::Track& AnimationPlayer::MadeTrack(int track) {
    if (track != 0 && !m_Others) m_Others = std::make_unique<std::array<Track, kTrackCount - 1>>();
    return *FindTrack(track);
}

float AnimationPlayer::ClipDuration(int clip) const { return clip >= 0 ? m_Clips->Duration(clip) : 0; }

void AnimationPlayer::SetDuration(std::string_view name, float seconds) { m_Clips->SetDuration(name, seconds); }

float AnimationPlayer::Duration(std::string_view name) const {
    const int i = m_Clips->Find(name);
    // An unknown name gets the default length without being added, unlike in Index.
    return i >= 0 ? m_Clips->Duration(i) : kDefaultDuration;
}

void AnimationPlayer::Emit(AnimationEventType type, int track, const Entry& e) {
    if (!m_Listener) return;
    // A copy: the listener may replace itself.
    const Listener listener = m_Listener;
    listener(AnimationEvent{type, track, m_Clips->Name(e.clip), e.loop});
}

void AnimationPlayer::SetAnimation(int track, std::string_view name, bool loop) {
    if (!ValidTrack(track)) return;
    const int clip = m_Clips->Index(name);
    Track& tr = MadeTrack(track);
    // Raised before Start is sent, so an advance in progress sees that its entry was replaced.
    ++tr.version;
    tr.queueLength = 0;
    tr.idleTime = 0;
    tr.current = Entry{clip, 0, 0, loop, false};
    Emit(AnimationEventType::Start, track, tr.current);
}

void AnimationPlayer::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (!ValidTrack(track)) return;
    Track& tr = MadeTrack(track);
    // A full queue drops the new entry, before its name could be added to the table.
    if (tr.queueLength == kQueueCapacity) return;
    const int clip = m_Clips->Index(name);
    ++tr.version;
    const bool empty = tr.current.clip < 0 && tr.queueLength == 0;
    // Written as a negation so that a NaN delay also starts at once.
    if (empty && !(delay > 0)) {
        tr.current = Entry{clip, 0, 0, loop, false};
        Emit(AnimationEventType::Start, track, tr.current);
        return;
    }
    if (empty) tr.idleTime = 0;
    // An infinite delay would block the queue for good, so it is stored as 0. A finite negative
    // one is kept and starts the entry before the current one ends.
    const float wait = std::isfinite(delay) ? delay : 0;
    tr.queue[static_cast<std::size_t>(tr.queueLength++)] = Entry{clip, wait, 0, loop, false};
}

void AnimationPlayer::ClearTrack(int track) {
    Track* found = FindTrack(track);
    if (!found) return;
    Track& tr = *found;
    ++tr.version;
    tr.current = Entry{};
    tr.queueLength = 0;
    tr.idleTime = 0;
}

void AnimationPlayer::ClearTracks() {
    for (int t = 0; t < kTrackCount; ++t) ClearTrack(t);
}

// Needs a non-empty queue. Leaves the version alone, so callers can tell a change made by the
// Start listener from this ordinary step.
void AnimationPlayer::BeginHead(int track) {
    Track& tr = *FindTrack(track);
    Entry e = tr.queue[0];
    std::move(tr.queue.begin() + 1, tr.queue.begin() + tr.queueLength, tr.queue.begin());
    --tr.queueLength;
    e.time = 0;
    e.delay = 0;
    e.completed = false;
    tr.current = e;
    Emit(AnimationEventType::Start, track, tr.current);
}

// Moves the current entry by dt and returns false when the Complete listener changed the track, in
// which case the caller must not go on with its old values.
bool AnimationPlayer::AdvanceEntry(int track, float dt) {
    Track& tr = *FindTrack(track);
    const uint32_t version = tr.version;
    Entry& c = tr.current;
    const float d = ClipDuration(c.clip);
    const float before = c.time;
    c.time += dt;
    bool complete = false;
    // The first end is reported once, for looping entries too; a clip of length 0 completes on its
    // first step.
    if (!c.completed && c.time + kTimeTolerance >= d) {
        c.completed = true;
        complete = true;
    } else if (c.loop && d > 0) {
        // Later loop ends show as a rise in whole lengths played: with length 0.5, going from 0.9
        // to 1.1 takes the count from 1 to 2. A step across several ends reports one.
        complete = std::floor((c.time + kTimeTolerance) / d) > std::floor((before + kTimeTolerance) / d);
    }
    if (complete) Emit(AnimationEventType::Complete, track, c);
    return tr.version == version;
}

void AnimationPlayer::AdvanceTrack(int track, float dt) {
    Track& tr = *FindTrack(track);
    const uint32_t version = tr.version;
    // Each pass that continues uses up one queued entry, so a full queue fits within this bound.
    for (int step = 0; step <= kQueueCapacity + 1; ++step) {
        if (tr.current.clip < 0) {
            if (tr.queueLength == 0) return;
            tr.idleTime += dt;
            if (tr.idleTime + kTimeTolerance < tr.queue[0].delay) return;
            // Time beyond the delay goes to the new entry: waiting 0.3 s for a delay of 0.25
            // starts it and leaves 0.05.
            dt = std::max(0.0f, tr.idleTime - tr.queue[0].delay);
            tr.idleTime = 0;
            BeginHead(track);
            if (tr.version != version) return;
            continue;
        }
        if (tr.queueLength > 0) {
            // Counted from the start of the current entry's first pass, so a looping entry already
            // beyond that point gives way on the next step, not at the end of its loop.
            const float startAt = ClipDuration(tr.current.clip) + tr.queue[0].delay;
            const float until = std::max(0.0f, startAt - tr.current.time);
            if (dt + kTimeTolerance >= until) {
                // Plays the current entry only up to the switch. At time 0.4 of a 0.5 s clip, a
                // step of 0.3 spends 0.1 here, completing it, and leaves 0.2 for the next entry.
                if (!AdvanceEntry(track, std::min(until, dt))) return;
                dt = std::max(0.0f, dt - until);
                BeginHead(track);
                if (tr.version != version) return;
                continue;
            }
        }
        AdvanceEntry(track, dt);
        return;
    }
}

void AnimationPlayer::Advance(float dt) {
    const float scaled = dt * m_TimeScale;
    // Also stops on a NaN step, and on a time scale of 0, which freezes all tracks.
    if (!(scaled > 0)) return;
    for (int t = 0; t < kTrackCount; ++t)
        if (FindTrack(t)) AdvanceTrack(t, scaled);
}

bool AnimationPlayer::Changing(std::string_view still) const {
    for (int t = 0; t < kTrackCount; ++t) {
        const Track* found = FindTrack(t);
        if (!found) continue;
        const Track& tr = *found;
        if (tr.queueLength > 0) return true;
        const Entry& c = tr.current;
        // A looping entry counts as changing only during its first pass, since completed stays set
        // afterwards.
        if (c.clip >= 0 && !c.completed && m_Clips->Name(c.clip) != still) return true;
    }
    return false;
}

std::string_view AnimationPlayer::CurrentAnimation(int track) const {
    const Track* tr = FindTrack(track);
    if (!tr) return {};
    const int clip = tr->current.clip;
    return clip >= 0 ? std::string_view(m_Clips->Name(clip)) : std::string_view();
}

bool AnimationPlayer::IsLooping(int track) const {
    const Track* tr = FindTrack(track);
    return tr && tr->current.loop;
}

float AnimationPlayer::TrackTime(int track) const {
    const Track* tr = FindTrack(track);
    return tr ? tr->current.time : 0;
}

bool AnimationPlayer::IsComplete(int track) const {
    const Track* tr = FindTrack(track);
    if (!tr) return false;
    const Entry& c = tr->current;
    // Looping entries set completed after their first pass, so the loop flag must be tested too.
    return c.clip >= 0 && !c.loop && c.completed;
}

int AnimationPlayer::QueueLength(int track) const {
    const Track* tr = FindTrack(track);
    return tr ? tr->queueLength : 0;
}

std::string_view AnimationPlayer::QueuedAnimation(int track, int index) const {
    const Track* tr = FindTrack(track);
    if (!tr || index < 0 || index >= tr->queueLength) return {};
    return m_Clips->Name(tr->queue[static_cast<std::size_t>(index)].clip);
}

int Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i]->name == name) return static_cast<int>(i);
    return -1;
}

int Animator::StateIndex(std::string_view name) {
    const int i = FindState(name);
    if (i >= 0) return i;
    m_States.push_back(std::make_unique<State>(State{std::string(name), 0, -1}));
    // The first state ever added becomes the current one, at index 0, which is also where Rebind
    // returns.
    if (m_Current < 0) Enter(0);
    return static_cast<int>(m_States.size() - 1);
}

void Animator::Enter(int state) {
    m_Current = state;
    m_Time = 0;
}

void Animator::AddState(std::string_view name, float duration, std::string_view next) {
    // Looked up before `next`, so in an empty animator `name` becomes the starting state. A known
    // name has its duration and link overwritten.
    const int i = StateIndex(name);
    const int n = next.empty() ? -1 : StateIndex(next);
    State& s = *m_States[static_cast<std::size_t>(i)];
    s.duration = duration > 0 ? duration : 0;
    s.next = n;
}

void Animator::AddTransition(std::string_view trigger, std::string_view to, std::string_view from) {
    // An empty `from` is stored as -1, which matches any current state.
    const int f = from.empty() ? -1 : StateIndex(from);
    const int t = StateIndex(to);
    m_Transitions.push_back(Transition{std::string(trigger), f, t});
}

void Animator::SetTrigger(std::string_view name) {
    // A trigger set twice is held once, but the history records both calls and drops its oldest
    // entry when full.
    if (!IsTriggerSet(name)) m_Triggers.emplace_back(name);
    if (m_History.size() == kTriggerHistory) m_History.erase(m_History.begin());
    m_History.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase_if(m_Triggers, [name](const std::string& t) { return t == name; });
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(m_Triggers.begin(), m_Triggers.end(), name) != m_Triggers.end();
}

void Animator::Play(std::string_view state) { Enter(StateIndex(state)); }

void Animator::Rebind() {
    m_Triggers.clear();
    if (!m_States.empty()) Enter(0);
}

void Animator::Advance(float dt) {
    if (!m_Enabled || m_Current < 0) return;
    // Tried in the order they were added, and the first match wins. A trigger that no transition
    // can use yet stays set for a later Advance.
    for (const Transition& t : m_Transitions) {
        if (t.from >= 0 && t.from != m_Current) continue;
        if (!IsTriggerSet(t.trigger)) continue;
        ResetTrigger(t.trigger);
        Enter(t.to);
        break;
    }
    // Counts towards the state just entered, if a transition was taken.
    if (dt > 0) m_Time += dt;
    // The limit ends the walk when states of length 0 link in a ring.
    for (std::size_t guard = 0; guard <= m_States.size(); ++guard) {
        const State& s = *m_States[static_cast<std::size_t>(m_Current)];
        if (s.next < 0 || m_Time + kTimeTolerance < s.duration) break;
        // The overshoot carries over: a 0.5 s state at time 0.6 starts the next one at 0.1.
        m_Time = std::max(0.0f, m_Time - s.duration);
        m_Current = s.next;
    }
}

std::string_view Animator::CurrentState() const {
    return m_Current >= 0 ? std::string_view(m_States[static_cast<std::size_t>(m_Current)]->name) : std::string_view();
}

}  // namespace hexpop
