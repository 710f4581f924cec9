/*
 * Checks the rules by which SoundManager turns requests into sound: the two stored switches, the
 * limit on pops sounding together, the volumes and the lookup of clips. The manager reads its
 * switches from a memory store and plays into a recording output that logs effects and music
 * starts. Time passes only when a test calls Advance, so sounds overlap exactly as written. Stored
 * values and clip lengths that a test depends on are set before the manager or its sound list is
 * made.
 */
#include <gtest/gtest.h>

#include <set>

#include "flow/GameServices.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingAudioOutput.h"
#include "progress/KeyString.h"
#include "ui/SoundManager.h"

namespace hexpop {
namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    // emplace destroys the former manager, so a reference from an earlier call must not be used
    // after the next one. The store and output stay, which lets a second call act as a new run of
    // the game.
    SoundManager& Make() {
        m_Manager.emplace(m_Store, m_Output, SoundManager::DefaultSoundList(m_Output));
        return *m_Manager;
    }

    MemorySettingsStore m_Store;
    // Clips last 0.25 s here, which the pop timings below rely on.
    RecordingAudioOutput m_Output{0.25f};
    // Declared last so that it is destroyed first, while the store and output it was given still
    // exist.
    std::optional<SoundManager> m_Manager;
};

TEST_F(SoundManagerTest, SwitchesAreOnWhenAbsentAndMusicStartsWithThem) {
    SoundManager& sm = Make();
    EXPECT_TRUE(sm.IsSoundOn());
    EXPECT_TRUE(sm.IsMusicOn());
    sm.Start();
    EXPECT_TRUE(m_Output.IsMusicPlaying());
    EXPECT_FLOAT_EQ(m_Output.MusicVolume(), SoundManager::kDefaultMusicVolume);
    sm.PlaySoundFx(SoundName::Win);
    EXPECT_EQ(m_Output.CountPlayed(SoundName::Win), 1u);
    // Reading an absent switch gives on but must not write it: the key appears only once the
    // player changes the setting.
    EXPECT_FALSE(m_Store.HasKey(KeyString::KEY_SETTING_SOUND));
    EXPECT_FALSE(m_Store.HasKey(KeyString::KEY_SETTING_MUSIC));
}

TEST_F(SoundManagerTest, SoundOffFromAnEarlierRunPlaysMusicButNoEffect) {
    // Stored before Make, as if left by an earlier run.
    m_Store.SetInt(KeyString::KEY_SETTING_SOUND, 0);
    SoundManager& sm = Make();
    sm.Start();
    EXPECT_TRUE(m_Output.IsMusicPlaying());
    for (SoundName name : AllSoundNames()) sm.PlaySoundFx(name);
    EXPECT_TRUE(m_Output.Effects().empty());
}

TEST_F(SoundManagerTest, MusicOffFromAnEarlierRunKeepsSilenceAndEffectsPlay) {
    m_Store.SetInt(KeyString::KEY_SETTING_MUSIC, 0);
    SoundManager& sm = Make();
    sm.Start();
    EXPECT_FALSE(m_Output.IsMusicPlaying());
    // Counting starts also rules out music that began and was stopped again at once.
    EXPECT_EQ(m_Output.MusicStarts(), 0);
    sm.PlaySoundFx(SoundName::ButtonClick);
    EXPECT_EQ(m_Output.CountPlayed(SoundName::ButtonClick), 1u);
}

// Only a stored 1 means on; 2 and -1 both read as off, so the test is not simply for a value other
// than 0.
TEST_F(SoundManagerTest, AnyValueButOneIsOff) {
    m_Store.SetInt(KeyString::KEY_SETTING_SOUND, 2);
    m_Store.SetInt(KeyString::KEY_SETTING_MUSIC, -1);
    SoundManager& sm = Make();
    sm.Start();
    sm.PlaySoundFx(SoundName::Bomb);
    EXPECT_FALSE(m_Output.IsMusicPlaying());
    EXPECT_TRUE(m_Output.Effects().empty());
}

