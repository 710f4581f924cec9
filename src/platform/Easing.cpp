/*
 * Turns a tween's progress into eased progress, one formula per curve, and converts curves to and
 * from their names. Evaluate settles both ends itself, so the formulas see just the values between
 * 0 and 1 and need not hit the ends exactly. The enum's value indexes the name table, which ties
 * the order of the two together.
 */
#include "platform/Easing.h"

#include <array>
#include <cctype>
#include <cmath>

#include "platform/Vec.h"

namespace hexpop {
namespace {

constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kTwoPi = 6.28318530717958647692f;
// With this factor InBack dips to about -0.1 before it rises, and OutBack peaks near 1.1.
constexpr float kBack = 1.70158f;
// InOutBack halves the height of each half. The larger factor gives a dip of about 0.2, which
// halves to the same 0.1.
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float In(float t, int n) { return Pow(t, n); }
// In turned about the centre: Out(0.5, 2) is 1 - 0.25 = 0.75.
float Out(float t, int n) { return 1 - Pow(1 - t, n); }
// The factor 2^(n-1) brings the first half to 0.5 at the middle, where the second half takes over:
// for n = 3, 4 * 0.125 = 0.5.
float InOut(float t, int n) { return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2; }

// Must follow the order of Ease. A name left out at the end would still compile, as an empty
// entry.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
};

// The casts matter because tolower is undefined for negative char values other than EOF.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return In(t, 2);
        case Ease::OutQuad: return Out(t, 2);
        case Ease::InOutQuad: return InOut(t, 2);
        case Ease::InCubic: return In(t, 3);
        case Ease::OutCubic: return Out(t, 3);
        case Ease::InOutCubic: return InOut(t, 3);
        case Ease::InQuart: return In(t, 4);
        case Ease::OutQuart: return Out(t, 4);
        case Ease::InOutQuart: return InOut(t, 4);
        case Ease::InQuint: return In(t, 5);
        case Ease::OutQuint: return Out(t, 5);
        case Ease::InOutQuint: return InOut(t, 5);
        // Near 0 this tends to 2^-10, about 0.001, not 0; the early returns above supply the exact
        // ends.
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0, which makes this InBack turned about the centre.
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2 * t;
                return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            }
            const float u = 2 * t - 2;
            return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
        }
        // A sine with a period of 0.3 in t under a growing envelope. Towards t = 1 the sine
        // reaches -1, so the leading minus brings the curve to 1.
        case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (kTwoPi / 3));
        case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (kTwoPi / 3)) + 1;
        case Ease::InOutElastic: {
            // Gives a period of 0.225 in t. At t = 0.5 the sine is -1, so both halves meet at 0.5.
            constexpr float c = kTwoPi / 4.5f;
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                            : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached for a value outside the enum, which then eases as Linear, the name EaseName gives it
    // too.
    return t;
}

std::string_view EaseName(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

std::optional<Ease> ParseEase(std::string_view name) {
    // The prefix is cut only when something follows it, so "ease" alone matches no curve.
    if (name.size() > 4 && EqualNoCase(name.substr(0, 4), "ease")) name.remove_prefix(4);
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (EqualNoCase(name, kNames[i])) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace hexpop
