// What game code may ask of the sound player: play one effect by name.
// The sound manager of the UI shell implements it on the platform's audio;
// the headless backend records the names. Registered explicitly by the
// program's wiring; with none registered, sounds are skipped.
#pragma once

#include "core/Enums.h"

namespace hexpop {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void PlaySound(SoundName name) = 0;

    static SoundPlayer* Instance() { return s_Instance; }
    static void SetInstance(SoundPlayer* p) { s_Instance = p; }
    static void Play(SoundName name) {
        if (s_Instance) s_Instance->PlaySound(name);
    }

private:
    static inline SoundPlayer* s_Instance = nullptr;
};

}  // namespace hexpop
