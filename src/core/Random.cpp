#include "core/Random.h"

#include <algorithm>

namespace hexpop {

namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
// Fixed stream selector; every seed uses the same stream.
constexpr uint64_t kStream = 54;

}  // namespace

void Random::Seed(uint64_t seed) {
    m_State = 0;
    m_Increment = (kStream << 1u) | 1u;
    NextUInt();
    m_State += seed;
    NextUInt();
}

uint32_t Random::NextUInt() {
    const uint64_t old = m_State;
    m_State = old * kMultiplier + m_Increment;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint32_t span = static_cast<uint32_t>(maxExclusive) - static_cast<uint32_t>(minInclusive);
    // Lemire's multiply-and-reject: the high word of x * span is uniform
    // once the low words below 2^32 mod span are rejected.
    uint64_t product = static_cast<uint64_t>(NextUInt()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    const auto offset = static_cast<uint32_t>(product >> 32u);
    return static_cast<int32_t>(static_cast<uint32_t>(minInclusive) + offset);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    const float value = minInclusive + (maxInclusive - minInclusive) * t;
    // Rounding may step just past a bound.
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::Value() { return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0); }

Random& Random::DefaultSource() {
    static Random source(1);
    return source;
}

}  // namespace hexpop
