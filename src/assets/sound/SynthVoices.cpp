/*
 * Mixes synthesised voices into a caller's sample buffer, which is added to and never resized.
 * Cover turns seconds into a sample range, and MakeShape then fits attack and release to that
 * range, so a voice cut by the buffer's end still fades out. AddTone sends fixed pitches without
 * vibrato to the four-lane resonators and the rest to a per-sample oscillator with a
 * VoiceEnvelope. Bells and plucks only fill in a Tone, and applause is a series of AddNoise calls.
 * AddCrowd builds its voices in a scratch buffer first, because they are filtered together. Random
 * choices come from seeded generators, so the order of the draws is part of the sound.
 */
#include "assets/sound/SynthVoices.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace hexpop::synth {

namespace {

constexpr float kTailSeconds = 0.004f;
constexpr std::size_t kFilterUpdate = 16;  // samples between cutoff updates
constexpr float kNyquistGuard = 0.45f * kSynthRate;

// The samples of `out` that a voice starting at `start` for `length`
// seconds covers, cut at the end of `out`.
struct Span {
    std::size_t first;
    std::size_t count;
};

// A negative start moves the whole voice to 0 instead of cutting its head, and a start past the
// end gives a count of 0. The length must not be negative. In a one-second buffer, start 0.9 and
// length 0.3 give first 39690 and count 4410 instead of 13230.
Span Cover(const Samples& out, double start, double length) {
    const std::size_t first = std::min(out.size(), SampleCount(std::max(start, 0.0)));
    const std::size_t count = std::min(out.size() - first, SampleCount(length));
    return {first, count};
}

Svf MakeFilter(const NoiseBurst& b) { return Svf(b.cutoff0, b.q); }

// Each call advances the filter's state, so it must be called exactly once per sample.
float Filtered(Svf& f, FilterKind kind, float in) {
    switch (kind) {
        case FilterKind::Low: return f.Low(in);
        case FilterKind::High: return f.High(in);
        case FilterKind::Band: break;
    }
    return f.Band(in);
}

// The attack ramp and release fade of a voice of `count` samples, as a
// gain for sample k; exactly 1 between attackEnd and releaseStart.
struct Shape {
    float invAttack;
    float invRelease;
    float count;
    std::size_t attackEnd;
    std::size_t releaseStart;
    float Gain(float k) const { return std::min(1.0f, k * invAttack) * std::min(1.0f, (count - k) * invRelease); }
};

// The release lasts at least kTailSeconds, 176 samples, unless the voice itself is shorter. The
// last sample then has gain 1/176, which avoids a click. With an attack of at most one sample the
// huge slope leaves sample 0 at zero and reaches full gain at sample 1.
Shape MakeShape(std::size_t count, float attack, float release) {
    const std::size_t a = std::min(count, SampleCount(attack));
    const std::size_t r = std::min(count, std::max<std::size_t>(1, SampleCount(std::max(release, kTailSeconds))));
    return {a > 1 ? 1.0f / a : 1e9f, 1.0f / r, static_cast<float>(count), a, count - r};
}

// Four interleaved resonators, each stepping four samples at a time
// (sin(w(n+4)) = 2cos(4w) sin(wn) - sin(w(n-4))): the four lanes are
// independent, so they run side by side.
struct SineLanes {
    static constexpr int kLanes = 4;
    float cur[kLanes], prev[kLanes], env[kLanes];
    float coef, fall4;

