// Counter arithmetic that stops at the limits of int32_t instead of
// overflowing: moves, scores, combos and stocks stay meaningful whatever a
// level or a stored profile asks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace hexpop {

// v clamped to the int32_t range.
constexpr int32_t SaturatedInt32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// a + b, clamped to the int32_t range.
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) { return SaturatedInt32(int64_t{a} + b); }

// a * b, clamped to the int32_t range.
constexpr int32_t SaturatingMul(int32_t a, int32_t b) { return SaturatedInt32(int64_t{a} * b); }

}  // namespace hexpop
