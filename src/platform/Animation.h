// Named animations without a skeleton runtime: the game names what plays,
// the renderer draws it procedurally from the state kept here.
//
// AnimationPlayer: animations by name on a few tracks, looping or once,
// with a queue per track and a skin by name.
// - SetAnimation replaces what plays on the track and empties its queue.
// - AddAnimation queues an animation: it begins `delay` seconds after the
//   entry before it has played its duration once (at once when that is
//   already over; a negative delay begins it that much before the end); on
//   an empty track, `delay` seconds from now.
// - A one-shot animation with nothing queued after it stays on its track,
//   held at its end, until it is replaced or cleared.
// - Durations are registered by name; unknown names last 1 s. The names
//   and durations live in a clip table (AnimationClips) that players may
//   share: objects of one kind share one table instead of a copy each, and
//   a duration set through one player holds for every player of its table.
// - The listener hears Start when an entry begins playing and Complete each
//   time an entry reaches the end of its duration (every cycle of a loop).
//   It may set, queue or clear animations; a track changed by the listener
//   continues on the next Advance.
// - Names are kept in a table that only grows with new names, so playing
//   known names allocates nothing.
//
// Animator: a small state machine driven by named triggers, as UI panels
// use ("Show", "Hide", a state "End"). A trigger stays set until a
// transition that needs it is taken (at most one transition per Advance),
// or until ResetTrigger. States may pass on to a next state once they have
// played their duration. A disabled animator does not advance.
//
// Both are plain members of the node that owns them; the node calls
// Advance from its Update. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/InplaceFunction.h"

namespace hexpop {

enum class AnimationEventType : uint8_t { Start, Complete };

struct AnimationEvent {
    AnimationEventType type;
    int track;
    std::string_view animation;
    bool loop;
};

// Clip names and how long each lasts; it only grows, so a name's index
// and its text stay valid for the table's life.
class AnimationClips {
public:
    static constexpr float kDefaultDuration = 1.0f;
    struct Length {
        std::string_view name;
        float seconds;
    };

    // The index of `name`, added with the default duration when new.
    int Index(std::string_view name);
    // The index of `name`, or -1.
    int Find(std::string_view name) const;
    const std::string& Name(int index) const { return m_Clips[static_cast<std::size_t>(index)]->name; }
    float Duration(int index) const { return m_Clips[static_cast<std::size_t>(index)]->duration; }
    // Negative durations become 0.
    void SetDuration(std::string_view name, float seconds);
    // True when the table holds exactly these names with these durations,
    // in this order (empty names skipped).
    bool Holds(std::span<const Length> lengths) const;

private:
    struct Clip {
        std::string name;
        float duration = kDefaultDuration;
    };
    std::vector<std::unique_ptr<Clip>> m_Clips;  // each apart, so names stay in place
};

class AnimationPlayer {
public:
    static constexpr int kTrackCount = 4;
    static constexpr int kQueueCapacity = 8;  // further queued entries are dropped
    static constexpr float kDefaultDuration = AnimationClips::kDefaultDuration;
    using Listener = InplaceFunction<void(const AnimationEvent&), 48>;

    // A player with a clip table of its own.
    AnimationPlayer();
    // A player sharing `clips` (not null).
    explicit AnimationPlayer(std::shared_ptr<AnimationClips> clips);

    void SetDuration(std::string_view name, float seconds);
    float Duration(std::string_view name) const;

    // Tracks outside 0..kTrackCount-1 are ignored.
    void SetAnimation(int track, std::string_view name, bool loop);
    void AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    void ClearTrack(int track);
    void ClearTracks();

    void SetSkin(std::string_view name) { m_Skin.assign(name); }
    const std::string& Skin() const { return m_Skin; }
    // Returns the skeleton to its set-up pose; counted for the renderer.
    void SetToSetupPose() { ++m_SetupPoseCount; }
    uint32_t SetupPoseCount() const { return m_SetupPoseCount; }

    void SetTimeScale(float scale) { m_TimeScale = scale; }
    float TimeScale() const { return m_TimeScale; }

    void SetListener(Listener listener) { m_Listener = std::move(listener); }