    // Works on local copies of the lanes so they stay in registers.
    template <bool Shaped>
    void Run(float* dst, std::size_t from, std::size_t to, const Shape& shape) {
        float c[kLanes], p[kLanes], e[kLanes];
        std::copy_n(cur, kLanes, c);
        std::copy_n(prev, kLanes, p);
        std::copy_n(env, kLanes, e);
        const float k = coef, f = fall4;
        for (std::size_t i = from; i + kLanes <= to; i += kLanes) {
            float out[kLanes];
            for (int j = 0; j < kLanes; ++j) {
                const float v = c[j];
                float g = e[j];
                if constexpr (Shaped) g *= shape.Gain(static_cast<float>(i + j));
                out[j] = v * g;
                c[j] = k * v - p[j];
                p[j] = v;
                e[j] *= f;
            }
            for (int j = 0; j < kLanes; ++j) dst[i + j] += out[j];
        }
        std::copy_n(c, kLanes, cur);
        std::copy_n(p, kLanes, prev);
        std::copy_n(e, kLanes, env);
    }
};

// Adds one decaying sine of fixed pitch into `dst`, shaped by `shape`; what
// lies past the point where it has faded below `silence` is skipped.
void AddSteadySine(float* dst, std::size_t count, float hz, float amp, float tau, float silence, const Shape& shape) {
    constexpr std::size_t kLanes = SineLanes::kLanes;
    const double w = 2.0 * std::numbers::pi * hz / kSynthRate;
    const double fall = std::exp(-1.0 / (std::max(tau, 1e-4f) * kSynthRate));
    SineLanes lanes;
    for (std::size_t j = 0; j < kLanes; ++j) {
        // The recurrence needs the sine at samples j and j - 4 to start from. The values are
        // computed in double because rounding in the start values carries through the whole run.
        lanes.cur[j] = static_cast<float>(std::sin(w * j));
        lanes.prev[j] = static_cast<float>(std::sin(w * (static_cast<double>(j) - kLanes)));
        lanes.env[j] = static_cast<float>(amp * std::pow(fall, j));
    }
    lanes.coef = static_cast<float>(2.0 * std::cos(kLanes * w));
    lanes.fall4 = static_cast<float>(std::pow(fall, kLanes));
    // The middle, where the shape is 1, is cut into blocks so a faded sine
    // stops early; the block edges are multiples of four samples.
    const std::size_t whole = count / kLanes * kLanes;
    // The attack end is rounded up and the release start down to multiples of four, so no sample
    // that needs shaping falls in the unshaped middle. With 13230 samples, a 132-sample attack and
    // a 176-sample release, the middle runs from 132 to 13052. The outer max leaves it empty when
    // attack and release meet.
    const std::size_t bodyFrom = std::min(whole, (shape.attackEnd + kLanes - 1) / kLanes * kLanes);
    const std::size_t bodyTo = std::max(bodyFrom, std::min(whole, shape.releaseStart / kLanes * kLanes));
    constexpr std::size_t kBlock = 1024;
    lanes.Run<true>(dst, 0, bodyFrom, shape);
    for (std::size_t i = bodyFrom; i < bodyTo; i += kBlock) {
        // Lane 0 is the earliest and so the loudest of the four, which makes it enough to test
        // alone.
        if (lanes.env[0] < silence) return;
        lanes.Run<false>(dst, i, std::min(bodyTo, i + kBlock), shape);
    }
    if (lanes.env[0] < silence) return;
    lanes.Run<true>(dst, bodyTo, whole, shape);
    // The lanes already stand at sample `whole`, so the last one to three samples are read from
    // them without another step.
    for (std::size_t i = whole, j = 0; i < count; ++i, ++j)
        dst[i] += lanes.cur[j] * lanes.env[j] * shape.Gain(static_cast<float>(i));
}

// A tone of fixed pitch: each partial on its own fast resonator.
void AddSteadyPartials(float* dst, std::size_t count, const Tone& tone) {
    // The floor is relative to the whole tone, so weak partials stop sooner. A partial at 0.06 of
    // the level with 0.12 of the decay time falls below it after about 0.68 tau.
    const float silence = tone.amp * 2e-4f;
    const Shape shape = MakeShape(count, tone.attack, tone.release);
    for (int p = 0; p < tone.partialCount; ++p) {
        const Partial& part = tone.partials[p];
        const float hz = tone.f1 * part.ratio;
        if (hz < kNyquistGuard)
            AddSteadySine(dst, count, hz, tone.amp * part.amp, tone.tau * part.tauScale, silence, shape);
    }
}

// Attack ramp, exponential decay and release fade of a voice, one sample
// at a time.
class VoiceEnvelope {
public:
    VoiceEnvelope(float amp, float attack, float tau, std::size_t count, float release = kTailSeconds)
        : m_Decay(tau, amp),
          m_Shape(MakeShape(count, attack, release)),
          m_Silence(amp * 2e-4f) {}
    // Call once per sample with i rising from 0: the decay advances by itself while the shape is
    // looked up from i.
    float Next(std::size_t i) { return m_Decay.Next() * m_Shape.Gain(static_cast<float>(i)); }
    // Past the attack and decayed below hearing: the rest can be skipped.
    bool Silent(std::size_t i) const { return i >= m_Shape.attackEnd && m_Decay.Value() < m_Silence; }

private:
    Decay m_Decay;
    Shape m_Shape;
    float m_Silence;
};

}  // namespace

