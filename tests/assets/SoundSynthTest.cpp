/*
 * Synthesizes the effects and the music loop and judges the samples by measurement: peak,
 * loudness, likeness of spectra and smoothness of the loop's join. The rendered sounds and music
 * are built on first use and then shared read-only, so the tests may run in any order. For
 * likeness, each sound passes through a windowed Fourier transform into a fingerprint, and
 * fingerprints are compared in pairs. The last test encodes known samples as a WAV file and reads
 * the bytes back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <string>
#include <vector>

#include "assets/sound/MusicSynth.h"
#include "assets/sound/SoundSynth.h"
#include "assets/sound/WavFile.h"
#include "platform/Audio.h"

namespace hexpop::synth {
namespace {

struct NamedSound {
    std::string name;
    Samples samples;
};

const std::vector<NamedSound>& AllSounds() {
    static const std::vector<NamedSound> sounds = [] {
        std::vector<NamedSound> out;
        // The name carries the variant number, as in BubblePop#3, by which the likeness test
        // recognises pop variants.
        for (SoundName name : AllSoundNames())
            for (int v = 0; v < VariantCount(name); ++v)
                out.push_back({EnumName(name) + "#" + std::to_string(v), SynthesizeSound(name, v)});
        return out;
    }();
    return sounds;
}

const Samples& Music() {
    static const Samples music = SynthesizeMusic();
    return music;
}

// Root mean square of `count` samples; the range must lie inside `s` and must not be empty.
double Rms(const Samples& s, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / count);
}

// In-place radix-2 transform; the length must be a power of two.
void Fft(std::vector<std::complex<float>>& a) {
    const std::size_t n = a.size();
    // Reorders by reversed index bits, which the butterflies below rely on. For 8 values j runs 4,
    // 2, 6, 1, 5, 3, 7, and the test i < j swaps each pair once instead of twice.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Merges transforms of half the length into ones of length len, doubling until the whole array
    // is one.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const float ang = -2.0f * std::numbers::pi_v<float> / len;
        const std::complex<float> wl(std::cos(ang), std::sin(ang));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<float> w(1);
            for (std::size_t k = 0; k < len / 2; ++k, w *= wl) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// How a sound's energy spreads over 24 log-spaced bands (60 Hz to 16 kHz)
// in each quarter of its length, as a unit vector: two sounds that a
// listener would take for the same one have nearly parallel fingerprints.
std::vector<double> Fingerprint(const Samples& s) {
    constexpr std::size_t kFrame = 1024, kBands = 24, kQuarters = 4;
    std::vector<double> f(kBands * kQuarters, 0.0);
    // Frames overlap by half, so the Hann windows of neighbours add up to 1 and samples between
    // two frames weigh the same. Past the end the frame stays zero.
    for (std::size_t start = 0; start < s.size(); start += kFrame / 2) {
        std::vector<std::complex<float>> frame(kFrame);
        for (std::size_t i = 0; i < kFrame && start + i < s.size(); ++i) {
            const float hann = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * i / kFrame);
            frame[i] = s[start + i] * hann;
        }
        Fft(frame);
        const std::size_t quarter = std::min(kQuarters - 1, start * kQuarters / s.size());
        for (std::size_t bin = 1; bin < kFrame / 2; ++bin) {
            const double hz = double(bin) * kSynthRate / kFrame;
            // Equal frequency ratios get equal widths: 960 Hz gives 11.9 and so falls in band 11.
            // Bins outside 60 Hz to 16 kHz are skipped, since they would index outside the
            // quarter.
            const double pos = std::log(hz / 60.0) / std::log(16000.0 / 60.0) * kBands;
            if (pos < 0 || pos >= kBands) continue;
            f[quarter * kBands + static_cast<std::size_t>(pos)] += std::norm(frame[bin]);
        }
    }
    double norm = 0;
    for (double& v : f) {
        v = std::pow(v, 0.75);  // compressed a little, so quieter parts count too
        norm += v * v;
    }
    for (double& v : f) v /= std::sqrt(norm);
    return f;
}

// Cosine of the angle between two unit vectors. The values are never negative, so it runs from 0
// (no shared band) to 1 (the same spread).
double Similarity(const std::vector<double>& a, const std::vector<double>& b) {
    double dot = 0;
    for (std::size_t i = 0; i < a.size(); ++i) dot += a[i] * b[i];
    return dot;
}

TEST(SoundSynthTest, EverySoundIsAudibleShortAndWithinRange) {
    for (const NamedSound& s : AllSounds()) {
        SCOPED_TRACE(s.name);
        ASSERT_GT(s.samples.size(), SampleCount(0.03));
        EXPECT_LE(s.samples.size(), SampleCount(2.5));
        for (float v : s.samples) ASSERT_TRUE(std::isfinite(v));
        const float peak = Peak(s.samples);
        EXPECT_LE(peak, 1.0f);
        // Effects are levelled to a common peak, so this fails for one that is too quiet as well
        // as one that is too loud.
        EXPECT_NEAR(peak, kEffectPeak, 1e-3f);
        EXPECT_GT(Rms(s.samples, 0, s.samples.size()), 0.02);
        EXPECT_LT(std::fabs(s.samples.front()), 0.01f) << "starts with a click";
        EXPECT_LT(std::fabs(s.samples.back()), 0.01f) << "ends with a click";
    }
}

TEST(SoundSynthTest, SoundsDifferFromEachOther) {
    const auto& sounds = AllSounds();
    std::vector<std::vector<double>> prints;
    for (const NamedSound& s : sounds) prints.push_back(Fingerprint(s.samples));
    // Starting b after a compares each pair once and never a sound with itself.
    for (std::size_t a = 0; a < sounds.size(); ++a) {
        for (std::size_t b = a + 1; b < sounds.size(); ++b) {
            const bool popVariants =
                sounds[a].name.starts_with("BubblePop#") && sounds[b].name.starts_with("BubblePop#");
            // Pop variants are meant to be alike, only at another pitch.
            const double limit = popVariants ? 0.99 : 0.9;
            EXPECT_LT(Similarity(prints[a], prints[b]), limit) << sounds[a].name << " vs " << sounds[b].name;
            EXPECT_NE(sounds[a].samples, sounds[b].samples);
        }
    }
}

TEST(SoundSynthTest, SynthesisIsRepeatable) {
    EXPECT_EQ(SynthesizeSound(SoundName::Cheer2), SynthesizeSound(SoundName::Cheer2));
    // Variant numbers wrap round instead of being clamped: with four pop variants 5 becomes 1 and
    // -1 becomes 3. With a single variant any number gives 0.
    EXPECT_EQ(SynthesizeSound(SoundName::BubblePop, 5), SynthesizeSound(SoundName::BubblePop, 1));
    EXPECT_EQ(SynthesizeSound(SoundName::BubblePop, -1), SynthesizeSound(SoundName::BubblePop, 3));
    EXPECT_EQ(SynthesizeSound(SoundName::Win, 7), SynthesizeSound(SoundName::Win, 0));
}

TEST(MusicSynthTest, LoopHasItsLengthAndLevel) {
    const Samples& m = Music();
    ASSERT_EQ(m.size(), SampleCount(kMusicLoopSeconds));
    EXPECT_GE(kMusicLoopSeconds, 16.0);
    EXPECT_LE(kMusicLoopSeconds, 30.0);
    for (float v : m) ASSERT_TRUE(std::isfinite(v));
    EXPECT_LE(Peak(m), 0.701f);
    // Never drops out: every beat carries sound.
    const std::size_t beat = SampleCount(kMusicBeatSeconds);
    for (std::size_t at = 0; at + beat <= m.size(); at += beat) EXPECT_GT(Rms(m, at, beat), 0.03) << "beat at " << at;
}

TEST(MusicSynthTest, EndJoinsStartWithoutSeam) {
    const Samples& m = Music();
    std::vector<float> steps;
    for (std::size_t i = 1; i < m.size(); ++i) steps.push_back(std::fabs(m[i] - m[i - 1]));
    std::sort(steps.begin(), steps.end());
    // The 99.9th percentile: of 100000 sorted steps it takes index 99900, with 99 larger ones
    // above it.
    const float typicalJump = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::fabs(m.front() - m.back()), typicalJump) << "the join jumps more than 99.9 % of all steps";

    // Around the join the loop is as loud as around its other bar lines:
    // nothing fades out at the end or in at the start.
    const std::size_t window = SampleCount(0.05);
    const std::size_t bar = SampleCount(4 * kMusicBeatSeconds);
    std::vector<double> before, after;
    // Inner bar lines only, from 1 to kMusicBars - 1; the loop's own join is what gets compared
    // with them.
    for (int b = 1; b < kMusicBars; ++b) {
        before.push_back(Rms(m, b * bar - window, window));
        after.push_back(Rms(m, b * bar, window));
    }
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    const double tail = Rms(m, m.size() - window, window);
    const double head = Rms(m, 0, window);
    // After sorting, front is the quietest window and back the loudest, so the join may be half as
    // loud as the quietest and twice as loud as the loudest.
    EXPECT_GT(tail, 0.5 * before.front());
    EXPECT_LT(tail, 2.0 * before.back());
    EXPECT_GT(head, 0.5 * after.front());
    EXPECT_LT(head, 2.0 * after.back());
}

TEST(WavFileTest, HeaderAndSamples) {
    // The last two samples lie outside -1 to 1 and must be clamped, not wrapped.
    const Samples s = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, -3.0f};
    const std::vector<uint8_t> wav = EncodeWav(s, 22050);
    ASSERT_EQ(wav.size(), 44 + s.size() * 2);
    // Puts the values together byte by byte, lowest first as WAV stores them, so the result does
    // not depend on the host's byte order.
    const auto u16 = [&](std::size_t at) { return uint32_t(wav[at]) | uint32_t(wav[at + 1]) << 8; };
    const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF size leaves out its own 8-byte tag and length: 44 + 14 = 58 bytes give 50.
    EXPECT_EQ(u32(4), wav.size() - 8);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1u);  // PCM
    EXPECT_EQ(u16(22), 1u);  // mono
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u32(28), 44100u);
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(u32(40), s.size() * 2);
    // The scale is 32767, and 0.5 gives 16383.5, rounded away from zero. Because of that scale -1
    // becomes -32767, not -32768.
    const std::vector<int16_t> expected = {0, 16384, -16384, 32767, -32767, 32767, -32767};
    for (std::size_t i = 0; i < s.size(); ++i)
        EXPECT_EQ(static_cast<int16_t>(u16(44 + 2 * i)), expected[i]) << "sample " << i;
    EXPECT_EQ(ToPcm16(s), expected);
}

}  // namespace
}  // namespace hexpop::synth
