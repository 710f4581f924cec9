/*
 * Plays synthesised effects and music through SDL_mixer, leaving the slow work to one worker
 * thread: opening and closing the device and making clips and music. The playing side sets wish
 * flags under m_Mutex and wakes the worker, which does one job at a time outside the lock and then
 * publishes the result. A sound whose clip or device is not ready holds its channel as waiting
 * until Update, or Settle, starts it. Update also frees long clips that went unused and lets the
 * device rest after a silence, so it has to be called regularly.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <pthread.h>

#include <algorithm>
#include <chrono>

#include "assets/sound/MusicSynth.h"
#include "assets/sound/SoundSynth.h"
#include "assets/sound/WavFile.h"
#include "core/DebugLog.h"
#include "platform/sdl/FlacFile.h"

namespace hexpop {

namespace {

constexpr int kChunkSamples = 1024;
constexpr int kChannelBits = 8;

// The channel sits in the low 8 bits and the serial above it: serial 3 on channel 5 gives 3 × 256
// + 5 = 773.
EffectHandle MakeHandle(uint64_t serial, int channel) {
    return static_cast<EffectHandle>((serial << kChannelBits) | static_cast<uint64_t>(channel));
}

// The half rounds to the nearest step of SDL_mixer's 0 to 128 scale: 0.7 gives 89.6 + 0.5, cut to
// 90.
int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

// The name is copied into a string because the worker reads it after the constructor has returned;
// null becomes empty, which leaves the choice to SDL.
SdlAudio::SdlAudio(const char* driver) : m_Worker(&SdlAudio::Work, this, std::string(driver ? driver : "")) {}

SdlAudio::~SdlAudio() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Quit = true;
    }
    m_Wake.notify_all();
    // A job already under way is finished first. After the join no other thread touches the clips
    // or the device, so the rest needs no lock.
    m_Worker.join();
    if (!m_Open) return;
    if (m_DeviceOpen) {
        // Halting comes before the frees below, since the mixer reads straight from the clips'
        // samples.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    if (m_Music) Mix_FreeMusic(m_Music);
    for (Clip& clip : m_Clips) DropClip(clip);
    if (m_DeviceOpen) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Work(std::string driver) {
    pthread_setname_np(pthread_self(), "hexpop-audio");
    Start(driver);
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_DeviceOpen = m_Open;
    m_Working = false;
    // The release store publishes what Start wrote without the lock, such as m_Open and the clip
    // lengths, to a thread that sees the flag with an acquire load.
    m_Ready.store(true, std::memory_order_release);
    m_Idle.notify_all();
    auto clipWanted = [&] { return std::find(m_WantClip.begin(), m_WantClip.end(), true) != m_WantClip.end(); };
    auto deviceJob = [&] { return m_Open && m_WantOpen != m_DeviceOpen; };
    auto musicJob = [&] { return m_WantMusic && m_DeviceOpen; };
    for (;;) {
        // The wishes are tested under the lock, so one made during a job is found on the next turn
        // even though its notify met no waiter. Music also needs an open device; clips can be made
        // without one.
        m_Wake.wait(lock, [&] { return m_Quit || deviceJob() || musicJob() || clipWanted(); });
        if (m_Quit) break;
        m_Working = true;
        if (deviceJob()) {
            // The wish may change while the device opens or closes, so this turn works from a
            // copy; deviceJob compares again on the next turn.
            const bool open = m_WantOpen;
            lock.unlock();
            if (!open) Mix_CloseAudio();
            const bool opened = open && OpenMixer();
            lock.lock();
            m_DeviceOpen = opened;
            // A device that will not open again leaves the waiting sounds
            // to be dropped.
            if (open && !opened) m_WantOpen = false;
        } else if (musicJob()) {
            lock.unlock();
            MakeMusic();
            lock.lock();
            m_WantMusic = false;
            // Set even when loading failed, so the music is not made again and a waiting request
            // ends quietly in PlayMusic.
            m_MusicMade = true;
        } else {
            const int index =
                static_cast<int>(std::find(m_WantClip.begin(), m_WantClip.end(), true) - m_WantClip.begin());
            lock.unlock();
            MakeClip(index, false);
            lock.lock();
            m_WantClip[index] = false;
        }
        m_Working = false;
        m_Idle.notify_all();
    }
    // SDL keeps its error text per thread; a thread SDL did not start frees
    // it itself.
    SDL_TLSCleanup();
}

void SdlAudio::Start(const std::string& driver) {
    // m_Open stays true while the device rests; m_DeviceOpen is the flag that follows the device
    // itself.
    m_Open = OpenDevice(driver);
    if (!m_Open) {
        DebugLog::LogWarning("audio: no device, playing silently (", SDL_GetError(), ")");
        return;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    m_Driver = name ? name : "";
    const auto begin = std::chrono::steady_clock::now();
    LoadSounds();
    m_SynthesisSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    DebugLog::Log("audio: driver ", m_Driver, ", sounds synthesised in ", m_SynthesisSeconds * 1000, " ms");
}

bool SdlAudio::OpenDevice(const std::string& driver) {
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    bool opened = TryOpen();
    if (!opened) {
        // The dummy driver discards its output, so a machine without a usable device still runs
        // the same playing and timing code.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        opened = TryOpen();
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
}

bool SdlAudio::TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (OpenMixer()) return true;
    // Undoes the init above, so that the next try can start the subsystem on another driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// The audio subsystem stays initialised while the device rests, so the
// mixer opens on the driver chosen at the start.
bool SdlAudio::OpenMixer() {
    // With no format changes allowed, SDL converts for the hardware and the mixer stays at 16-bit
    // mono at kSynthRate. MakeClip relies on this, as it hands over raw samples that nothing
    // converts.
    if (Mix_OpenAudioDevice(synth::kSynthRate, AUDIO_S16SYS, 1, kChunkSamples, nullptr, 0) != 0) return false;
    // Closing the mixer discards its channels, so the count is set again at each opening.
    Mix_AllocateChannels(kEffectChannels);
    return true;
}

void SdlAudio::LoadSounds() {
    for (SoundName name : AllSoundNames()) MakeClip(ToInt(name), true);
}

// SDL_mixer reads the open device's format to set up the decoder.
void SdlAudio::MakeMusic() {
    const auto begin = std::chrono::steady_clock::now();
    const synth::Samples music = synth::SynthesizeMusic();
    m_MusicFile = EncodeFlac(synth::ToPcm16(music), synth::kSynthRate);
    if (m_MusicFile.empty()) m_MusicFile = synth::EncodeWav(music);
    // The stream reads m_MusicFile in place while the music plays, so that buffer must stay
    // unchanged for as long as m_Music exists. The 1 below makes SDL_mixer close the stream
    // itself.
    SDL_RWops* rw = SDL_RWFromConstMem(m_MusicFile.data(), static_cast<int>(m_MusicFile.size()));
    m_Music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!m_Music) DebugLog::LogWarning("audio: music not loaded (", Mix_GetError(), ")");
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    DebugLog::Log("audio: music made in ", ms, " ms (", m_MusicFile.size(), " bytes)");
}

std::size_t SdlAudio::MusicBytes() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Until m_MusicMade is set the worker may be writing the file without the lock, so its size is
    // not read.
    return m_MusicMade ? m_MusicFile.size() : 0;
}

// On the worker. At the start (`atStart`) every clip is made once, for its
// length; a long one is dropped again at once.
void SdlAudio::MakeClip(int index, bool atStart) {
    const auto name = static_cast<SoundName>(index);
    std::vector<Variant> variants(static_cast<std::size_t>(synth::VariantCount(name)));
    float length = 0;
    for (std::size_t v = 0; v < variants.size(); ++v) {
        const synth::Samples samples = synth::SynthesizeSound(name, static_cast<int>(v));
        length = std::max(length, static_cast<float>(samples.size()) / synth::kSynthRate);
        variants[v].pcm = synth::ToPcm16(samples);
        // The leading 0 marks the samples as not owned by the mixer. The chunk points into the pcm
        // buffer, which keeps its address when the variants are moved into the clip below.
        variants[v].chunk =
            new Mix_Chunk{0, reinterpret_cast<Uint8*>(variants[v].pcm.data()),
                          static_cast<Uint32>(variants[v].pcm.size() * sizeof(int16_t)), MIX_MAX_VOLUME};
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    Clip& clip = m_Clips[index];
    // The length is that of the longest variant. Both fields are written at the start alone, so
    // the playing side can read them later without the lock.
    if (atStart) {
        clip.length = length;
        clip.kept = length < kKeptSeconds;
    }
    clip.variants = std::move(variants);
    clip.made = true;
    if (atStart && !clip.kept) DropClip(clip);
}

// The clip must not be sounding.
void SdlAudio::DropClip(Clip& clip) {
    // Matches the new in MakeClip. The caller holds m_Mutex, or is the destructor after the join.
    for (Variant& v : clip.variants) delete v.chunk;
    clip.variants.clear();
    clip.made = false;
}

std::size_t SdlAudio::HeldEffectBytes() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::size_t bytes = 0;
    for (const Clip& clip : m_Clips)
        for (const Variant& v : clip.variants) bytes += v.pcm.size() * sizeof(int16_t);
    return bytes;
}

void SdlAudio::WantDevice(bool open) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_WantOpen = open;
    }
    m_Wake.notify_one();
}

void SdlAudio::Settle() {
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        // Mirrors the worker's own job tests, so the wait ends when it has nothing left to do.
        // StartWaiting comes after the block because it locks m_Mutex itself.
        m_Idle.wait(lock, [&] {
            return Ready() && !m_Working && (!m_Open || m_WantOpen == m_DeviceOpen) && !(m_WantMusic && m_DeviceOpen) &&
                   std::find(m_WantClip.begin(), m_WantClip.end(), true) == m_WantClip.end();
        });
    }
    StartWaiting(m_Now);
}

bool SdlAudio::HasWaiting() const {
    return m_MusicWaiting || std::any_of(m_Waiting.begin(), m_Waiting.end(), [](const Waiting& w) { return w.active; });
}

void SdlAudio::Update(double now) {
    m_Now = now;
    if (!IsOpen()) return;
    StartWaiting(now);
    DropUnused(now);
    if (!m_Awake) return;
    // A waiting sound counts as activity, so the device is not closed while its clip is still
    // being made.
    if (HasWaiting() || Mix_Playing(-1) != 0 || Mix_PlayingMusic() != 0) {
        m_SilentSince = -1;
        return;
    }
    if (m_SilentSince < 0) m_SilentSince = now;
    if (now - m_SilentSince < kRestAfterSeconds) return;
    // Cleared before the wish is sent, so this side makes no mixer calls while the worker closes
    // the device.
    m_Awake = false;
    WantDevice(false);
    DebugLog::Log("audio: nothing sounds, the device rests");
}

// The device the worker opened is this thread's to mix through; sounds
// wait for it and for their clip to be made, and a device that cannot open
// again drops them.
void SdlAudio::StartWaiting(double now) {
    const bool waiting = HasWaiting();
    std::array<bool, kSoundNameCount> made{};
    bool musicMade = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Both parts matter: just after a rest is asked for, the device is still open but no
        // longer wanted, and must not be taken as awake.
        const bool idle = !m_Working && m_DeviceOpen == m_WantOpen;
        if (!m_Awake && idle && m_DeviceOpen) m_Awake = true;
        if (!waiting) return;
        // Whatever waits has asked for the device, so a settled wish of closed means that opening
        // failed.
        if (!m_Awake && idle && !m_WantOpen) {
            m_Waiting.fill(Waiting{});
            m_MusicWaiting = false;
            return;
        }
        // Copied so that playing happens outside the lock, which PlayMusic takes again. After the
        // start clips are dropped on this side alone, so a true here stays true.
        for (std::size_t i = 0; i < made.size(); ++i) made[i] = m_Clips[i].made;
        musicMade = m_MusicMade;
    }
    if (!m_Awake) return;
    m_SilentSince = -1;
    if (m_MusicWaiting && musicMade) {
        m_MusicWaiting = false;
        PlayMusic(m_MusicVolume);
    }
    for (int ch = 0; ch < kEffectChannels; ++ch) {
        Waiting& w = m_Waiting[ch];
        if (!w.active || !made[w.clip]) continue;
        w.active = false;
        Play(ch, w.clip, w.volume, now);
    }
}

// A long clip that has not played for kDropAfterSeconds is dropped, unless
// a channel still sounds it or waits for it.
void SdlAudio::DropUnused(double now) {
    for (int i = 0; i < kSoundNameCount; ++i) {
        Clip& clip = m_Clips[i];
        if (clip.kept || !clip.asked || now - clip.lastPlayed < kDropAfterSeconds) continue;
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!clip.made || m_WantClip[i]) continue;
        bool used = false;
        for (int ch = 0; ch < kEffectChannels && !used; ++ch) {
            // lastPlayed is when a sound began, so a long one may still be running. Mix_GetChunk
            // also returns a finished chunk, hence the Mix_Playing test first.
            used = (m_Waiting[ch].active && m_Waiting[ch].clip == i) ||
                   (m_Awake && Mix_Playing(ch) != 0 &&
                    std::any_of(clip.variants.begin(), clip.variants.end(),
                                [&](const Variant& v) { return Mix_GetChunk(ch) == v.chunk; }));
        }
        if (used) continue;
        DropClip(clip);
        clip.asked = false;
    }
}

std::optional<AudioClip> SdlAudio::FindClip(SoundName name) const {
    const int i = ToInt(name);
    // The length outlives a dropped clip, so a long sound is found even while its samples are not
    // held.
    if (!IsOpen() || i < 0 || i >= kSoundNameCount || m_Clips[i].length <= 0) return std::nullopt;
    return AudioClip{name, m_Clips[i].length};
}

EffectHandle SdlAudio::PlayEffect(const AudioClip& clip, float volume) {
    const int i = ToInt(clip.sound);
    if (!IsOpen() || i < 0 || i >= kSoundNameCount || m_Clips[i].length <= 0) return kNoEffect;
    // With every channel sounding or waiting the new effect is refused; no running one is cut off.
    const int channel = FreeChannel();
    if (channel < 0) return kNoEffect;
    bool made = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        made = m_Clips[i].made;
        if (!made) m_WantClip[i] = true;
    }
    if (!made) m_Wake.notify_one();
    m_Clips[i].lastPlayed = m_Now;
    m_Clips[i].asked = true;
    if (m_Awake && made) {
        Play(channel, i, volume, m_Now);
    } else {
        // The channel is reserved from now on, as Busy counts a waiting sound.
        m_Waiting[channel] = {true, i, volume};
        if (!m_Awake) WantDevice(true);
    }
    // Overwriting the serial makes older handles to this channel report that they have ended.
    m_ChannelSerial[channel] = m_NextSerial;
    return MakeHandle(m_NextSerial++, channel);
}

void SdlAudio::Play(int channel, int clip, float volume, double now) {
    m_Clips[clip].lastPlayed = now;
    Mix_Volume(channel, MixVolume(volume));
    Mix_PlayChannel(channel, PickVariant(m_Clips[clip]), 0);
}

bool SdlAudio::IsEffectPlaying(EffectHandle handle) const {
    if (handle < 0) return false;
    const auto bits = static_cast<uint64_t>(handle);
    // Reverses MakeHandle: 773 gives channel 773 & 255 = 5 and serial 773 >> 8 = 3. An effect
    // still waiting to start counts as playing.
    const int channel = static_cast<int>(bits & ((1u << kChannelBits) - 1));
    const uint64_t serial = bits >> kChannelBits;
    return channel < kEffectChannels && m_ChannelSerial[channel] == serial && Busy(channel);
}

void SdlAudio::PlayMusic(float volume) {
    if (!HasMusic()) return;
    bool made = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        made = m_MusicMade;
        if (!made) m_WantMusic = true;
    }
    if (!made || !m_Awake) {
        // A second request before the start just replaces the volume. StartWaiting calls back here
        // once the music and the device are ready.
        m_MusicWaiting = true;
        m_MusicVolume = volume;
        if (m_Awake) m_Wake.notify_one();
        else WantDevice(true);
        return;
    }
    m_SilentSince = -1;
    if (!m_Music) return;
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_PlayMusic(m_Music, -1) != 0) DebugLog::LogWarning("audio: music did not start (", Mix_GetError(), ")");
}

void SdlAudio::StopMusic() {
    // A pending m_WantMusic stays set, so the worker still makes the music for a later request.
    m_MusicWaiting = false;
    if (m_Awake) Mix_HaltMusic();
}

bool SdlAudio::IsMusicPlaying() const { return m_MusicWaiting || (m_Awake && Mix_PlayingMusic() != 0); }

void SdlAudio::StopAll() {
    // Clearing the slots frees their channels, and handles to them then report that they have
    // ended. Clips already asked for are still made.
    m_Waiting.fill(Waiting{});
    m_MusicWaiting = false;
    if (!m_Awake) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
}

bool SdlAudio::Busy(int channel) const { return m_Waiting[channel].active || (m_Awake && Mix_Playing(channel) != 0); }

int SdlAudio::FreeChannel() const {
    for (int ch = 0; ch < kEffectChannels; ++ch)
        if (!Busy(ch)) return ch;
    return -1;
}

Mix_Chunk* SdlAudio::PickVariant(Clip& clip) {
    if (clip.variants.size() == 1) return clip.variants[0].chunk;
    // A xorshift step; the state must not be zero, as zero would stay zero. The remainder picks
    // the variant, so a state of 7 with three variants gives index 1, and the same one may come
    // twice running.
    m_VariantState ^= m_VariantState << 13;
    m_VariantState ^= m_VariantState >> 17;
    m_VariantState ^= m_VariantState << 5;
    return clip.variants[m_VariantState % clip.variants.size()].chunk;
}

}  // namespace hexpop