void AddTone(Samples& out, const Tone& tone) {
    const Span span = Cover(out, tone.start, tone.length);
    const std::size_t glideSamples = SampleCount(tone.glide);
    // An equal ratio per sample makes the glide even in musical pitch: from 440 to 880 Hz it
    // passes 622 Hz halfway. Both pitches must be above zero. Without a glide f0 is ignored and
    // the tone starts at f1.
    const float glideStep = glideSamples ? std::pow(tone.f1 / tone.f0, 1.0f / glideSamples) : 1.0f;
    float* dst = out.data() + span.first;
    if (glideSamples == 0 && tone.vibratoDepth <= 0) {
        AddSteadyPartials(dst, span.count, tone);
        return;
    }
    for (int p = 0; p < tone.partialCount; ++p) {
        const Partial& part = tone.partials[p];
        VoiceEnvelope env(tone.amp * part.amp, tone.attack, tone.tau * part.tauScale, span.count, tone.release);
        float hz = (glideSamples ? tone.f0 : tone.f1) * part.ratio;
        Oscillator osc;
        Oscillator vibrato;
        for (std::size_t i = 0; i < span.count && !env.Silent(i); ++i) {
            float f = hz;
            if (tone.vibratoDepth > 0) f *= 1.0f + tone.vibratoDepth * vibrato.Sine(tone.vibratoHz);
            const float v = osc.Sine(f) * env.Next(i);
            // A partial too high to play is muted, but its phase and envelope keep running, so it
            // comes back in step if the pitch drops again.
            if (f < kNyquistGuard) dst[i] += v;
            if (i < glideSamples) hz *= glideStep;
        }
    }
}

void AddNoise(Samples& out, const NoiseBurst& b) {
    const Span span = Cover(out, b.start, b.length);
    const std::size_t sweepSamples = SampleCount(b.sweep);
    Noise noise(b.seed);
    Svf filter = MakeFilter(b);
    VoiceEnvelope env(b.amp, b.attack, b.tau, span.count);
    for (std::size_t i = 0; i < span.count && !env.Silent(i); ++i) {
        // Set needs a tangent and the sweep a power, so the cutoff moves only every 16 samples.
        // Set changes coefficients and keeps the filter's memory, so the output carries on.
        // Halfway from 400 to 1600 Hz the cutoff is 800, and after the sweep t stays at 1.
        if (i % kFilterUpdate == 0 && sweepSamples) {
            const float t = std::min(1.0f, static_cast<float>(i) / sweepSamples);
            filter.Set(b.cutoff0 * std::pow(b.cutoff1 / b.cutoff0, t), b.q);
        }
        out[span.first + i] += Filtered(filter, b.filter, noise.Next()) * env.Next(i);
    }
}

void AddBell(Samples& out, double start, float hz, float amp, float tau) {
    Tone t;
    t.start = start;
    // After five decay times the fundamental is down to about 0.7 %, and the release fade removes
    // the rest. AddPluck uses the same length.
    t.length = tau * 5.0;
    t.f0 = t.f1 = hz;
    t.amp = amp;
    t.attack = 0.001f;
    t.tau = tau;
    t.partials = {Partial{1.0f, 1.0f, 1.0f},  Partial{2.0f, 0.5f, 0.6f},    Partial{2.76f, 0.35f, 0.45f},
                  Partial{4.07f, 0.2f, 0.3f}, Partial{5.43f, 0.12f, 0.22f}, Partial{8.93f, 0.06f, 0.12f}};
    t.partialCount = 6;
    AddTone(out, t);
}

void AddPluck(Samples& out, double start, float hz, float amp, float tau) {
    Tone t;
    t.start = start;
    t.length = tau * 5.0;
    t.f0 = t.f1 = hz;
    t.amp = amp;
    t.attack = 0.004f;
    t.tau = tau;
    t.partials = {Partial{1.0f, 1.0f, 1.0f}, Partial{2.0f, 0.35f, 0.5f}, Partial{3.0f, 0.15f, 0.35f},
                  Partial{4.0f, 0.06f, 0.25f}};
    // The two unlisted partials default to ratio 1 and full level, so this count must stay at 4 or
    // they would sound as extra fundamentals.
    t.partialCount = 4;
    AddTone(out, t);
}

