#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>

#include "assets/sound/MusicSynth.h"
#include "assets/sound/SoundSynth.h"
#include "assets/sound/WavFile.h"
#include "core/DebugLog.h"

namespace hexpop {

namespace {

constexpr int kChunkSamples = 1024;
constexpr int kChannelBits = 8;

EffectHandle MakeHandle(uint64_t serial, int channel) {
    return static_cast<EffectHandle>((serial << kChannelBits) | static_cast<uint64_t>(channel));
}

int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

SdlAudio::SdlAudio(const char* driver) {
    m_Open = OpenDevice(driver);
    if (!m_Open) {
        DebugLog::LogWarning("audio: no device, playing silently (", SDL_GetError(), ")");
        return;
    }
    m_Awake = true;
    const char* name = SDL_GetCurrentAudioDriver();
    m_Driver = name ? name : "";
    const auto begin = std::chrono::steady_clock::now();
    LoadSounds();
    m_SynthesisSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    DebugLog::Log("audio: driver ", m_Driver, ", sounds synthesised in ", m_SynthesisSeconds * 1000, " ms");
}

SdlAudio::~SdlAudio() {
    if (!m_Open) return;
    if (m_Awake) StopAll();
    if (m_Music) Mix_FreeMusic(m_Music);
    for (Clip& clip : m_Clips)
        for (Mix_Chunk* chunk : clip.chunks) Mix_FreeChunk(chunk);
    if (m_Awake) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::OpenDevice(const char* driver) {
    if (driver && *driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    bool opened = TryOpen();
    if (!opened) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        opened = TryOpen();
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
}

bool SdlAudio::TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (OpenMixer()) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// The audio subsystem stays initialised while the device rests, so the
// mixer opens on the driver chosen at construction.
bool SdlAudio::OpenMixer() {
    if (Mix_OpenAudioDevice(synth::kSynthRate, AUDIO_S16SYS, 1, kChunkSamples, nullptr, 0) != 0) return false;
    Mix_AllocateChannels(kEffectChannels);
    return true;
}

bool SdlAudio::Wake() {
    if (!m_Awake && m_Open) m_Awake = OpenMixer();
    m_SilentSince = -1;
    return m_Awake;
}

void SdlAudio::Rest(double now) {
    if (!m_Awake) return;
    if (Mix_Playing(-1) != 0 || Mix_PlayingMusic() != 0) {
        m_SilentSince = -1;
        return;
    }
    if (m_SilentSince < 0) m_SilentSince = now;
    if (now - m_SilentSince < kRestAfterSeconds) return;
    Mix_CloseAudio();
    m_Awake = false;
    DebugLog::Log("audio: nothing sounds, the device rests");
}

void SdlAudio::LoadSounds() {
    for (SoundName name : AllSoundNames()) {
        Clip& clip = m_Clips[ToInt(name)];
        for (int v = 0; v < synth::VariantCount(name); ++v) {
            const synth::Samples samples = synth::SynthesizeSound(name, v);
            clip.length = std::max(clip.length, static_cast<float>(samples.size()) / synth::kSynthRate);
            std::vector<int16_t>& pcm = clip.pcm.emplace_back(synth::ToPcm16(samples));
            Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()),
                                                 static_cast<Uint32>(pcm.size() * sizeof(int16_t)));
            if (chunk) clip.chunks.push_back(chunk);
        }
    }
    m_MusicWav = synth::EncodeWav(synth::SynthesizeMusic());
    SDL_RWops* rw = SDL_RWFromConstMem(m_MusicWav.data(), static_cast<int>(m_MusicWav.size()));
    m_Music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!m_Music) DebugLog::LogWarning("audio: music not loaded (", Mix_GetError(), ")");
}

std::optional<AudioClip> SdlAudio::FindClip(SoundName name) const {
    const int i = ToInt(name);
    if (i < 0 || i >= kSoundNameCount || m_Clips[i].chunks.empty()) return std::nullopt;
    return AudioClip{name, m_Clips[i].length};
}

EffectHandle SdlAudio::PlayEffect(const AudioClip& clip, float volume) {
    const int i = ToInt(clip.sound);
    if (!m_Open || i < 0 || i >= kSoundNameCount || m_Clips[i].chunks.empty() || !Wake()) return kNoEffect;
    const int channel = FreeChannel();
    if (channel < 0) return kNoEffect;
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, PickVariant(m_Clips[i]), 0) < 0) return kNoEffect;
    m_ChannelSerial[channel] = m_NextSerial;
    return MakeHandle(m_NextSerial++, channel);
}

bool SdlAudio::IsEffectPlaying(EffectHandle handle) const {
    if (!m_Awake || handle < 0) return false;
    const auto bits = static_cast<uint64_t>(handle);
    const int channel = static_cast<int>(bits & ((1u << kChannelBits) - 1));
    const uint64_t serial = bits >> kChannelBits;
    return channel < kEffectChannels && m_ChannelSerial[channel] == serial && Mix_Playing(channel) != 0;
}

void SdlAudio::PlayMusic(float volume) {
    if (!m_Open || !m_Music || !Wake()) return;
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_PlayMusic(m_Music, -1) != 0) DebugLog::LogWarning("audio: music did not start (", Mix_GetError(), ")");
}

void SdlAudio::StopMusic() {
    if (m_Awake) Mix_HaltMusic();
}

bool SdlAudio::IsMusicPlaying() const { return m_Awake && Mix_PlayingMusic() != 0; }

void SdlAudio::StopAll() {
    if (!m_Awake) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
}

int SdlAudio::FreeChannel() const {
    for (int ch = 0; ch < kEffectChannels; ++ch)
        if (!Mix_Playing(ch)) return ch;
    return -1;
}

Mix_Chunk* SdlAudio::PickVariant(Clip& clip) {
    if (clip.chunks.size() == 1) return clip.chunks[0];
    m_VariantState ^= m_VariantState << 13;
    m_VariantState ^= m_VariantState >> 17;
    m_VariantState ^= m_VariantState << 5;
    return clip.chunks[m_VariantState % clip.chunks.size()];
}

}  // namespace hexpop
