/*
 * Folds mouse, finger and key events into one touch state plus per-frame flags. Handle sorts the
 * events and passes both pointer kinds, once converted to pixels, through the same Press, Move and
 * Release, which share the phase and m_Down. BeginFrame must run before a frame's events, since it
 * drops the last frame's flags and wheel sums and delivers a lift that was held back.
 */
#include "platform/sdl/SdlInput.h"

namespace hexpop {

void SdlInput::BeginFrame() {
    m_Received = false;
    m_WindowChanged = false;
    m_ColourBlindToggled = false;
    m_State.backPressed = false;
    m_State.wheel = 0;
    m_State.scrollSteps = 0;
    m_State.homePressed = false;
    // The held-back lift becomes this frame's Ended and counts as input, so the frame is drawn.
    // Returning here keeps the switch below from turning the phase into None.
    if (m_ReleasePending) {
        m_ReleasePending = false;
        m_Down = false;
        m_State.phase = TouchPhase::Ended;
        m_Received = true;
        return;
    }
    switch (m_State.phase) {
        case TouchPhase::Began:
        case TouchPhase::Moved:
        case TouchPhase::Stationary: m_State.phase = m_Down ? TouchPhase::Stationary : TouchPhase::None; break;
        default: m_State.phase = TouchPhase::None; break;
    }
}

void SdlInput::Press(Vec2 pixels) {
    m_State.screenPosition = pixels;
    m_Received = true;
    // A press while one is held only moves the position; it does not begin a second touch.
    if (m_Down) return;
    m_Down = true;
    m_State.phase = TouchPhase::Began;
}

void SdlInput::Move(Vec2 pixels) {
    m_State.screenPosition = pixels;
    // Hovering updates the position but is not input, so it does not force a redraw.
    if (!m_Down) return;
    m_Received = true;
    // Began stays Began even if the pointer moves in the same frame, or the game would miss the
    // start of the touch.
    if (m_State.phase == TouchPhase::Stationary) m_State.phase = TouchPhase::Moved;
}

void SdlInput::Release(Vec2 pixels) {
    m_State.screenPosition = pixels;
    if (!m_Down) return;
    m_Received = true;
    // The game must see the Began frame first.
    if (m_State.phase == TouchPhase::Began) {
        // m_Down stays set until the next BeginFrame, which ends the touch.
        m_ReleasePending = true;
        return;
    }
    m_Down = false;
    m_State.phase = TouchPhase::Ended;
}

void SdlInput::Handle(const SDL_Event& e, SDL_Point window, SDL_Point output) {
    switch (e.type) {
        case SDL_QUIT: m_Quit = true; break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                m_State.backPressed = true;
                m_Received = true;
            }
            // Key repeats are ignored, or holding the key would flip the switch over and over.
            if (e.key.keysym.sym == SDLK_c && e.key.repeat == 0) {
                m_ColourBlindToggled = true;
                m_Received = true;
            }
            ScrollKey(e.key.keysym.sym);
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel reports the opposite sign, so it is negated back. Several wheel
            // events in one frame add up.
            m_State.wheel += static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            m_Received = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) m_Quit = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED) {
                m_WindowChanged = true;
            }
            // A touch the window lost (focus taken away) never fires.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && m_Down && !m_FingerActive) {
                m_Down = false;
                // A lift still pending would turn the cancelled touch into an Ended one in the
                // next frame.
                m_ReleasePending = false;
                m_State.phase = TouchPhase::Canceled;
                m_Received = true;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: m_WindowChanged = true; break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a finger as a mouse with this id; taking both would handle one
            // touch twice.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !m_FingerActive)
                Press(MouseToPixels(e.button.x, e.button.y, window, output));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && !m_FingerActive)
                Move(MouseToPixels(e.motion.x, e.motion.y, window, output));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !m_FingerActive)
                Release(MouseToPixels(e.button.x, e.button.y, window, output));
            break;
        case SDL_FINGERDOWN:
            // While a touch is held, further fingers are ignored; the id kept here ties later
            // motion and lift to the finger that began it.
            if (!m_Down) {
                m_FingerActive = true;
                m_Finger = e.tfinger.fingerId;
                Press(FingerToPixels(e.tfinger.x, e.tfinger.y, output));
            }
            break;
        case SDL_FINGERMOTION:
            if (m_FingerActive && e.tfinger.fingerId == m_Finger)
                Move(FingerToPixels(e.tfinger.x, e.tfinger.y, output));
            break;
        case SDL_FINGERUP:
            if (m_FingerActive && e.tfinger.fingerId == m_Finger) {
                m_FingerActive = false;
                Release(FingerToPixels(e.tfinger.x, e.tfinger.y, output));
            }
            break;
        default: break;
    }
}

void SdlInput::ScrollKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP: m_State.scrollSteps += 1; break;
        case SDLK_DOWN: m_State.scrollSteps -= 1; break;
        case SDLK_PAGEUP: m_State.scrollSteps += InputState::kPageSteps; break;
        case SDLK_PAGEDOWN: m_State.scrollSteps -= InputState::kPageSteps; break;
        case SDLK_HOME: m_State.homePressed = true; break;
        // Other keys leave before m_Received is set, so they do not cause a redraw.
        default: return;
    }
    m_Received = true;
}

Vec2 SdlInput::MouseToPixels(int x, int y, SDL_Point window, SDL_Point output) {
    // Without a usable output size the window's own size is used, which makes the scale 1.
    if (output.x <= 0 || output.y <= 0) output = window;
    const float sx = window.x > 0 ? static_cast<float>(output.x) / window.x : 1.0f;
    const float sy = window.y > 0 ? static_cast<float>(output.y) / window.y : 1.0f;
    // Pixel centres, y up.
    return {(x + 0.5f) * sx, output.y - (y + 0.5f) * sy};
}

// SDL gives finger positions as fractions of the window, so no window size is needed: y 0.25 of
// 600 pixels becomes 450 from the bottom.
Vec2 SdlInput::FingerToPixels(float x, float y, SDL_Point output) { return {x * output.x, output.y - y * output.y}; }

}  // namespace hexpop
