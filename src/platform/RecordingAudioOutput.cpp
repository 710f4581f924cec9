/*
 * Stands in for an audio device by keeping a log: effects and music starts are recorded, and
 * whether something is sounding is worked out from m_Time and clip lengths. A handle is an index
 * into m_Playbacks, whose entries are marked stopped rather than removed, so old handles keep
 * their meaning.
 */
#include "platform/RecordingAudioOutput.h"

#include <algorithm>

namespace hexpop {

namespace {

// A negative value becomes a huge index, so callers need only the upper bound check.
std::size_t IndexOf(SoundName name) { return static_cast<std::size_t>(ToInt(name)); }

}  // namespace

RecordingAudioOutput::RecordingAudioOutput(float clipLength) { m_ClipLengths.fill(clipLength); }

// A length of zero means the clip is missing.
std::optional<AudioClip> RecordingAudioOutput::FindClip(SoundName name) const {
    const std::size_t i = IndexOf(name);
    if (i >= static_cast<std::size_t>(kSoundNameCount) || m_ClipLengths[i] <= 0) return std::nullopt;
    return AudioClip{name, m_ClipLengths[i]};
}

EffectHandle RecordingAudioOutput::PlayEffect(const AudioClip& clip, float volume) {
    const auto handle = static_cast<EffectHandle>(m_Playbacks.size());
    // The end time is fixed here, so a later SetClipLength does not alter it. A clip of 0.5
    // started at 2 plays until just before 2.5.
    m_Playbacks.push_back({m_Time + clip.length, false});
    m_Effects.push_back({clip.sound, volume, handle, m_Time});
    return handle;
}

bool RecordingAudioOutput::IsEffectPlaying(EffectHandle handle) const {
    if (handle < 0 || handle >= static_cast<EffectHandle>(m_Playbacks.size())) return false;
    const Playback& p = m_Playbacks[static_cast<std::size_t>(handle)];
    return !p.stopped && m_Time < p.endTime;
}

void RecordingAudioOutput::PlayMusic(float volume) {
    if (!m_HasMusic) return;
    m_MusicPlaying = true;
    m_MusicVolume = volume;
    // Counts repeated calls too, even while music is already playing.
    ++m_MusicStarts;
}

void RecordingAudioOutput::StopAll() {
    m_MusicPlaying = false;
    for (Playback& p : m_Playbacks) p.stopped = true;
}

void RecordingAudioOutput::SetClipLength(SoundName name, float seconds) {
    const std::size_t i = IndexOf(name);
    // Negative lengths become 0, which makes FindClip report nothing.
    if (i < static_cast<std::size_t>(kSoundNameCount)) m_ClipLengths[i] = std::max(seconds, 0.0f);
}

void RecordingAudioOutput::SetHasMusic(bool present) {
    m_HasMusic = present;
    // Removing the music also stops it; restoring it does not start it again.
    if (!present) m_MusicPlaying = false;
}

// Includes effects that have ended or been stopped.
std::size_t RecordingAudioOutput::CountPlayed(SoundName name) const {
    return static_cast<std::size_t>(
        std::count_if(m_Effects.begin(), m_Effects.end(), [name](const PlayedEffect& e) { return e.sound == name; }));
}

std::size_t RecordingAudioOutput::SoundingCount() const {
    std::size_t n = 0;
    for (EffectHandle h = 0; h < static_cast<EffectHandle>(m_Playbacks.size()); ++h) n += IsEffectPlaying(h);
    return n;
}

}  // namespace hexpop
