// What the game may ask of the audio device: one looping music track and
// one-shot effects mixed over each other.
//
// Effects are clips that the output holds, one per SoundName at most. Playing
// one returns a handle that stays valid for asking whether that very playback
// still sounds; a handle of a playback that ended, was stopped or whose
// channel was reused for another effect reports false. kNoEffect is returned
// when nothing was played (no clip, no free channel, no device) and is never
// playing. Volumes run from 0 (silent) to 1 (full).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/Enums.h"

namespace hexpop {

#define HEXPOP_COUNT_ONE(name, value) +1
// SoundName values run from 0 without gaps.
inline constexpr int32_t kSoundNameCount = 0 HEXPOP_SOUND_NAME(HEXPOP_COUNT_ONE);
#undef HEXPOP_COUNT_ONE

constexpr std::array<SoundName, kSoundNameCount> AllSoundNames() {
    std::array<SoundName, kSoundNameCount> names{};
    for (int32_t i = 0; i < kSoundNameCount; ++i) names[i] = static_cast<SoundName>(i);
    return names;
}

struct AudioClip {
    SoundName sound = SoundName::ButtonClick;
    float length = 0;  // seconds
};

using EffectHandle = int64_t;
inline constexpr EffectHandle kNoEffect = -1;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // The clip held for `name`; none when the output has no sound for it.
    virtual std::optional<AudioClip> FindClip(SoundName name) const = 0;
    virtual EffectHandle PlayEffect(const AudioClip& clip, float volume) = 0;
    virtual bool IsEffectPlaying(EffectHandle handle) const = 0;

    // Whether a music track is loaded; PlayMusic without one does nothing.
    virtual bool HasMusic() const = 0;
    // Starts the music from its beginning, looping, or restarts it.
    virtual void PlayMusic(float volume) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;

    // Stops the music and every sounding effect.
    virtual void StopAll() = 0;
};

// An output without clips or music: every request is a no-op.
class NullAudioOutput final : public AudioOutput {
public:
    std::optional<AudioClip> FindClip(SoundName) const override { return std::nullopt; }
    EffectHandle PlayEffect(const AudioClip&, float) override { return kNoEffect; }
    bool IsEffectPlaying(EffectHandle) const override { return false; }
    bool HasMusic() const override { return false; }
    void PlayMusic(float) override {}
    void StopMusic() override {}
    bool IsMusicPlaying() const override { return false; }
    void StopAll() override {}
};

}  // namespace hexpop
