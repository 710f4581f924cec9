/*
 * Steps the game loop by a fixed frame length, for a frame count, a span of game time or until a
 * condition holds, and records sounds with their game time instead of playing them.
 */
#include "platform/headless/HeadlessBackend.h"

namespace hexpop {

// Zero, negative or NaN lengths fall back to 1/60 second.
HeadlessBackend::HeadlessBackend(float frameSeconds) : m_FrameSeconds(frameSeconds > 0 ? frameSeconds : 1.0f / 60.0f) {
    m_Sounds.reserve(1024);
}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) m_Loop.RunFrame(m_FrameSeconds);
}

void HeadlessBackend::RunFor(double seconds) {
    // The small slack keeps rounding in the summed frame times from costing an extra frame.
    const double end = m_Scene.Time().time + seconds - 1e-9;
    while (m_Scene.Time().time < end) {
        const double before = m_Scene.Time().time;
        m_Loop.RunFrame(m_FrameSeconds);
        if (m_Scene.Time().time == before) break;  // paused: game time does not move
    }
}

bool HeadlessBackend::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const double end = m_Scene.Time().time + maxSeconds;
    while (!done()) {
        if (m_Scene.Time().time >= end) return false;
        const double before = m_Scene.Time().time;
        m_Loop.RunFrame(m_FrameSeconds);
        // Time stood still, so the limit would never be reached; the frame may still have met the
        // condition.
        if (m_Scene.Time().time == before) return done();
    }
    return true;
}

void HeadlessBackend::PlaySound(SoundName name) { m_Sounds.push_back({m_Scene.Time().time, name}); }

}  // namespace hexpop
