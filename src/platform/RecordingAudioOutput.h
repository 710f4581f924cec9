// An audio output without a device that remembers what was asked of it.
// It holds a clip of a set length for every SoundName and a music track;
// time passes only through Advance, so an effect keeps sounding until its
// length has been advanced past or StopAll is called. Tests and the headless
// tools use it to check what the sound manager plays.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/Audio.h"

namespace hexpop {

class RecordingAudioOutput final : public AudioOutput {
public:
    struct PlayedEffect {
        SoundName sound;
        float volume;
        EffectHandle handle;
        double time;  // of Advance calls before the play
    };

    explicit RecordingAudioOutput(float clipLength = 0.3f);

    std::optional<AudioClip> FindClip(SoundName name) const override;
    EffectHandle PlayEffect(const AudioClip& clip, float volume) override;
    bool IsEffectPlaying(EffectHandle handle) const override;
    bool HasMusic() const override { return m_HasMusic; }
    void PlayMusic(float volume) override;
    void StopMusic() override { m_MusicPlaying = false; }
    bool IsMusicPlaying() const override { return m_MusicPlaying; }
    void StopAll() override;

    void Advance(double seconds) { m_Time += seconds; }
    // A length of zero or less removes the clip.
    void SetClipLength(SoundName name, float seconds);
    void SetHasMusic(bool present);

    const std::vector<PlayedEffect>& Effects() const { return m_Effects; }
    std::size_t CountPlayed(SoundName name) const;
    std::size_t SoundingCount() const;
    int MusicStarts() const { return m_MusicStarts; }
    float MusicVolume() const { return m_MusicVolume; }
    void ClearLog() { m_Effects.clear(); }

private:
    struct Playback {
        double endTime;
        bool stopped;
    };

    std::array<float, kSoundNameCount> m_ClipLengths{};
    std::vector<PlayedEffect> m_Effects;
    std::vector<Playback> m_Playbacks;  // indexed by handle
    double m_Time = 0;
    bool m_HasMusic = true;
    bool m_MusicPlaying = false;
    int m_MusicStarts = 0;
    float m_MusicVolume = 0;
};

}  // namespace hexpop
