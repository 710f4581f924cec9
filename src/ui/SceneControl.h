// What the UI shell's controls ask of the scene controller that owns the
// level flow (the play scene implements it): the touch blocker of the timed
// transitions, the pause rule, the leave-level choice m_HomeType (0 = go
// home, 1 = restart), starting, retrying and leaving a level, the lives and
// their refill, and the no-internet banner. The shell never reaches the
// flow any other way. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"

namespace hexpop {

class SceneControl {
public:
    virtual ~SceneControl() = default;

    // The full-screen touch blocker is up: no control reacts to a touch.
    virtual bool IsTouchBlocked() const = 0;
    // No result is pending and the board has finished its opening scroll.
    virtual bool CanPause() const = 0;

    // Starts the offered level with these pre-game boosters.
    virtual void PlayLevel(const std::vector<BOOSTER_TYPE>& preboosters) = 0;
    virtual void OnRetry() = 0;
    virtual void OnHome() = 0;

    virtual int32_t GetCurrentLife() const = 0;
    // The refill countdown as the menu bar shows it, or "FULL".
    virtual std::string GetTimeToNextAddLife() const = 0;
    // Fills the lives when they are below the maximum.
    virtual void AddFullLife() = 0;

    // The two-second no-internet banner.
    virtual void ShowNoInternet() = 0;
    // Opens a separate scene by name (the level editor).
    virtual void LoadScene(std::string_view name) = 0;

    int32_t m_HomeType = 0;
};

}  // namespace hexpop