void AddCrowd(Samples& out, const Crowd& c) {
    const Span span = Cover(out, c.start, c.length);
    if (span.count == 0) return;
    Samples voices(span.count, 0.0f);
    // Pitch rises to `rise` over the first 60 % and holds there.
    Samples contour(span.count);
    for (std::size_t i = 0; i < span.count; ++i) {
        const float t = std::min(1.6f * static_cast<float>(i) / span.count, 1.0f);
        contour[i] = 1.0f + (c.rise - 1.0f) * std::sin(0.5f * std::numbers::pi_v<float> * t);
    }
    Noise rng(c.seed);
    // Each voice takes four draws in a fixed order, so a higher voice count adds voices without
    // changing the earlier ones.
    for (int v = 0; v < c.voices; ++v) {
        const float base = rng.Range(c.lowHz, c.highHz);
        const float vibHz = rng.Range(4.0f, 7.0f);
        const std::size_t onset = SampleCount(rng.Range(0.0f, 0.15f));
        const float gain = rng.Range(0.5f, 1.0f);
        Oscillator osc;
        Oscillator vib;
        float wobble = 1;
        for (std::size_t i = onset; i < span.count; ++i) {
            // Vibrato is slow: its value is refreshed every 32 samples.
            if ((i & 31) == 0) wobble = 1.0f + 0.02f * vib.Sine(32.0f * vibHz);
            const float f = base * contour[i] * wobble;
            voices[i] += osc.Saw(f) * gain * Attack(i - onset, 0.05f);
        }
    }
    Noise breath(c.seed * 7919u + 1u);
    Svf f1(c.formant1, 4.0f);
    Svf f2(c.formant2, 5.0f);
    Svf air(c.formant2 * 2.0f, 0.8f);
    const std::size_t in = SampleCount(c.swellIn);
    const std::size_t outLen = SampleCount(c.swellOut);
    // Unrelated voices add in power, so dividing by the root keeps the level about even: 16 voices
    // are scaled by 1/4. The max guards against a division by zero voices.
    const float norm = 1.0f / std::sqrt(static_cast<float>(std::max(c.voices, 1)));
    for (std::size_t i = 0; i < span.count; ++i) {
        const float src = voices[i] * norm * (1.0f - c.breath) + breath.Next() * c.breath;
        float env = std::min(1.0f, in ? static_cast<float>(i) / in : 1.0f);
        // A swellOut of 0 never enters this branch, so it cannot divide by zero. If the swells
        // overlap, their gains multiply and the crowd stays below full level.
        if (span.count - i < outLen) env *= static_cast<float>(span.count - i) / outLen;
        const float shaped = f1.Band(src) + 0.7f * f2.Band(src) + 0.15f * air.Band(src);
        out[span.first + i] += shaped * env;
    }
}

void AddApplause(Samples& out, double start, double length, float perSecond, float amp, uint32_t seed) {
    Noise rng(seed);
    const int claps = static_cast<int>(perSecond * length * 0.6);
    for (int k = 0; k < claps; ++k) {
        const float u = rng.Range(0.0f, 1.0f);
        // Claps crowd towards the first third and thin out at the end.
        const double when = length * (u < 0.5f ? u * 0.7 : 0.35 + (u - 0.5) * 1.3);
        const float fade = static_cast<float>(1.0 - when / length);
        NoiseBurst clap;
        clap.start = start + when;
        clap.length = 0.05;
        // The last factor is 1 until about 42 % of the length and falls towards 0.3 at the end; at
        // 0.675 it is 0.69.
        clap.amp = amp * rng.Range(0.4f, 1.0f) * std::min(1.0f, 0.3f + fade * 1.2f);
        clap.tau = rng.Range(0.006f, 0.014f);
        clap.filter = FilterKind::Band;
        clap.cutoff0 = clap.cutoff1 = rng.Range(900.0f, 2600.0f);
        clap.q = 1.2f;
        clap.seed = rng.NextBits();
        AddNoise(out, clap);
    }
}

}  // namespace hexpop::synth
