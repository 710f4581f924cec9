// The deterministic backend: no window, no audio device, a fixed frame
// time. It owns the scene and its frame loop, records every sound the game
// asks for (with the game time it was asked at) once the session's
// GameServices installs it as the sound player, and advances the game by
// frames or by game seconds. The sim, the tools and the tests drive the
// game through it; the same seed and the same calls give the same game.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/FrameLoop.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"

namespace hexpop {

class HeadlessBackend final : public SoundPlayer {
public:
    struct SoundEvent {
        double time;
        SoundName name;
    };

    explicit HeadlessBackend(float frameSeconds = 1.0f / 60.0f);
    ~HeadlessBackend() override;

    Scene& GetScene() { return m_Scene; }
    FrameLoop& Loop() { return m_Loop; }
    float FrameSeconds() const { return m_FrameSeconds; }

    void RunFrames(int frames);
    // Runs whole frames until `seconds` of game time have passed.
    void RunFor(double seconds);
    // Runs frames until `done()` holds or `maxSeconds` of game time passed;
    // returns whether it held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);

    void PlaySound(SoundName name) override;
    const std::vector<SoundEvent>& Sounds() const { return m_Sounds; }
    void ClearSounds() { m_Sounds.clear(); }

private:
    float m_FrameSeconds;
    Scene m_Scene;
    FrameLoop m_Loop{m_Scene};
    std::vector<SoundEvent> m_Sounds;
};

}  // namespace hexpop
