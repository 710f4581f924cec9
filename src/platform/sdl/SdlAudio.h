// The desktop audio output on SDL_mixer: mono 16-bit at 44.1 kHz, the
// synthesised music on the music channel and the synthesised effects on a
// set of effect channels. Construction never fails: without a usable audio
// device it opens SDL's "dummy" driver (sound is mixed and thrown away, so
// timing still behaves), and if even that fails it stays silent and holds no
// clips. SDL_mixer has one device per process, so at most one SdlAudio may
// exist at a time. Main thread only.
//
// A device that mixes nothing still wakes its audio thread for every chunk
// (about 43 times a second), so once nothing has sounded for
// kRestAfterSeconds, Rest closes it; the next effect or music opens it
// again with the same format (the clips are kept by this object).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace hexpop {

class SdlAudio final : public AudioOutput {
public:
    static constexpr int kEffectChannels = 16;
    static constexpr double kRestAfterSeconds = 5.0;

    // `driver` names an SDL audio driver to use instead of the system's
    // choice (tests pass "dummy"); null or empty lets SDL choose.
    explicit SdlAudio(const char* driver = nullptr);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Whether a device (possibly the dummy one) could be opened: sound is
    // available, whether or not the device is resting now.
    bool IsOpen() const { return m_Open; }
    // Whether the device is open now (not resting).
    bool IsAwake() const { return m_Awake; }
    // Called as time passes (`now` in seconds of any steady clock): closes
    // the device when no effect and no music has sounded for
    // kRestAfterSeconds.
    void Rest(double now);
    const std::string& DriverName() const { return m_Driver; }
    // Wall-clock seconds the synthesis of all sounds and the music took.
    double SynthesisSeconds() const { return m_SynthesisSeconds; }

    std::optional<AudioClip> FindClip(SoundName name) const override;
    EffectHandle PlayEffect(const AudioClip& clip, float volume) override;
    bool IsEffectPlaying(EffectHandle handle) const override;
    bool HasMusic() const override { return m_Music != nullptr; }
    void PlayMusic(float volume) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void StopAll() override;

private:
    struct Clip {
        std::vector<std::vector<int16_t>> pcm;  // one per variant
        std::vector<Mix_Chunk*> chunks;
        float length = 0;
    };

    bool OpenDevice(const char* driver);
    bool TryOpen();
    // Opens the resting device again; false when it cannot be.
    bool Wake();
    bool OpenMixer();
    void LoadSounds();
    int FreeChannel() const;
    Mix_Chunk* PickVariant(Clip& clip);

    bool m_Open = false;
    bool m_Awake = false;
    double m_SilentSince = -1;  // -1: something sounded at the last Rest
    std::string m_Driver;
    double m_SynthesisSeconds = 0;
    std::array<Clip, kSoundNameCount> m_Clips;
    std::vector<uint8_t> m_MusicWav;
    _Mix_Music* m_Music = nullptr;
    std::array<uint64_t, kEffectChannels> m_ChannelSerial{};
    uint64_t m_NextSerial = 1;
    uint32_t m_VariantState = 0x2545F491u;
};

}  // namespace hexpop
