// Easing curves: map the fraction of a tween's duration that has passed
// (0 to 1) to the fraction of the way from start value to end value.
//
// The standard set of Robert Penner's curves. Every curve gives exactly 0
// at 0 and exactly 1 at 1; inputs outside [0, 1] are clamped. The Back and
// Elastic curves leave [0, 1] in between (overshoot).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hexpop {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

float Evaluate(Ease ease, float t);

// "InQuad" and the like; ParseEase also accepts the "ease" prefix in any
// letter case ("easeInBack", "EaseOutQuad").
std::string_view EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace hexpop
