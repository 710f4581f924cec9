// The desktop audio output on SDL_mixer: mono 16-bit at 44.1 kHz, the
// synthesised music on the music channel (held as lossless FLAC and decoded
// as it plays) and the synthesised effects on a set of effect channels. SDL_mixer has one device per process, so at most
// one SdlAudio may exist at a time. Its methods are for one thread, the
// game's; a worker thread of its own does the slow parts.
//
// Construction returns at once: the worker opens the device and synthesises
// every effect, and Ready() says when that is done (FindClip and HasMusic
// answer nothing before). The music is made when it is first played. Without a usable audio device it opens SDL's
// "dummy" driver (sound is mixed and thrown away, so timing still behaves),
// and if even that fails it stays silent and holds no clips.
//
// A device that mixes nothing still wakes its audio thread for every chunk
// (about 43 times a second), so once nothing has sounded for
// kRestAfterSeconds, Update has the worker close it; the next effect or
// music has the worker open it again with the same format, and sounds once
// Update finds it open. The game thread never waits for the device.
//
// Long effects (kKeptSeconds or more, the level's ending, cheers, boosters)
// are not held between uses: a request has the worker synthesise the clip
// again, it sounds once made, and it is dropped after kDropAfterSeconds
// without playing. Until a waiting sound starts, it counts as playing.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace hexpop {

class SdlAudio final : public AudioOutput {
public:
    static constexpr int kEffectChannels = 16;
    static constexpr double kRestAfterSeconds = 5.0;
    static constexpr float kKeptSeconds = 0.6f;
    static constexpr double kDropAfterSeconds = 10.0;

    // `driver` names an SDL audio driver to use instead of the system's
    // choice (tests pass "dummy"); null or empty lets SDL choose.
    explicit SdlAudio(const char* driver = nullptr);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Whether the worker has opened the device and made the sounds.
    bool Ready() const { return m_Ready.load(std::memory_order_acquire); }
    // Blocks until the worker has nothing left to do (the start, an opening
    // or closing, clips asked for), then does what Update does without time
    // passing. For tests and for a caller that must know the outcome.
    void Settle();
    // Whether a device (possibly the dummy one) could be opened: sound is
    // available, whether or not the device is resting now. False before
    // Ready.
    bool IsOpen() const { return Ready() && m_Open; }
    // Whether the device is open now and this thread mixes through it.
    bool IsAwake() const { return m_Awake; }
    // Called as time passes (`now` in seconds of any steady clock): starts
    // the sounds that waited for the device or their clip, drops long clips
    // left unused, and rests the device when no effect and no music has
    // sounded for kRestAfterSeconds.
    void Update(double now);
    // Whether an effect or the music waits to start (for the device or its
    // clip): Update must run again soon to start it.
    bool HasWaiting() const;
    const std::string& DriverName() const { return m_Driver; }
    // Wall-clock seconds the synthesis of all sounds and the music took.
    double SynthesisSeconds() const { return m_SynthesisSeconds; }
    // Bytes of effect samples held now.
    std::size_t HeldEffectBytes() const;
    // Bytes of the music's file, which SDL_mixer decodes as it plays.
    std::size_t MusicBytes() const;

    std::optional<AudioClip> FindClip(SoundName name) const override;
    EffectHandle PlayEffect(const AudioClip& clip, float volume) override;
    bool IsEffectPlaying(EffectHandle handle) const override;
    // Whether the music can be played (it is made on the first PlayMusic).
    bool HasMusic() const override { return IsOpen(); }
    void PlayMusic(float volume) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void StopAll() override;

private:
    struct Variant {
        std::vector<int16_t> pcm;
        Mix_Chunk* chunk = nullptr;  // over pcm, made by this object
    };
    struct Clip {
        std::vector<Variant> variants;
        float length = 0;
        bool kept = true;            // held between uses
        bool made = false;           // the variants hold samples (worker-owned while false)
        double lastPlayed = -1e300;  // game-thread clock, for dropping
        bool asked = false;          // game thread: played since it was last dropped
    };
    // An effect asked for while the device or its clip was not ready.
    struct Waiting {
        bool active = false;
        int clip = 0;
        float volume = 1;
    };

    void Work(std::string driver);
    void Start(const std::string& driver);
    bool OpenDevice(const std::string& driver);
    bool TryOpen();
    bool OpenMixer();
    void LoadSounds();
    // On the worker, with the device open.
    void MakeMusic();
    void MakeClip(int index, bool atStart);
    void DropClip(Clip& clip);
    // Asks the worker for the device open or closed.
    void WantDevice(bool open);
    void StartWaiting(double now);
    void DropUnused(double now);
    bool Busy(int channel) const;
    int FreeChannel() const;
    Mix_Chunk* PickVariant(Clip& clip);
    void Play(int channel, int clip, float volume, double now);

    // Written by the worker before Ready, read-only after.
    bool m_Open = false;
    std::string m_Driver;
    double m_SynthesisSeconds = 0;
    std::atomic<bool> m_Ready{false};

    // Shared with the worker, under m_Mutex.
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    bool m_Quit = false;
    bool m_WantOpen = true;
    bool m_DeviceOpen = false;
    bool m_Working = true;
    std::array<bool, kSoundNameCount> m_WantClip{};
    std::array<Clip, kSoundNameCount> m_Clips;
    bool m_WantMusic = false;
    bool m_MusicMade = false;          // m_MusicFile and m_Music are the worker's while false
    std::vector<uint8_t> m_MusicFile;  // FLAC (WAVE if the encoder failed)
    _Mix_Music* m_Music = nullptr;     // null if it could not be loaded

    // The game thread's.
    bool m_Awake = false;
    double m_Now = 0;
    double m_SilentSince = -1;  // -1: something sounded at the last Update
    std::array<Waiting, kEffectChannels> m_Waiting{};
    bool m_MusicWaiting = false;
    float m_MusicVolume = 1;
    std::array<uint64_t, kEffectChannels> m_ChannelSerial{};
    uint64_t m_NextSerial = 1;
    uint32_t m_VariantState = 0x2545F491u;

    std::thread m_Worker;
};

}  // namespace hexpop
