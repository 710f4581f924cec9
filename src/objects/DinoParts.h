// What every dino kind has besides its skeleton-drawn base, held by
// DinoObject: the skeleton node that draws it (a child scene object; the
// owner's animation player plays on it), the thunder-cloud warning mark (a
// child scene object, hidden by default) and the idle cycle `CoFun`.
//
// The idle cycle waits the kind's period, plays the fidget once with the
// idle loop queued after it, then replaces itself with a fresh cycle. There
// is no stop-by-name for timed sequences, so each cycle carries the number
// it was started under: stopping the cycle bumps the number and a stale
// cycle ends when it wakes. Sequences run on the owner (not on the
// skeleton, which DinoColor hides while appearing), so parking the owner
// in its pool ends them all.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/Sequence.h"
#include "platform/Animation.h"
#include "platform/Node.h"

namespace hexpop {

class BoardObject;

// Animation names and idle-cycle period of one dino kind.
struct DinoLook {
    std::string_view idle;       // looped between fidgets
    std::string_view fidget;     // played once per cycle
    std::string_view breakName;  // empty for a kind without a break animation
    float (*period)();           // seconds to the next fidget, asked each cycle
};

class DinoParts {
public:
    // Durations of the skeleton's animations, so a queued idle loop
    // follows the fidget when the fidget ends.
    static constexpr float kIdleSeconds = 1.0f;
    static constexpr float kFidgetSeconds = 1.2f;
    static constexpr float kBreakSeconds = 0.6f;

    // The skeleton and warning-mark children of `owner`, whose animation
    // player knows the look's animations (DinoObject makes it).
    DinoParts(BoardObject& owner, const DinoLook& look);
    DinoParts(const DinoParts&) = delete;
    DinoParts& operator=(const DinoParts&) = delete;

    // Start of a placement: stops the old cycle, hides the warning mark,
    // turns the skeleton back upright and empties the animation tracks, so
    // nothing of the last placement shows.
    void Reset();

    // Loops the idle animation on track 0 at the end of the current frame,
    // unless a break has been played by then.
    void PlayIdleAtEndOfFrame();
    // Stops every running idle cycle and starts a new one.
    void StartCoFun();
    void StopCoFun();
    // Plays a break on track 0; a pending idle start no longer replaces it.
    void PlayBreak(std::string_view name, bool loop);

    void ShowWarning() { m_WarningThunderCloud->SetActive(true); }
    void HideWarning() { m_WarningThunderCloud->SetActive(false); }
    bool WarningShown() const { return m_WarningThunderCloud->ActiveSelf(); }

    std::string_view IdleName() const { return m_Look.idle; }

    // What a renderer reads of the skeleton.
    bool SkeletonActive() const { return m_Skeleton->ActiveInHierarchy(); }
    float SkeletonRotation() const { return m_Skeleton->Rotation(); }

    // Children of the owner, freed with it.
    std::unique_ptr<Node> m_Skeleton;
    std::unique_ptr<Node> m_WarningThunderCloud;

private:
    Sequence CoFun(uint32_t generation);
    Sequence coIdleAtEndOfFrame(uint32_t look);

    BoardObject& m_Owner;
    DinoLook m_Look;
    uint32_t m_CoFunGeneration = 0;
    // Bumped by every break and reset; a pending idle start of an older
    // value is dropped.
    uint32_t m_LookGeneration = 0;
};

// The shared parts of a dino object (a DinoObject), null for any other
// object: lets the renderer draw every dino kind the same way.
const DinoParts* DinoPartsOf(const BoardObject& obj);
DinoParts* DinoPartsOf(BoardObject& obj);

// Periods of the idle cycle.
float DinoPeriodShort();   // 3 s
float DinoPeriodColor();   // 4 s
float DinoPeriodInCage();  // uniform in [6, 12] s

}  // namespace hexpop
