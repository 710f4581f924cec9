// The player's finger as the game sees it: the first touch (or the mouse)
// in screen pixels with its phase this frame, whether a user-interface
// control holds the selection, and the back key. The backend fills it
// before each frame; the game only reads it.
#pragma once

#include "platform/Vec.h"

namespace hexpop {

enum class TouchPhase { None, Began, Moved, Stationary, Ended, Canceled };

struct InputState {
    // Phase of the first touch this frame; None when no finger is down and
    // none was lifted this frame.
    TouchPhase phase = TouchPhase::None;
    Vec2 screenPosition;          // pixels, origin at the bottom left, y up
    bool uiHasSelection = false;  // a control took the touch
    bool backPressed = false;     // the device's back key (Esc)
    // Scrolling without the finger: mouse-wheel steps this frame (positive
    // away from the player), arrow and page keys (positive up; a page key
    // counts as kPageSteps) and the key that returns to the player's place.
    static constexpr int kPageSteps = 6;
    float wheel = 0;
    int scrollSteps = 0;
    bool homePressed = false;

    bool HasTouch() const { return phase != TouchPhase::None; }
    bool Released() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

}  // namespace hexpop
