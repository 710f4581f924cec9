// The desktop audio output on SDL_mixer: mono 16-bit at 44.1 kHz, the
// synthesised music on the music channel and the synthesised effects on a
// set of effect channels. Construction never fails: without a usable audio
// device it opens SDL's "dummy" driver (sound is mixed and thrown away, so
// timing still behaves), and if even that fails it stays silent and holds no
// clips. SDL_mixer has one device per process, so at most one SdlAudio may
// exist at a time. Main thread only.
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

    // `driver` names an SDL audio driver to use instead of the system's
    // choice (tests pass "dummy"); null or empty lets SDL choose.
    explicit SdlAudio(const char* driver = nullptr);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Whether a device (possibly the dummy one) is open.
    bool IsOpen() const { return m_Open; }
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
    void LoadSounds();
    int FreeChannel() const;
    Mix_Chunk* PickVariant(Clip& clip);

    bool m_Open = false;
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
