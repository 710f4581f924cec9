// Small building blocks of the sound synthesiser: a deterministic noise
// source, a table sine oscillator, a filter, envelopes and buffer helpers.
// Everything works on mono float samples at kSynthRate; nothing allocates
// per sample.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace hexpop::synth {

inline constexpr int kSynthRate = 44100;
inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

using Samples = std::vector<float>;

inline std::size_t SampleCount(double seconds) { return static_cast<std::size_t>(seconds * kSynthRate + 0.5); }

inline float MidiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

// White noise in [-1, 1] from a 32-bit xorshift; the same seed gives the
// same noise everywhere.
class Noise {
public:
    explicit Noise(uint32_t seed) : m_State(seed ? seed : 0x9E3779B9u) {}
    uint32_t NextBits() {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return m_State;
    }
    float Next() { return static_cast<float>(static_cast<int32_t>(NextBits())) * (1.0f / 2147483648.0f); }
    // Uniform in [lo, hi].
    float Range(float lo, float hi) { return lo + (hi - lo) * (0.5f + 0.5f * Next()); }

private:
    uint32_t m_State;
};

// sin(2 pi p / 2^32) by table lookup with linear interpolation: a full
// turn of the phase is the whole range of a 32-bit unsigned integer.
inline float SineOfPhase(uint32_t phase) {
    static constexpr int kBits = 11;
    static constexpr int kSize = 1 << kBits;
    static constexpr int kFracBits = 32 - kBits;
    static const std::array<float, kSize + 1> table = [] {
        std::array<float, kSize + 1> t{};
        for (int i = 0; i <= kSize; ++i) t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSize));
        return t;
    }();
    const uint32_t i = phase >> kFracBits;
    const float f = static_cast<float>(phase & ((1u << kFracBits) - 1)) * (1.0f / (1u << kFracBits));
    return table[i] + (table[i + 1] - table[i]) * f;
}

// Phase accumulator whose frequency may change every sample.
class Oscillator {
public:
    float Sine(float hz) {
        const float v = SineOfPhase(m_Phase);
        Step(hz);
        return v;
    }
    // Naive sawtooth in [-1, 1]; meant for low pitches under a filter.
    float Saw(float hz) {
        const float v = static_cast<float>(m_Phase) * (2.0f / 4294967296.0f) - 1.0f;
        Step(hz);
        return v;
    }

private:
    static constexpr float kPhasePerHz = 4294967296.0f / kSynthRate;
    void Step(float hz) { m_Phase += static_cast<uint32_t>(std::clamp(hz, 0.0f, 0.5f * kSynthRate) * kPhasePerHz); }
    uint32_t m_Phase = 0;
};

// State-variable filter (trapezoidal form): low, band and high outputs of
// one input; cutoff and resonance may be changed between samples.
class Svf {
public:
    Svf(float cutoffHz, float q) { Set(cutoffHz, q); }
    void Set(float cutoffHz, float q) {
        const float fc = std::clamp(cutoffHz, 10.0f, 0.45f * kSynthRate);
        m_G = std::tan(std::numbers::pi_v<float> * fc / kSynthRate);
        m_K = 1.0f / std::max(q, 0.05f);
        m_A1 = 1.0f / (1.0f + m_G * (m_G + m_K));
    }
    void Process(float in) {
        const float v3 = in - m_Ic2;
        const float v1 = m_A1 * (m_Ic1 + m_G * v3);
        const float v2 = m_Ic2 + m_G * v1;
        m_Ic1 = 2.0f * v1 - m_Ic1;
        m_Ic2 = 2.0f * v2 - m_Ic2;
        m_Low = v2;
        m_Band = v1;
        m_High = in - m_K * v1 - v2;
    }
    float Low(float in) {
        Process(in);
        return m_Low;
    }
    float Band(float in) {
        Process(in);
        return m_Band;
    }
    float High(float in) {
        Process(in);
        return m_High;
    }

private:
    float m_G = 0, m_K = 1, m_A1 = 1;
    float m_Ic1 = 0, m_Ic2 = 0;
    float m_Low = 0, m_Band = 0, m_High = 0;
};

// Exponential decay to 1/e after `tau` seconds, one multiplication a sample.
class Decay {
public:
    explicit Decay(float tau, float start = 1.0f)
        : m_Value(start),
          m_Factor(std::exp(-1.0f / (std::max(tau, 1e-4f) * kSynthRate))) {}
    float Next() {
        const float v = m_Value;
        m_Value *= m_Factor;
        return v;
    }
    float Value() const { return m_Value; }

private:
    float m_Value;
    float m_Factor;
};

// Linear attack over `attack` seconds, then 1.
inline float Attack(std::size_t i, float attack) {
    const float n = attack * kSynthRate;
    return n <= 1.0f ? 1.0f : std::min(1.0f, static_cast<float>(i) / n);
}

inline float Peak(const Samples& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

// Scales so the loudest sample has magnitude `peak`; silence stays silent.
inline void Normalize(Samples& s, float peak) {
    const float p = Peak(s);
    if (p <= 0) return;
    const float k = peak / p;
    for (float& v : s) v *= k;
}

// Short linear ramps at both ends so playback starts and ends without a click.
inline void FadeEdges(Samples& s, float inSeconds, float outSeconds) {
    const std::size_t in = std::min(s.size(), SampleCount(inSeconds));
    const std::size_t out = std::min(s.size(), SampleCount(outSeconds));
    for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

}  // namespace hexpop::synth
