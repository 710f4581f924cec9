// The desktop game: the play scene on an SDL window, driven by the mouse or
// a finger, with sound.
//
// It opens the settings store (falling back to memory), the level bundle,
// the window, the art and the audio, starts the game manager, builds the
// play scene and launches the game as a player gets it: a first run goes
// straight into level 1, later runs offer the highest unlocked level on the
// home screen, the level map; `level` offers that level instead, `home`
// leaves the map bare and `play` presses Play on the offered level. Each frame reads the input
// (a press goes to the popups first; Esc is the back key), runs the game's
// frame, has the view (src/view) turn the scene into draw commands and
// issues them; a frame whose commands look exactly like the last one's (and
// had no input) is not drawn, and an idle game waits for events instead of
// spinning. The quit button or closing the window quits.
//
// On the map the mouse wheel, a drag or the arrow and page keys scroll it
// (Home returns to the player's level); a click on an unlocked level offers
// it. The map is drawn by MapView with the popups over it.
//
// With a screenshot path the game runs a fixed number of frames of 1/60 s
// each as fast as it can (optionally replaying a shot script), writes the
// window's pixels to a PNG and quits: a check that needs no player.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace hexpop {

struct SdlGameOptions {
    int32_t level = 0;       // 0: the profile's level
    std::string bundle;      // empty: the default bundle
    std::string settings;    // empty: the default settings file
    std::string screenshot;  // PNG written after `frames` frames
    int frames = 120;
    std::string script;  // shot commands (see ShotScript.h)
    bool colourBlind = false;
    bool home = false;      // start on the bare map (nothing offered over it)
    bool play = false;      // press Play on the offered level's popup
    std::string popup;      // a popup to open after start (PopupName)
    std::string character;  // the character beside the shooter (CHARACTER_TYPE); empty: the scene's
    bool debug = false;     // debug log and timings on standard error
    int width = 0;          // window size in points; 0: fit the display
    int height = 0;
    std::optional<uint64_t> seed;  // default: 1 for screenshots, else the clock
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

// Runs the game to its end; the process status (0 fine, 1 a start-up
// failure, 2 a bad script).
int RunSdlGame(const SdlGameOptions& options);

}  // namespace hexpop
