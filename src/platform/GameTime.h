// The game clock, sampled once per frame by the frame loop. Game time is
// real time times the time scale (0 pauses); long gaps are clamped so a
// stall never becomes a jump of the simulation.
#pragma once

#include <cstdint>

namespace hexpop {

struct GameTime {
    double time = 0;          // game seconds since start
    double unscaledTime = 0;  // real seconds since start
    float deltaTime = 0;      // game seconds of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;  // the physics time step
    float maximumDeltaTime = 1.0f / 3.0f;
    double fixedTime = 0;  // game time of the last fixed step
    uint64_t frameCount = 0;
};

}  // namespace hexpop
