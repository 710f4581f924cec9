/*
 * Exercises SdlAudio on SDL's dummy driver: clips, effect handles, music, closing the device after
 * silence and making sounds on demand. The fixture's tests share one instance, and SetUp stops its
 * sounds before each. The times handed to Update grow from test to test, because that instance
 * lives through all of them. Opening and closing the device and making clips happen in the
 * background, so tests call Settle before they look at the results.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <memory>

#include "assets/sound/SoundSynth.h"
#include "core/AllocationCounter.h"
#include "platform/MemorySettingsStore.h"
#include "platform/sdl/SdlAudio.h"
#include "ui/SoundManager.h"

namespace hexpop {
namespace {

// One device for the suite: opening it synthesises every sound.
class SdlAudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_Audio = std::make_unique<SdlAudio>("dummy");
        s_Audio->Settle();
    }
    // Destroys the shared instance here and not among the static destructors after main.
    static void TearDownTestSuite() { s_Audio.reset(); }
    // Stopping everything frees the channels that the last test filled. If the device is not open,
    // the failed assertion keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(s_Audio->IsOpen());
        s_Audio->StopAll();
    }

    static inline std::unique_ptr<SdlAudio> s_Audio;
};

TEST_F(SdlAudioTest, OpensTheRequestedDriverWithEveryClipAndTheMusic) {
    EXPECT_EQ(s_Audio->DriverName(), "dummy");
    for (SoundName name : AllSoundNames()) {
        const auto clip = s_Audio->FindClip(name);
        ASSERT_TRUE(clip) << EnumName(name);
        EXPECT_EQ(clip->sound, name);
        // Samples divided by the rate give seconds; the clip may differ from that by up to a
        // millisecond.
        const double synthesised = synth::SynthesizeSound(name).size() / double(synth::kSynthRate);
        EXPECT_NEAR(clip->length, synthesised, 1e-3) << EnumName(name);
    }
    EXPECT_TRUE(s_Audio->HasMusic());
}

TEST_F(SdlAudioTest, EffectHandlesFollowTheirPlayback) {
    const auto clip = s_Audio->FindClip(SoundName::Win);
    ASSERT_TRUE(clip);
    const EffectHandle first = s_Audio->PlayEffect(*clip, 1.0f);
    const EffectHandle second = s_Audio->PlayEffect(*clip, 0.5f);
    ASSERT_NE(first, kNoEffect);
    ASSERT_NE(second, kNoEffect);
    // The same clip played twice gives two handles: a handle names one playback, not the clip.
    EXPECT_NE(first, second);
    EXPECT_TRUE(s_Audio->IsEffectPlaying(first));
    EXPECT_TRUE(s_Audio->IsEffectPlaying(second));
    s_Audio->StopAll();
    EXPECT_FALSE(s_Audio->IsEffectPlaying(first));
    EXPECT_FALSE(s_Audio->IsEffectPlaying(second));

    // The freed channel plays another effect; the old handle stays ended.
    const EffectHandle third = s_Audio->PlayEffect(*clip, 1.0f);
    EXPECT_TRUE(s_Audio->IsEffectPlaying(third));
    EXPECT_FALSE(s_Audio->IsEffectPlaying(first));
    // The no-effect value and a number that was not handed out here both count as not playing.
    EXPECT_FALSE(s_Audio->IsEffectPlaying(kNoEffect));
    EXPECT_FALSE(s_Audio->IsEffectPlaying(12345));
}

// The play after the last free channel gets kNoEffect. This relies on the first clip still
// sounding when the last is asked for, so a very short clip would not do here.
TEST_F(SdlAudioTest, EffectsBeyondTheChannelsAreDropped) {
    const auto clip = s_Audio->FindClip(SoundName::Cheer2);
    ASSERT_TRUE(clip);
    for (int i = 0; i < SdlAudio::kEffectChannels; ++i) EXPECT_NE(s_Audio->PlayEffect(*clip, 1.0f), kNoEffect);
    EXPECT_EQ(s_Audio->PlayEffect(*clip, 1.0f), kNoEffect);
}

TEST_F(SdlAudioTest, MusicStartsStopsAndStopsWithEverything) {
    s_Audio->PlayMusic(0.5f);
    EXPECT_TRUE(s_Audio->IsMusicPlaying());
    s_Audio->StopMusic();
    EXPECT_FALSE(s_Audio->IsMusicPlaying());
    // The music starts again so that StopAll has something to stop; StopMusic has already been
    // checked by itself.
    s_Audio->PlayMusic(0.5f);
    s_Audio->StopAll();
    EXPECT_FALSE(s_Audio->IsMusicPlaying());
}

TEST_F(SdlAudioTest, SoundManagerKeepsThreePopsOnTheDevice) {
    MemorySettingsStore store;
    SoundManager manager(store, *s_Audio, SoundManager::DefaultSoundList(*s_Audio));
    manager.Start();
    EXPECT_TRUE(s_Audio->IsMusicPlaying());
    // The limit of three comes from the manager: the device has been asked for nothing else, and
    // the test above shows it refuses only when its channels are full.
    for (int i = 0; i < 10; ++i) manager.PlaySoundFx(SoundName::BubblePop);
    EXPECT_EQ(manager.PlayingPopCount(), 3);
    // One click from the sounding state silences everything, the music as well as the pops.
    manager.SoundClick(nullptr);
    EXPECT_FALSE(s_Audio->IsMusicPlaying());
    EXPECT_EQ(manager.PlayingPopCount(), 0);
}

TEST_F(SdlAudioTest, ASilentDeviceRestsAndWakesForTheNextSound) {
    const auto clip = s_Audio->FindClip(SoundName::ButtonClick);
    ASSERT_TRUE(clip);
    const double rest = SdlAudio::kRestAfterSeconds;
    s_Audio->PlayMusic(0.5f);
    s_Audio->Update(100.0);
    // Twice the rest time goes by, yet the device stays awake because the music still plays.
    s_Audio->Update(100.0 + rest * 2);
    EXPECT_TRUE(s_Audio->IsAwake()) << "music keeps the device open";

    s_Audio->StopAll();
    // The first silent Update marks where the silence begins and a later one measures it. Half the
    // rest time is too little, and exactly the rest time is enough.
    s_Audio->Update(200.0);
    s_Audio->Update(200.0 + rest * 0.5);
    EXPECT_TRUE(s_Audio->IsAwake()) << "silent for less than the rest time";
    s_Audio->Update(200.0 + rest);
    EXPECT_FALSE(s_Audio->IsAwake());
    // IsAwake is already false after the Update, but the mixer is asked only once Settle has let
    // the closing finish. Mix_QuerySpec returns 0 when no device is open.
    s_Audio->Settle();
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the mixer's device is closed";
    EXPECT_FALSE(s_Audio->IsMusicPlaying());
    EXPECT_TRUE(s_Audio->IsOpen()) << "sound stays available";

    // The effect waits for the worker to open the device, and counts as
    // playing meanwhile.
    const EffectHandle effect = s_Audio->PlayEffect(*clip, 1.0f);
    EXPECT_TRUE(s_Audio->IsEffectPlaying(effect));
    EXPECT_TRUE(s_Audio->HasWaiting());
    s_Audio->Settle();
    EXPECT_FALSE(s_Audio->HasWaiting());
    EXPECT_TRUE(s_Audio->IsAwake());
    EXPECT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(s_Audio->IsEffectPlaying(effect));
    EXPECT_NE(Mix_Playing(-1), 0) << "the waiting effect sounds";
    // The effect that waited holds one channel, so exactly kEffectChannels - 1 more must fit.
    for (int i = 0; i < SdlAudio::kEffectChannels - 1; ++i) EXPECT_NE(s_Audio->PlayEffect(*clip, 1.0f), kNoEffect);
    s_Audio->StopAll();
    // Sends the device to rest a second time, so that music rather than an effect has to wake it.
    s_Audio->Update(300.0);
    s_Audio->Update(300.0 + rest);
    ASSERT_FALSE(s_Audio->IsAwake());
    s_Audio->PlayMusic(0.5f);
    EXPECT_TRUE(s_Audio->IsMusicPlaying());
    s_Audio->Settle();
    EXPECT_TRUE(s_Audio->IsAwake());
    EXPECT_NE(Mix_PlayingMusic(), 0) << "the waiting music plays";
}

// The worker opens the device again; the game thread asks and later starts
// the waiting effect, allocating nothing.
TEST_F(SdlAudioTest, WakingTheRestingDeviceAllocatesNothingOnTheGameThread) {
    const auto clip = s_Audio->FindClip(SoundName::BubblePop);
    ASSERT_TRUE(clip);
    // Brings the device to rest whatever state the last test left it in: SetUp stopped the sounds,
    // these two updates span the rest time and Settle lets the closing finish.
    s_Audio->Update(400.0);
    s_Audio->Update(400.0 + SdlAudio::kRestAfterSeconds);
    s_Audio->Settle();
    ASSERT_FALSE(s_Audio->IsAwake());

    // Read after the clip lookup and the closing, so that only the play, the update and the wait
    // are held to zero allocations.
    const uint64_t before = ThreadAllocationCount();
    const EffectHandle effect = s_Audio->PlayEffect(*clip, 1.0f);
    s_Audio->Update(400.0 + SdlAudio::kRestAfterSeconds + 0.02);
    s_Audio->Settle();
    EXPECT_EQ(ThreadAllocationCount() - before, 0u);
    EXPECT_TRUE(s_Audio->IsAwake());
    EXPECT_TRUE(s_Audio->IsEffectPlaying(effect));
}

// A long clip is not held between uses: asked for, it is made again and
// sounds; left unused, it is dropped.
TEST_F(SdlAudioTest, ALongClipIsMadeWhenAskedForAndDroppedWhenUnused) {
    const auto win = s_Audio->FindClip(SoundName::Win);
    ASSERT_TRUE(win);
    // The clip must be long enough not to be kept for good, or the byte counts below would not
    // change.
    ASSERT_GE(win->length, SdlAudio::kKeptSeconds);
    s_Audio->Settle();
    s_Audio->Update(1000.0);
    // The baseline without this clip. Making it must add two bytes per sample, so 1000 samples
    // would add 2000 bytes, and dropping it must come back to exactly this figure.
    const std::size_t held = s_Audio->HeldEffectBytes();
    const EffectHandle effect = s_Audio->PlayEffect(*win, 1.0f);
    EXPECT_TRUE(s_Audio->IsEffectPlaying(effect));
    s_Audio->Settle();
    EXPECT_TRUE(s_Audio->IsEffectPlaying(effect));
    EXPECT_NE(Mix_Playing(-1), 0) << "the clip sounds once made";
    const std::size_t samples = synth::SynthesizeSound(SoundName::Win).size();
    EXPECT_EQ(s_Audio->HeldEffectBytes(), held + samples * sizeof(int16_t));

    s_Audio->Update(1000.0 + SdlAudio::kDropAfterSeconds * 0.5);
    EXPECT_EQ(s_Audio->HeldEffectBytes(), held + samples * sizeof(int16_t)) << "kept while it plays or was just used";
    // A clip that still sounds is kept, so it is stopped before the update that should drop it.
    s_Audio->StopAll();
    s_Audio->Update(1000.0 + SdlAudio::kDropAfterSeconds);
    EXPECT_EQ(s_Audio->HeldEffectBytes(), held);
}

// This suite and the next make their own instances. Tests of different suites do not interleave,
// so the shared one is not alive at the same time, which matters because SDL_mixer has a single
// device per process.
TEST(SdlAudioFallbackTest, UnknownDriverFallsBackToDummy) {
    SdlAudio audio("no-such-driver");
    audio.Settle();
    ASSERT_TRUE(audio.IsOpen());
    EXPECT_EQ(audio.DriverName(), "dummy");
    EXPECT_TRUE(audio.FindClip(SoundName::ButtonClick));
}

// HasMusic says that music can be played, not that its samples exist: they take 0 bytes until the
// first PlayMusic. The shared instance has played music before, so this needs a new one.
TEST(SdlAudioMusicTest, TheMusicIsMadeWhenFirstPlayed) {
    SdlAudio audio("dummy");
    audio.Settle();
    ASSERT_TRUE(audio.HasMusic());
    EXPECT_EQ(audio.MusicBytes(), 0u);
    audio.PlayMusic(1.0f);
    EXPECT_TRUE(audio.IsMusicPlaying()) << "waiting counts as playing";
    audio.Settle();
    EXPECT_GT(audio.MusicBytes(), 0u);
    EXPECT_TRUE(audio.IsAwake());
    EXPECT_NE(Mix_PlayingMusic(), 0);
}

}  // namespace
}  // namespace hexpop
