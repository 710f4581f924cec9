/*
 * Renders a piece of looping music into one buffer exactly as long as the loop. SynthesizeMusic
 * starts from silence, the pad, bass, melody and drums each add themselves to it, and Normalize
 * sets the level once everything is summed. The tables give pitches as MIDI numbers and times as
 * bars and eighths, which At turns into seconds. Sounds enter through AddLoopedTone or MixLooped,
 * which carry whatever passes the end back to the beginning.
 */
#include "assets/sound/MusicSynth.h"

#include <array>
#include <cmath>

#include "assets/sound/SynthVoices.h"

namespace hexpop::synth {

namespace {

// An eighth lasts 0.3 s and a bar 2.4 s.
constexpr double kEighth = kMusicBeatSeconds / 2;
constexpr double kBar = kMusicBeatSeconds * 4;
constexpr float kMusicPeak = 0.7f;

// For example {4, 2, 2, 84} starts at 4 * 2.4 + 2 * 0.3 = 10.2 s and is written 0.6 s long.
struct Note {
    int bar;
    int eighth;  // start within the bar
    int length;  // in eighths
    int midi;
};

// C major pentatonic over the chords; the last bar leads back to the first.
constexpr Note kMelody[] = {
    {0, 0, 2, 76}, {0, 2, 1, 79}, {0, 3, 1, 81}, {0, 4, 2, 79}, {0, 6, 2, 76}, {1, 0, 1, 74}, {1, 1, 1, 76},
    {1, 2, 2, 79}, {1, 4, 3, 74}, {2, 0, 2, 72}, {2, 2, 1, 76}, {2, 3, 1, 79}, {2, 4, 3, 81}, {2, 7, 1, 79},
    {3, 0, 2, 81}, {3, 2, 2, 84}, {3, 4, 1, 81}, {3, 5, 1, 79}, {3, 6, 2, 76}, {4, 0, 1, 76}, {4, 1, 1, 79},
    {4, 2, 2, 84}, {4, 4, 1, 86}, {4, 5, 1, 84}, {4, 6, 2, 81}, {5, 0, 2, 79}, {5, 2, 2, 76}, {5, 4, 1, 79},
    {5, 5, 1, 81}, {5, 6, 2, 79}, {6, 0, 2, 81}, {6, 2, 1, 84}, {6, 3, 1, 81}, {6, 4, 2, 79}, {6, 6, 2, 76},
    {7, 0, 2, 74}, {7, 2, 1, 76}, {7, 3, 1, 74}, {7, 4, 2, 67}, {7, 6, 2, 74},
};

// Both tables are indexed by bar and must stay in step: bar 1 has root 43 (G) under 59, 62, 67 (B,
// D, G). The chord notes stay between 57 and 67, so no voice moves more than four semitones from
// bar to bar, the return to bar 0 included.
constexpr std::array<int, kMusicBars> kBassRoot = {48, 43, 45, 41, 48, 40, 41, 43};
constexpr std::array<std::array<int, 3>, kMusicBars> kPad = {{
    {60, 64, 67},
    {59, 62, 67},
    {57, 60, 64},
    {57, 60, 65},
    {60, 64, 67},
    {59, 64, 67},
    {57, 60, 65},
    {59, 62, 67},
}};

// Adds `voice` into the loop at `start` seconds, wrapping past the end.
void MixLooped(Samples& track, const Samples& voice, double start, float gain) {
    // The track must not be empty, since its size is the divisor.
    std::size_t at = SampleCount(start) % track.size();
    for (float v : voice) {
        track[at] += v * gain;
        if (++at == track.size()) at = 0;
    }
}

// Adds a tone into the loop; one that runs past the end is rendered aside
// and wrapped round to the start.
void AddLoopedTone(Samples& track, Tone tone) {
    // The loop length comes from the buffer itself, so any track length works. The last pad chord
    // starts at 16.8 s and lasts 2.85 s, ending at 19.65 s; its final 0.45 s land at the start of
    // the 19.2 s loop.
    const double loop = static_cast<double>(track.size()) / kSynthRate;
    tone.start = std::fmod(tone.start, loop);
    if (tone.start + tone.length <= loop) {
        AddTone(track, tone);
        return;
    }
    const double start = tone.start;
    // The side buffer holds only this tone, so it is rendered from 0 and the saved start is
    // applied when mixing.
    tone.start = 0;
    Samples voice(SampleCount(tone.length), 0.0f);
    AddTone(voice, tone);
    MixLooped(track, voice, start, 1.0f);
}

double At(int bar, double eighths) { return bar * kBar + eighths * kEighth; }

Tone Pluck(double start, double length, float hz, float amp) {
    Tone t;
    t.start = start;
    t.length = length;
    t.f0 = t.f1 = hz;
    t.amp = amp;
    t.attack = 0.004f;
    t.tau = 0.22f;
    t.release = 0.02f;
    t.partials = {Partial{1.0f, 1.0f, 1.0f}, Partial{2.0f, 0.35f, 0.5f}, Partial{3.0f, 0.15f, 0.35f},
                  Partial{4.0f, 0.06f, 0.25f}};
    t.partialCount = 4;
    return t;
}

// The melody, and its echo a dotted eighth later wrapping round the loop.
void AddMelody(Samples& track) {
    // The melody gets its own buffer so that the echo repeats it alone, not the pad and bass
    // already in the track.
    Samples melody(track.size(), 0.0f);
    for (const Note& n : kMelody) {
        const float hz = MidiToHz(static_cast<float>(n.midi));
        // Each note rings half a second past its written length, overlapping what follows.
        AddLoopedTone(melody, Pluck(At(n.bar, n.eighth), n.length * kEighth + 0.5, hz, 0.34f));
    }
    const std::size_t delay = SampleCount(3 * kEighth);
    for (std::size_t i = 0; i < track.size(); ++i) {
        // Adding the size before subtracting keeps the unsigned index from going below zero. The
        // echo reads the dry melody, so it sounds once and does not feed back.
        const std::size_t from = (i + track.size() - delay) % track.size();
        track[i] += melody[i] + 0.3f * melody[from];
    }
}

void AddBass(Samples& track) {
    // Root, root, fifth, octave: eighths 0 (3 long), 3, 4 (2 long), 6 (2 long).
    constexpr int kSteps[4][3] = {{0, 3, 0}, {3, 1, 0}, {4, 2, 7}, {6, 2, 12}};
    for (int bar = 0; bar < kMusicBars; ++bar) {
        for (const auto& step : kSteps) {
            Tone t;
            t.start = At(bar, step[0]);
            // The 0.02 s gap separates repeated roots, and ends the last note at 19.18 s, just
            // inside the loop.
            t.length = step[1] * kEighth - 0.02;
            t.f0 = t.f1 = MidiToHz(static_cast<float>(kBassRoot[bar] + step[2]));
            t.amp = 0.42f;
            t.attack = 0.006f;
            t.tau = 0.3f;
            t.partials = {Partial{1, 1, 1}, Partial{2, 0.45f, 0.7f}, Partial{3, 0.15f, 0.5f}};
            t.partialCount = 3;
            AddLoopedTone(track, t);
        }
    }
}

// Sustained chords, each swelling in and ringing a little into the next bar.
void AddPad(Samples& track) {
    for (int bar = 0; bar < kMusicBars; ++bar) {
        for (int midi : kPad[bar]) {
            Tone t;
            t.start = bar * kBar;
            t.length = kBar + 0.45;
            t.f0 = t.f1 = MidiToHz(static_cast<float>(midi));
            t.amp = 0.06f;
            t.attack = 0.35f;
            t.release = 0.6f;
            t.tau = 6.0f;
            // The 1.004 partial lies just above the fundamental and beats slowly against it, about
            // once a second at middle C.
            t.partials = {Partial{1, 1, 1}, Partial{1.004f, 1, 1}, Partial{2, 0.25f, 1}};
            t.partialCount = 3;
            AddLoopedTone(track, t);
        }
    }
}

// Each drum is rendered once into a short buffer and then mixed in at every hit, so repeats differ
// only in gain.
void AddDrums(Samples& track) {
    Samples kick(SampleCount(0.3), 0.0f);
    Tone k;
    k.length = 0.3;
    k.f0 = 120;
    k.f1 = 45;
    k.glide = 0.07f;
    k.tau = 0.11f;
    k.attack = 0.001f;
    AddTone(kick, k);

    Samples clap(SampleCount(0.16), 0.0f);
    NoiseBurst c;
    c.length = 0.16;
    c.cutoff0 = c.cutoff1 = 1700;
    c.q = 0.8f;
    c.tau = 0.045f;
    c.seed = 707;
    AddNoise(clap, c);
    Tone body;
    body.length = 0.1;
    body.f0 = body.f1 = 190;
    body.tau = 0.035f;
    body.amp = 0.5f;
    AddTone(clap, body);

    Samples hat(SampleCount(0.05), 0.0f);
    NoiseBurst h;
    h.length = 0.05;
    h.filter = FilterKind::High;
    h.cutoff0 = h.cutoff1 = 7000;
    h.tau = 0.012f;
    h.seed = 808;
    AddNoise(hat, h);

    for (int bar = 0; bar < kMusicBars; ++bar) {
        MixLooped(track, kick, At(bar, 0), 0.55f);
        MixLooped(track, kick, At(bar, 4), 0.5f);
        // Bars 3 and 7 get an extra kick on their last eighth, leading into the next half of the
        // loop.
        if (bar % 4 == 3) MixLooped(track, kick, At(bar, 7), 0.35f);
        MixLooped(track, clap, At(bar, 2), 0.22f);
        MixLooped(track, clap, At(bar, 6), 0.22f);
        // Hats on the odd eighths, between the beats, are twice as loud as those on the beats.
        for (int e = 0; e < 8; ++e) MixLooped(track, hat, At(bar, e), e % 2 ? 0.12f : 0.06f);
    }
}

}  // namespace

// Normalize must stay last: a part added after it would move the peak away from kMusicPeak.
Samples SynthesizeMusic() {
    Samples track(SampleCount(kMusicLoopSeconds), 0.0f);
    AddPad(track);
    AddBass(track);
    AddMelody(track);
    AddDrums(track);
    Normalize(track, kMusicPeak);
    return track;
}

}  // namespace hexpop::synth
