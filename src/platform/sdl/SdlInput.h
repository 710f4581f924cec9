// Turns SDL's events into the game's InputState: the left mouse button or
// the first finger becomes the touch, with one phase per frame (Began,
// Moved, Stationary, Ended), in output pixels with the origin at the
// bottom left; Esc is the back key; closing the window asks to quit.
//
// Per frame: BeginFrame, then Handle for every event of the frame, then
// read State. A press and release within one frame still gives a Began
// frame followed by an Ended frame.
#pragma once

#include <SDL.h>

#include "platform/Input.h"

namespace hexpop {

class SdlInput {
public:
    // Carries the touch over from the last frame: a held touch becomes
    // Stationary until it moves, a lifted one None; clears the back key.
    void BeginFrame();
    // Feeds one event. Mouse positions come in the window's points and are
    // scaled to its output pixels (more than points on high-DPI screens).
    void Handle(const SDL_Event& event, SDL_Point windowPoints, SDL_Point outputPixels);

    const InputState& State() const { return m_State; }
    bool QuitRequested() const { return m_Quit; }
    // Something the player did arrived this frame (press, move while
    // pressed, release, key): the frame is drawn even if nothing moved.
    bool ReceivedInput() const { return m_Received; }
    // The window was resized or uncovered, or the renderer lost its
    // targets, this frame.
    bool WindowChanged() const { return m_WindowChanged; }
    // The colour-blind switch key (C) was pressed this frame.
    bool ColourBlindToggled() const { return m_ColourBlindToggled; }

private:
    void Press(Vec2 pixels);
    void Move(Vec2 pixels);
    void Release(Vec2 pixels);
    // Arrow and page keys scroll the map; Home returns to the player's level.
    void ScrollKey(SDL_Keycode key);
    static Vec2 MouseToPixels(int x, int y, SDL_Point windowPoints, SDL_Point outputPixels);
    static Vec2 FingerToPixels(float x, float y, SDL_Point outputPixels);

    InputState m_State;
    bool m_Down = false;
    bool m_ReleasePending = false;  // lifted in the frame it went down
    bool m_Quit = false;
    bool m_Received = false;
    bool m_WindowChanged = false;
    bool m_ColourBlindToggled = false;
    bool m_FingerActive = false;
    SDL_FingerID m_Finger = 0;
};

}  // namespace hexpop
