// Number, point and word formatting of the sim's replies. Floats are rounded to a
// fixed number of decimals before they are written, so the text of a reply
// is stable across platforms and small float noise: world points, angles
// and other floats to 4 decimals, event times to 3.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Vec.h"

namespace hexpop {

using SimJson = nlohmann::ordered_json;

inline constexpr int kSimFloatDecimals = 4;
inline constexpr int kSimTimeDecimals = 3;

// `v` rounded to `decimals` places (half away from zero); -0 becomes 0 and
// a non-finite value 0, so the text never holds "-0.0", "null" or "nan".
inline double SimRound(double v, int decimals = kSimFloatDecimals) {
    if (!std::isfinite(v)) return 0.0;
    const double scale = std::pow(10.0, decimals);
    const double r = std::round(v * scale) / scale;
    return r == 0.0 ? 0.0 : r;
}

// [x, y] rounded.
inline SimJson SimPoint(Vec2 p) { return SimJson::array({SimRound(p.x), SimRound(p.y)}); }

// [column, row].
inline SimJson SimCell(int32_t column, int32_t row) { return SimJson::array({column, row}); }

// `word` in double quotes, for the errors that name what they refuse. Built
// piece by piece: GCC 12 warns falsely (-Wrestrict) on "\"" + text once
// inlined.
inline std::string Quoted(std::string_view word) {
    std::string quoted;
    quoted.reserve(word.size() + 2);
    quoted.append(1, '"').append(word).append(1, '"');
    return quoted;
}

}  // namespace hexpop
