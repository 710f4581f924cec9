// Voices the effects are built from: tones with partials, filtered noise
// bursts, bells, crowds and applause. Each adds itself into a buffer at a
// start time; what would run past the buffer's end is cut.
#pragma once

#include <array>
#include <cstdint>

#include "assets/sound/SynthDsp.h"

namespace hexpop::synth {

struct Partial {
    float ratio = 1;  // of the fundamental
    float amp = 1;
    float tauScale = 1;  // of the tone's decay
};

struct Tone {
    double start = 0;     // seconds
    double length = 0.3;  // seconds
    float f0 = 440;       // starting pitch, Hz
    float f1 = 440;       // pitch after the glide
    float glide = 0;      // seconds of the exponential glide
    float amp = 1;
    float attack = 0.003f;   // seconds
    float tau = 0.2f;        // decay to 1/e, seconds
    float release = 0.004f;  // linear fade over the last seconds
    float vibratoHz = 0;
    float vibratoDepth = 0;  // fraction of the pitch
    std::array<Partial, 6> partials{Partial{}};
    int partialCount = 1;
};

enum class FilterKind { Low, Band, High };

struct NoiseBurst {
    double start = 0;
    double length = 0.2;
    float amp = 1;
    float attack = 0.001f;
    float tau = 0.05f;
    FilterKind filter = FilterKind::Band;
    float cutoff0 = 1000;  // Hz, glides exponentially to cutoff1
    float cutoff1 = 1000;
    float sweep = 0;  // seconds of the cutoff glide
    float q = 0.7f;
    uint32_t seed = 1;
};

void AddTone(Samples& out, const Tone& tone);
void AddNoise(Samples& out, const NoiseBurst& burst);
// A struck metal bar: inharmonic partials whose upper ones die sooner.
void AddBell(Samples& out, double start, float hz, float amp, float tau);
// A soft plucked note: a few harmonics, quick decay.
void AddPluck(Samples& out, double start, float hz, float amp, float tau);

struct Crowd {
    double start = 0;
    double length = 1.2;
    int voices = 10;
    float lowHz = 180, highHz = 360;  // range of the voices' pitches
    float rise = 1.2f;                // pitch multiplier reached at the peak
    float formant1 = 750, formant2 = 1200;
    float swellIn = 0.25f, swellOut = 0.5f;
    float breath = 0.3f;  // share of noise in the voices
    uint32_t seed = 1;
};

// Many voices together, shaped by two formants and swelling in and out.
void AddCrowd(Samples& out, const Crowd& crowd);
// Clapping hands at `perSecond` claps a second at the loudest, swelling in
// and fading out.
void AddApplause(Samples& out, double start, double length, float perSecond, float amp, uint32_t seed);

}  // namespace hexpop::synth
