// The game's seeded random source: PCG32 (XSH-RR output, 64-bit LCG state).
//
// Every result is computed with integer arithmetic and one IEEE division,
// so a seed gives the same sequence on every platform, compiler and
// standard library; a seed plus the player's commands replays a game.
// Copying a Random copies its position in the sequence. Current() is the
// source game code draws from; it is a built-in one seeded with 1 until
// SetCurrent installs another. Main thread only.
#pragma once

#include <cstdint>

namespace hexpop {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    // Restarts the sequence for this seed.
    void Seed(uint64_t seed);

    // Uniform over all 32-bit values.
    uint32_t NextUInt();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the
    // range is empty. Unbiased.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // Uniform float between the two bounds, both included; either order.
    float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1], both ends included.
    float Value();

    static Random& Current() { return s_Current ? *s_Current : DefaultSource(); }
    // Installs the current source; null returns to the built-in one.
    static void SetCurrent(Random* source) { s_Current = source; }
    // The installed source, null while the built-in one is current.
    static Random* Installed() { return s_Current; }

private:
    static Random& DefaultSource();

    uint64_t m_State = 0;
    uint64_t m_Increment = 0;

    static inline Random* s_Current = nullptr;
};

}  // namespace hexpop