TEST_F(SoundManagerTest, SoundClickFlipsStoredSwitchAndPicture) {
    SoundManager& sm = Make();
    sm.Start();
    Sprite img;
    sm.SoundClick(&img);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(m_Store.GetInt(KeyString::KEY_SETTING_SOUND, -1), 0);
    EXPECT_EQ(img.picture, sm.SoundOff);
    sm.PlaySoundFx(SoundName::ButtonClick);
    EXPECT_TRUE(m_Output.Effects().empty());

    sm.SoundClick(&img);
    EXPECT_EQ(m_Store.GetInt(KeyString::KEY_SETTING_SOUND, -1), 1);
    EXPECT_EQ(img.picture, sm.SoundOn);
    sm.PlaySoundFx(SoundName::ButtonClick);
    EXPECT_EQ(m_Output.CountPlayed(SoundName::ButtonClick), 1u);
    // The picture is optional: with a null sprite the switch still flips.
    sm.SoundClick(nullptr);
    EXPECT_FALSE(sm.IsSoundOn());
}

TEST_F(SoundManagerTest, SoundOffSilencesMusicUntilMusicIsSwitchedOffAndOn) {
    SoundManager& sm = Make();
    sm.Start();
    // Gives the output an effect in progress, so that SoundingCount shows that switching sound off
    // cuts it short too.
    sm.PlaySoundFx(SoundName::Meteor);
    sm.SoundClick(nullptr);
    EXPECT_FALSE(m_Output.IsMusicPlaying());
    EXPECT_EQ(m_Output.SoundingCount(), 0u);

    sm.SoundClick(nullptr);
    EXPECT_FALSE(m_Output.IsMusicPlaying()) << "turning sound on does not restart the music";

    Sprite img;
    // The music is silent but its own switch is still on, so the first click turns it off and only
    // the second starts the music.
    sm.MusicClick(&img);
    EXPECT_EQ(img.picture, sm.MusicOff);
    EXPECT_EQ(m_Store.GetInt(KeyString::KEY_SETTING_MUSIC, -1), 0);
    EXPECT_FALSE(m_Output.IsMusicPlaying());
    sm.MusicClick(&img);
    EXPECT_EQ(img.picture, sm.MusicOn);
    EXPECT_EQ(m_Store.GetInt(KeyString::KEY_SETTING_MUSIC, -1), 1);
    EXPECT_TRUE(m_Output.IsMusicPlaying());
}

TEST_F(SoundManagerTest, SwitchesPersistAcrossManagers) {
    Make().SoundClick(nullptr);
    // Uses the same manager as the line above; another Make here would replace it.
    m_Manager->MusicClick(nullptr);
    // Empties the shared output, so that what plays later comes from the next manager.
    m_Output.StopAll();

    SoundManager& next = Make();
    next.Start();
    EXPECT_FALSE(next.IsSoundOn());
    EXPECT_FALSE(next.IsMusicOn());
    EXPECT_FALSE(m_Output.IsMusicPlaying());
    // Both switches go back on through the setters, and the third manager must find them so in the
    // store.
    next.OnMusic();
    next.OnSound();

    SoundManager& third = Make();
    third.Start();
    EXPECT_TRUE(m_Output.IsMusicPlaying());
    third.PlaySoundFx(SoundName::Star1);
    EXPECT_EQ(m_Output.CountPlayed(SoundName::Star1), 1u);
}

TEST_F(SoundManagerTest, MusicSwitchWithoutMusicTrackPlaysNothing) {
    m_Output.SetHasMusic(false);
    SoundManager& sm = Make();
    sm.Start();
    sm.OnMusic();
    EXPECT_EQ(m_Output.MusicStarts(), 0);
    // A missing track does not change the switch; the player's choice stays on.
    EXPECT_TRUE(sm.IsMusicOn());
}

