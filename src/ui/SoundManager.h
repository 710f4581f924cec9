// The sound player of the UI shell: background music and every sound effect
// through one audio output, honouring the player's sound and music switches
// (settings "key_setting_sound" and "key_setting_music", 1 = on, the default
// when absent, 0 = off) and keeping at most three bubble pops sounding
// together. Game code reaches it through SoundPlayer::Play once the program's
// wiring registers it. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/SettingsStore.h"
#include "platform/SoundPlayer.h"
#include "platform/Sprite.h"

namespace hexpop {

// One entry of the sound list: the clip and volume played for a name.
struct SoundModel {
    std::string strName;
    SoundName soundName = SoundName::ButtonClick;
    std::optional<AudioClip> clip;
    float volume = 1;
};

class SoundManager final : public SoundPlayer {
public:
    static constexpr int kMaxOverlappingPops = 3;
    static constexpr float kDefaultMusicVolume = 0.45f;

    SoundManager(SettingsStore& store, AudioOutput& output, std::vector<SoundModel> sounds);
    // Every SoundName with the output's clip for it and the game's volume.
    static std::vector<SoundModel> DefaultSoundList(const AudioOutput& output);

    // Starts or stops the music as the music switch says.
    void Start();

    // Plays `sn` once over whatever sounds, when the sound switch is on and
    // the list has a clip for it; a bubble pop is dropped while three sound.
    void PlaySoundFx(SoundName sn);
    void PlaySound(SoundName name) override { PlaySoundFx(name); }

    void PlayBGMusic();
    void StopBGMusic();
    void StopAllSound();

    // The settings buttons: flip a switch and show its new state on `img`
    // (which may be null).
    void SoundClick(Sprite* img);
    void MusicClick(Sprite* img);

    // Turning sound off also silences the music until the music switch is
    // turned on again or the next start.
    void OnSound();
    void OffSound();
    void OnMusic();
    void OffMusic();

    bool IsSoundOn() const { return m_SoundOn; }
    bool IsMusicOn() const { return m_MusicOn; }

    // The first list entry for `name` that has a clip; null otherwise.
    const SoundModel* GetClip(SoundName name) const;

    void SetMusicVolume(float volume) { m_MusicVolume = volume; }
    int PlayingPopCount();

    std::string SoundOn = "SoundOn";
    std::string SoundOff = "SoundOff";
    std::string MusicOn = "MusicOn";
    std::string MusicOff = "MusicOff";

private:
    void ForgetFinishedPops();

    SettingsStore& m_Store;
    AudioOutput& source;
    bool m_BGMusic;
    // The switches as read at construction and set since: a sound effect
    // must not read the settings store.
    bool m_SoundOn;
    bool m_MusicOn;
    std::vector<SoundModel> m_ListSound;
    std::vector<EffectHandle> playingClip;
    float m_MusicVolume = kDefaultMusicVolume;
};

}  // namespace hexpop
