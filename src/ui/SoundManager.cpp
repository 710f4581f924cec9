/*
 * Sends effects and music through one output, gated by two switches held in memory and written to
 * the store when they change. PlaySoundFx finds the clip through GetClip and, for bubble pops,
 * keeps the effect handles in playingClip so that it can count those still sounding. Music and
 * effects are both stopped by the output's StopAll, so stopping one also cuts the other.
 */
#include "ui/SoundManager.h"

#include <algorithm>
#include <utility>

#include "progress/KeyString.h"

namespace hexpop {

namespace {

constexpr int32_t kOn = 1;
constexpr int32_t kOff = 0;

// Loudness of each effect relative to the others: frequent sounds sit lower
// so a chain reaction does not drown the music.
float DefaultVolume(SoundName name) {
    // A name without a case plays at full volume, so a new frequent effect needs its own lower
    // value here.
    switch (name) {
        case SoundName::BubblePop: return 0.7f;
        case SoundName::BubbleImpact: return 0.6f;
        case SoundName::ButtonClick: return 0.8f;
        case SoundName::SwitchBubble: return 0.7f;
        case SoundName::Collect:
        case SoundName::Collected: return 0.75f;
        case SoundName::Moss: return 0.8f;
        case SoundName::FireFly: return 0.8f;
        default: return 1.0f;
    }
}

}  // namespace

// A stored value other than 1 counts as off. Nothing sounds until Start or a play method is
// called.
SoundManager::SoundManager(SettingsStore& store, AudioOutput& output, std::vector<SoundModel> sounds)
    : m_Store(store),
      source(output),
      m_BGMusic(output.HasMusic()),
      m_SoundOn(store.GetInt(KeyString::KEY_SETTING_SOUND, kOn) == kOn),
      m_MusicOn(store.GetInt(KeyString::KEY_SETTING_MUSIC, kOn) == kOn),
      m_ListSound(std::move(sounds)) {}

std::vector<SoundModel> SoundManager::DefaultSoundList(const AudioOutput& output) {
    std::vector<SoundModel> list;
    list.reserve(kSoundNameCount);
    for (SoundName name : AllSoundNames())
        list.push_back({EnumName(name), name, output.FindClip(name), DefaultVolume(name)});
    return list;
}

void SoundManager::Start() {
    if (IsMusicOn()) PlayBGMusic();
    else StopBGMusic();
}

void SoundManager::PlaySoundFx(SoundName sn) {
    if (!IsSoundOn()) return;
    const SoundModel* model = GetClip(sn);
    if (!model) return;
    if (sn != SoundName::BubblePop) {
        source.PlayEffect(*model->clip, model->volume);
        return;
    }
    // Ended pops must go before the count: with three handles stored and one finished, two remain
    // and the new pop plays. Without this step the limit, once reached, would block every later
    // pop.
    ForgetFinishedPops();
    if (static_cast<int>(playingClip.size()) >= kMaxOverlappingPops) return;
    const EffectHandle handle = source.PlayEffect(*model->clip, model->volume);
    if (handle != kNoEffect) playingClip.push_back(handle);
}

void SoundManager::PlayBGMusic() {
    // Asked again at each start, so music that became available after construction is still
    // played.
    m_BGMusic = source.HasMusic();
    if (m_BGMusic) source.PlayMusic(m_MusicVolume);
}

void SoundManager::StopBGMusic() { source.StopAll(); }

void SoundManager::StopAllSound() { source.StopAll(); }

void SoundManager::SoundClick(Sprite* img) {
    const bool wasOn = IsSoundOn();
    if (wasOn) OffSound();
    else OnSound();
    if (img) img->picture = wasOn ? SoundOff : SoundOn;
}

void SoundManager::MusicClick(Sprite* img) {
    const bool wasOn = IsMusicOn();
    if (wasOn) OffMusic();
    else OnMusic();
    if (img) img->picture = wasOn ? MusicOff : MusicOn;
}

void SoundManager::OnSound() {
    m_SoundOn = true;
    m_Store.SetInt(KeyString::KEY_SETTING_SOUND, kOn);
}

void SoundManager::OffSound() {
    m_SoundOn = false;
    m_Store.SetInt(KeyString::KEY_SETTING_SOUND, kOff);
    StopAllSound();
}

void SoundManager::OnMusic() {
    m_MusicOn = true;
    m_Store.SetInt(KeyString::KEY_SETTING_MUSIC, kOn);
    PlayBGMusic();
}

void SoundManager::OffMusic() {
    m_MusicOn = false;
    m_Store.SetInt(KeyString::KEY_SETTING_MUSIC, kOff);
    // Effects sounding at this moment are cut too, but the sound switch keeps its value and later
    // effects play.
    StopBGMusic();
}

const SoundModel* SoundManager::GetClip(SoundName name) const {
    const auto it = std::find_if(m_ListSound.begin(), m_ListSound.end(),
                                 [name](const SoundModel& m) { return m.soundName == name; });
    // The end test must come first. The pointer returned below points into m_ListSound, which does
    // not change after construction.
    if (it == m_ListSound.end() || !it->clip) return nullptr;
    return &*it;
}

int SoundManager::PlayingPopCount() {
    ForgetFinishedPops();
    return static_cast<int>(playingClip.size());
}

void SoundManager::ForgetFinishedPops() {
    std::erase_if(playingClip, [this](EffectHandle h) { return !source.IsEffectPlaying(h); });
}

}  // namespace hexpop
