#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <memory>

#include "assets/sound/SoundSynth.h"
#include "platform/MemorySettingsStore.h"
#include "platform/sdl/SdlAudio.h"
#include "ui/SoundManager.h"

namespace hexpop {
namespace {

// One device for the suite: opening it synthesises every sound.
class SdlAudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_Audio = std::make_unique<SdlAudio>("dummy"); }
    static void TearDownTestSuite() { s_Audio.reset(); }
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
    EXPECT_FALSE(s_Audio->IsEffectPlaying(kNoEffect));
    EXPECT_FALSE(s_Audio->IsEffectPlaying(12345));
}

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
    s_Audio->PlayMusic(0.5f);
    s_Audio->StopAll();
    EXPECT_FALSE(s_Audio->IsMusicPlaying());
}

TEST_F(SdlAudioTest, SoundManagerKeepsThreePopsOnTheDevice) {
    MemorySettingsStore store;
    SoundManager manager(store, *s_Audio, SoundManager::DefaultSoundList(*s_Audio));
    manager.Start();
    EXPECT_TRUE(s_Audio->IsMusicPlaying());
    for (int i = 0; i < 10; ++i) manager.PlaySoundFx(SoundName::BubblePop);
    EXPECT_EQ(manager.PlayingPopCount(), 3);
    manager.SoundClick(nullptr);
    EXPECT_FALSE(s_Audio->IsMusicPlaying());
    EXPECT_EQ(manager.PlayingPopCount(), 0);
}

TEST_F(SdlAudioTest, ASilentDeviceRestsAndWakesForTheNextSound) {
    const auto clip = s_Audio->FindClip(SoundName::ButtonClick);
    ASSERT_TRUE(clip);
    const double rest = SdlAudio::kRestAfterSeconds;
    s_Audio->PlayMusic(0.5f);
    s_Audio->Rest(100.0);
    s_Audio->Rest(100.0 + rest * 2);
    EXPECT_TRUE(s_Audio->IsAwake()) << "music keeps the device open";

    s_Audio->StopAll();
    s_Audio->Rest(200.0);
    s_Audio->Rest(200.0 + rest * 0.5);
    EXPECT_TRUE(s_Audio->IsAwake()) << "silent for less than the rest time";
    s_Audio->Rest(200.0 + rest);
    EXPECT_FALSE(s_Audio->IsAwake());
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the mixer's device is closed";
    EXPECT_FALSE(s_Audio->IsMusicPlaying());
    EXPECT_TRUE(s_Audio->IsOpen()) << "sound stays available";

    const EffectHandle effect = s_Audio->PlayEffect(*clip, 1.0f);
    EXPECT_TRUE(s_Audio->IsAwake());
    EXPECT_TRUE(s_Audio->IsEffectPlaying(effect));
    for (int i = 0; i < SdlAudio::kEffectChannels - 1; ++i) EXPECT_NE(s_Audio->PlayEffect(*clip, 1.0f), kNoEffect);
    s_Audio->StopAll();
    s_Audio->Rest(300.0);
    s_Audio->Rest(300.0 + rest);
    ASSERT_FALSE(s_Audio->IsAwake());
    s_Audio->PlayMusic(0.5f);
    EXPECT_TRUE(s_Audio->IsMusicPlaying());
}

TEST(SdlAudioFallbackTest, UnknownDriverFallsBackToDummy) {
    SdlAudio audio("no-such-driver");
    ASSERT_TRUE(audio.IsOpen());
    EXPECT_EQ(audio.DriverName(), "dummy");
    EXPECT_TRUE(audio.FindClip(SoundName::ButtonClick));
}

}  // namespace
}  // namespace hexpop