// No time passes between the calls, so the first three pops hold the slots and the other seven are
// dropped, not queued.
TEST_F(SoundManagerTest, TenPopsInOneFrameSoundThree) {
    SoundManager& sm = Make();
    for (int i = 0; i < 10; ++i) sm.PlaySoundFx(SoundName::BubblePop);
    EXPECT_EQ(m_Output.CountPlayed(SoundName::BubblePop), 3u);
    EXPECT_EQ(sm.PlayingPopCount(), 3);
}

TEST_F(SoundManagerTest, PopLimitLeavesOtherEffectsAlone) {
    SoundManager& sm = Make();
    for (int i = 0; i < 4; ++i) sm.PlaySoundFx(SoundName::BubblePop);
    sm.PlaySoundFx(SoundName::Bomb);
    // Two bombs at once both sound, since the limit counts pops only.
    sm.PlaySoundFx(SoundName::Bomb);
    sm.PlaySoundFx(SoundName::BubbleImpact);
    EXPECT_EQ(m_Output.CountPlayed(SoundName::BubblePop), 3u);
    EXPECT_EQ(m_Output.CountPlayed(SoundName::Bomb), 2u);
    EXPECT_EQ(m_Output.CountPlayed(SoundName::BubbleImpact), 1u);
}

TEST_F(SoundManagerTest, PopSlotFreesWhenAPopEnds) {
    SoundManager& sm = Make();
    sm.PlaySoundFx(SoundName::BubblePop);
    // The first pop ends at 0.25 s. The next two start at 0.1 s and end at 0.35 s, and the fourth
    // request finds no free slot.
    m_Output.Advance(0.1);
    sm.PlaySoundFx(SoundName::BubblePop);
    sm.PlaySoundFx(SoundName::BubblePop);
    sm.PlaySoundFx(SoundName::BubblePop);
    EXPECT_EQ(m_Output.CountPlayed(SoundName::BubblePop), 3u);

    m_Output.Advance(0.16);  // only the first pop (0.25 s) has ended
    // At 0.26 s one slot is free: this pop takes it, for a total of 4, and the next is refused.
    sm.PlaySoundFx(SoundName::BubblePop);
    sm.PlaySoundFx(SoundName::BubblePop);
    EXPECT_EQ(m_Output.CountPlayed(SoundName::BubblePop), 4u);

    // At 1.26 s all pops have ended, so three of the five requests play and the total goes from 4
    // to 7.
    m_Output.Advance(1.0);
    EXPECT_EQ(sm.PlayingPopCount(), 0);
    for (int i = 0; i < 5; ++i) sm.PlaySoundFx(SoundName::BubblePop);
    EXPECT_EQ(m_Output.CountPlayed(SoundName::BubblePop), 7u);
}

TEST_F(SoundManagerTest, StoppedPopsFreeTheirSlots) {
    SoundManager& sm = Make();
    for (int i = 0; i < 3; ++i) sm.PlaySoundFx(SoundName::BubblePop);
    // No time has passed, so the slot can only come free through the stop itself, not by a clip
    // reaching its end.
    sm.StopAllSound();
    sm.PlaySoundFx(SoundName::BubblePop);
    EXPECT_EQ(m_Output.CountPlayed(SoundName::BubblePop), 4u);
}

TEST_F(SoundManagerTest, EffectsPlayAtTheirListVolume) {
    std::vector<SoundModel> list = SoundManager::DefaultSoundList(m_Output);
    // Indexing by the enum value relies on the default list being in enum order.
    list[ToInt(SoundName::Diamond)].volume = 0.3f;
    SoundManager sm(m_Store, m_Output, list);
    sm.PlaySoundFx(SoundName::Diamond);
    ASSERT_EQ(m_Output.Effects().size(), 1u);
    EXPECT_FLOAT_EQ(m_Output.Effects()[0].volume, 0.3f);
}

