// Mouse, finger and key events become one touch phase per frame.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/SdlInput.h"

namespace hexpop {
namespace {

// The window and the output differ in size, so a position that was not scaled from points to
// pixels fails the checks.
constexpr SDL_Point kWindow{100, 200};
constexpr SDL_Point kOutput{200, 400};  // a high-DPI screen: 2 pixels per point

// SDL_Event is a union, and motion and button events keep their position in different members, so
// the type decides which one is filled. `which` names the mouse; SDL_TOUCH_MOUSEID marks mouse
// events that SDL made from touches.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
    }
    return e;
}

// Finger positions are fractions of the window from 0 to 1, not points as for the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
}

// Runs frames of events and lists the phase each frame ends with.
std::vector<TouchPhase> Phases(SdlInput& input, const std::vector<std::vector<SDL_Event>>& frames) {
    std::vector<TouchPhase> phases;
    for (const auto& events : frames) {
        // BeginFrame comes before the frame's events. Even a frame without events changes the
        // state: Began becomes Stationary and a pressed back key is released. The input outlives
        // the call, so a second call to Phases continues the same gesture.
        input.BeginFrame();
        for (const SDL_Event& e : events) input.Handle(e, kWindow, kOutput);
        phases.push_back(input.State().phase);
    }
    return phases;
}

using P = TouchPhase;

TEST(SdlInputTest, GesturesGiveOnePhasePerFrame) {
    struct Case {
        const char* name;
        std::vector<std::vector<SDL_Event>> frames;
        std::vector<TouchPhase> phases;
    };
    const SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), up = Mouse(SDL_MOUSEBUTTONUP, 30, 40);
    const SDL_Event move = Mouse(SDL_MOUSEMOTION, 20, 30);
    // Each case needs as many phases as frames. A press and release in one frame take two frames
    // to report, so the release is held over. After a lost focus the touch is gone and the late
    // release gives None. In the last case finger 1 never lifts, so the mouse click in the third
    // frame is ignored like finger 2.
    const std::vector<Case> cases = {
        {"press, hold, move, release",
         {{down}, {}, {move}, {}, {up}, {}},
         {P::Began, P::Stationary, P::Moved, P::Stationary, P::Ended, P::None}},
        {"a click inside one frame still begins first", {{down, up}, {}, {}}, {P::Began, P::Ended, P::None}},
        {"moving without a button is no touch", {{move}, {move}}, {P::None, P::None}},
        {"a release without a press is nothing", {{up}}, {P::None}},
        {"SDL's copies of touches are ignored", {{Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)}}, {P::None}},
        {"a lost focus cancels the touch",
         {{down}, {Window(SDL_WINDOWEVENT_FOCUS_LOST)}, {up}},
         {P::Began, P::Canceled, P::None}},
        {"a finger is a touch",
         {{Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)},
          {Finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f)},
          {Finger(SDL_FINGERUP, 7, 0.6f, 0.5f)}},
         {P::Began, P::Moved, P::Ended}},
        {"only the first finger counts",
         {{Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f)},
          {Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f), Finger(SDL_FINGERUP, 2, 0.9f, 0.9f)},
          {down, up}},
         {P::Began, P::Stationary, P::Stationary}},
    };
    for (const Case& c : cases) {
        // A new input for each case, because some end with a touch still down.
        SdlInput input;
        EXPECT_EQ(Phases(input, c.frames), c.phases) << c.name;
    }
}

TEST(SdlInputTest, PositionsAreOutputPixelsFromTheBottomLeft) {
    SdlInput input;
    Phases(input, {{Mouse(SDL_MOUSEBUTTONDOWN, 10, 20)}});
    // The position is the middle of the 2 by 2 pixels that a point covers: x is 10 * 2 + 1 = 21.
    // Likewise 20 becomes 41 from the top, which is 359 from the bottom.
    EXPECT_FLOAT_EQ(input.State().screenPosition.x, 21.0f);
    EXPECT_FLOAT_EQ(input.State().screenPosition.y, 400.0f - 41.0f);
    // The button is still down from the call before, so this motion belongs to the same press. The
    // last point of the window, 199 down, becomes 399 from the top and 1 from the bottom.
    Phases(input, {{Mouse(SDL_MOUSEMOTION, 99, 199)}});
    EXPECT_FLOAT_EQ(input.State().screenPosition.x, 199.0f);
    EXPECT_FLOAT_EQ(input.State().screenPosition.y, 1.0f);

    // A separate input, since the mouse press in the first has not been released. Fractions are
    // only scaled, with no half-point shift: 0.25 * 200 = 50, and 0.75 * 400 = 300 from the top is
    // 100 from the bottom.
    SdlInput touch;
    Phases(touch, {{Finger(SDL_FINGERDOWN, 3, 0.25f, 0.75f)}});
    EXPECT_FLOAT_EQ(touch.State().screenPosition.x, 50.0f);
    EXPECT_FLOAT_EQ(touch.State().screenPosition.y, 100.0f);
}

// One input goes through all the steps, so the empty frames in between show that a key's flag does
// not outlast its frame.
TEST(SdlInputTest, KeysAndWindowEvents) {
    SdlInput input;
    Phases(input, {{Key(SDLK_ESCAPE)}});
    EXPECT_TRUE(input.State().backPressed);
    EXPECT_TRUE(input.ReceivedInput());
    Phases(input, {{}});
    EXPECT_FALSE(input.State().backPressed) << "the back key lasts one frame";
    EXPECT_FALSE(input.ReceivedInput());
    // A key without a function must set neither flag.
    Phases(input, {{Key(SDLK_a)}});
    EXPECT_FALSE(input.State().backPressed);
    EXPECT_FALSE(input.ColourBlindToggled());
    Phases(input, {{Key(SDLK_c)}});
    EXPECT_TRUE(input.ColourBlindToggled()) << "C switches the colour symbols";
    Phases(input, {{}});
    EXPECT_FALSE(input.ColourBlindToggled()) << "once per press";

    Phases(input, {{Window(SDL_WINDOWEVENT_SIZE_CHANGED)}});
    EXPECT_TRUE(input.WindowChanged());
    // A window event other than closing must not end the program; only the SDL_QUIT below asks for
    // that.
    EXPECT_FALSE(input.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Phases(input, {{quit}});
    EXPECT_TRUE(input.QuitRequested());
}

}  // namespace
}  // namespace hexpop