    void Advance(float dt);

    // "" when nothing plays on the track.
    std::string_view CurrentAnimation(int track) const;
    bool IsLooping(int track) const;
    // Seconds the current entry has played (growing past its duration).
    float TrackTime(int track) const;
    // The current one-shot entry has reached its end.
    bool IsComplete(int track) const;
    int QueueLength(int track) const;
    // Whether what plays can still change the look: an entry in its first
    // cycle (looks hold an animation's end once it has played through) or
    // one queued, on any track. `still` names an animation drawn the same
    // throughout, whose first cycle does not count.
    bool Changing(std::string_view still = {}) const;
    std::string_view QueuedAnimation(int track, int index) const;

private:
    // Fields ordered to pack: a player holds kTrackCount * (1 + kQueueCapacity).
    struct Entry {
        int clip = -1;
        float delay = 0;
        float time = 0;
        bool loop = false;
        bool completed = false;  // has reached the end of its first cycle
    };
    struct Track {
        Entry current;
        std::array<Entry, kQueueCapacity> queue{};
        int queueLength = 0;
        float idleTime = 0;  // time the queue head has waited on an empty track
        uint32_t version = 0;
    };

    float ClipDuration(int clip) const;
    bool ValidTrack(int track) const { return track >= 0 && track < kTrackCount; }
    // Null for an invalid track or one not made yet.
    const Track* FindTrack(int track) const;
    Track* FindTrack(int track);
    // A valid track, made when it is not yet.
    Track& MadeTrack(int track);
    void Emit(AnimationEventType type, int track, const Entry& e);
    void BeginHead(int track);
    bool AdvanceEntry(int track, float dt);
    void AdvanceTrack(int track, float dt);

    std::shared_ptr<AnimationClips> m_Clips;
    // Track 0 in place; the others, which few players use, made on first
    // use (an unmade track reads as an empty one).
    Track m_First{};
    std::unique_ptr<std::array<Track, kTrackCount - 1>> m_Others;
    std::string m_Skin;
    Listener m_Listener;
    float m_TimeScale = 1;
    uint32_t m_SetupPoseCount = 0;
};

class Animator {
public:
    static constexpr std::size_t kTriggerHistory = 16;

    // The first state named (here, in AddTransition or in Play) is the
    // default one and becomes current. With a
    // `next` state and a positive duration the state passes on to `next`
    // after playing `duration` seconds; a zero duration passes on at the
    // next Advance.
    void AddState(std::string_view name, float duration = 0, std::string_view next = {});
    // Taken when `trigger` is set while the current state is `from` (any
    // state when empty). Unknown states are added with no duration.
    void AddTransition(std::string_view trigger, std::string_view to, std::string_view from = {});

    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool Enabled() const { return m_Enabled; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // Names passed to SetTrigger, oldest first, the last kTriggerHistory.
    const std::vector<std::string>& LastTriggers() const { return m_History; }
    void ClearLastTriggers() { m_History.clear(); }

    // Jumps to a state from its start (adding it when unknown).
    void Play(std::string_view state);
    // Back to the default state from its start, triggers cleared.
    void Rebind();

    void Advance(float dt);

    bool HasState() const { return m_Current >= 0; }
    std::string_view CurrentState() const;
    bool IsInState(std::string_view name) const { return HasState() && CurrentState() == name; }
    float StateTime() const { return m_Time; }

private:
    struct State {
        std::string name;
        float duration = 0;
        int next = -1;
    };
    struct Transition {
        std::string trigger;
        int from = -1;  // -1: any state
        int to = -1;
    };

    int StateIndex(std::string_view name);
    int FindState(std::string_view name) const;
    void Enter(int state);

    // Each state apart, so names stay in place as states are added (a
    // deque's first block alone is 512 bytes; every UI control has one).
    std::vector<std::unique_ptr<State>> m_States;
    std::vector<Transition> m_Transitions;
    std::vector<std::string> m_Triggers;  // set and not yet used
    std::vector<std::string> m_History;
    int m_Current = -1;
    float m_Time = 0;
    bool m_Enabled = true;
};

}  // namespace hexpop