TEST_F(SoundManagerTest, DefaultListHasOneModelWithClipPerName) {
    const std::vector<SoundModel> list = SoundManager::DefaultSoundList(m_Output);
    ASSERT_EQ(list.size(), static_cast<size_t>(kSoundNameCount));
    SoundManager& sm = Make();
    std::set<std::string> labels;
    for (SoundName name : AllSoundNames()) {
        const SoundModel* model = sm.GetClip(name);
        // ASSERT rather than EXPECT, because the model is dereferenced below.
        ASSERT_NE(model, nullptr) << EnumName(name);
        EXPECT_EQ(model->soundName, name);
        EXPECT_EQ(model->strName, EnumName(name));
        EXPECT_EQ(model->clip->sound, name);
        EXPECT_GT(model->volume, 0.0f);
        EXPECT_LE(model->volume, 1.0f);
        labels.insert(model->strName);
    }
    // A set drops duplicates, so equal sizes mean that no two models share a label.
    EXPECT_EQ(labels.size(), list.size());
}

TEST_F(SoundManagerTest, NameWithoutEntryOrClipPlaysNothing) {
    // Set before the list is built, so Moss has no clip to play. Cheer2 loses its whole entry
    // instead, and GetClip answers null in both cases.
    m_Output.SetClipLength(SoundName::Moss, 0);
    std::vector<SoundModel> list = SoundManager::DefaultSoundList(m_Output);
    std::erase_if(list, [](const SoundModel& m) { return m.soundName == SoundName::Cheer2; });
    SoundManager sm(m_Store, m_Output, list);
    EXPECT_EQ(sm.GetClip(SoundName::Moss), nullptr);
    EXPECT_EQ(sm.GetClip(SoundName::Cheer2), nullptr);
    sm.PlaySoundFx(SoundName::Moss);
    sm.PlaySoundFx(SoundName::Cheer2);
    EXPECT_TRUE(m_Output.Effects().empty());
}

TEST_F(SoundManagerTest, FirstEntryWithANameWins) {
    std::vector<SoundModel> list = SoundManager::DefaultSoundList(m_Output);
    // The regular ButtonClick entry stays further down the list; the volume of 0.1 shows that the
    // lookup stops at the first match. The clip is borrowed from the first entry, as only the
    // volume matters here.
    list.insert(list.begin(), SoundModel{"quiet click", SoundName::ButtonClick, list[0].clip, 0.1f});
    SoundManager sm(m_Store, m_Output, list);
    sm.PlaySoundFx(SoundName::ButtonClick);
    ASSERT_EQ(m_Output.Effects().size(), 1u);
    EXPECT_FLOAT_EQ(m_Output.Effects()[0].volume, 0.1f);
}

TEST_F(SoundManagerTest, SoundPlayerReachesTheRegisteredManager) {
    SoundManager& sm = Make();
    {
        // The static SoundPlayer finds the manager through these services, so the call has to be
        // made while they exist.
        const GameServices services{{.sounds = &sm}};
        SoundPlayer::Play(SoundName::Open_Ads);
    }
    EXPECT_EQ(m_Output.CountPlayed(SoundName::Open_Ads), 1u);
}

TEST(NullAudioOutputTest, SoundManagerOnItIsSilentAndSafe) {
    MemorySettingsStore store;
    NullAudioOutput output;
    SoundManager sm(store, output, SoundManager::DefaultSoundList(output));
    sm.Start();
    for (SoundName name : AllSoundNames()) {
        // This output offers no clips, so each lookup gives null and playing must cope with that.
        sm.PlaySoundFx(name);
        EXPECT_EQ(sm.GetClip(name), nullptr);
    }
    // Off and on again: the second click asks for music, which this output does not play.
    sm.MusicClick(nullptr);
    sm.MusicClick(nullptr);
    EXPECT_FALSE(output.IsMusicPlaying());
}

}  // namespace
}  // namespace hexpop
