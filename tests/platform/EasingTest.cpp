/*
 * Checks the easing curves by sampling them: exact end points, known values, symmetry, range and
 * continuity, and the conversion between curves and their names. Some tests walk through every
 * curve by index, so a newly added one is covered by them without further work; others use lists
 * written out by hand.
 */
#include "platform/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace hexpop {
namespace {

Ease EaseAt(int i) { return static_cast<Ease>(i); }

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < kEaseCount; ++i) {
        SCOPED_TRACE(std::string(EaseName(EaseAt(i))));
        EXPECT_EQ(Evaluate(EaseAt(i), 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(EaseAt(i), 1.0f), 1.0f);
        // Input outside 0 to 1 is clamped to the nearer end, and NaN gives 0. The comparisons are
        // exact, so an end point that is only nearly right fails.
        EXPECT_EQ(Evaluate(EaseAt(i), -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(EaseAt(i), 2.0f), 1.0f);
        EXPECT_EQ(Evaluate(EaseAt(i), std::nanf("")), 0.0f);
    }
}

TEST(EasingTest, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Values follow from the usual formulas: InExpo at 0.5 is 2^(10 * (0.5 - 1)) = 2^-5 = 0.03125,
    // and InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. The In and Out forms mirror each other, so
    // InBounce is 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EasingTest, InOutCurvesArePointSymmetricAboutTheMiddle) {
    const Ease inOut[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart,   Ease::InOutQuint,
                          Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack,  Ease::InOutElastic, Ease::InOutBounce};
    for (Ease e : inOut) {
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-5f);
        // Point symmetry means the values at t and 1 - t add up to 1, for example at 0.25 and
        // 0.75.
        for (float t = 0.05f; t < 0.5f; t += 0.05f) EXPECT_NEAR(Evaluate(e, t) + Evaluate(e, 1 - t), 1.0f, 1e-4f);
    }
}

TEST(EasingTest, OvershootingCurvesLeaveTheUnitRangeAndOthersDoNot) {
    // The starting values lie on the wrong side of the limits checked below, so the samples
    // themselves must reach them.
    float lowBack = 1, highBack = 0, highElastic = 0;
    for (float t = 0; t <= 1; t += 0.01f) {
        lowBack = std::min(lowBack, Evaluate(Ease::InBack, t));
        highBack = std::max(highBack, Evaluate(Ease::OutBack, t));
        highElastic = std::max(highElastic, Evaluate(Ease::OutElastic, t));
    }
    EXPECT_LT(lowBack, -0.05f);
    EXPECT_GT(highBack, 1.05f);
    EXPECT_GT(highElastic, 1.05f);

    const Ease bounded[] = {Ease::Linear,    Ease::InQuad, Ease::OutQuad, Ease::InOutCubic,
                            Ease::OutBounce, Ease::InExpo, Ease::OutSine, Ease::InOutCirc};
    for (Ease e : bounded)
        for (float t = 0; t <= 1; t += 0.01f) {
            EXPECT_GE(Evaluate(e, t), 0.0f) << EaseName(e) << " at " << t;
            EXPECT_LE(Evaluate(e, t), 1.0f) << EaseName(e) << " at " << t;
        }
}

TEST(EasingTest, CurvesHaveNoJumps) {
    // Catches wrong constants at the pieces' joins (bounce, in-out halves).
    for (int i = 0; i < kEaseCount; ++i) {
        SCOPED_TRACE(std::string(EaseName(EaseAt(i))));
        float prev = Evaluate(EaseAt(i), 0);
        for (int k = 1; k <= 1000; ++k) {
            const float v = Evaluate(EaseAt(i), k / 1000.0f);
            // With steps of 0.001 the limit of 0.05 allows a slope of up to 50, enough for steep
            // curves, while a larger gap at a join fails.
            ASSERT_LT(std::abs(v - prev), 0.05f) << "at " << k / 1000.0f;
            prev = v;
        }
    }
}

TEST(EasingTest, NamesRoundTripAndAcceptTheEasePrefix) {
    for (int i = 0; i < kEaseCount; ++i) EXPECT_EQ(ParseEase(EaseName(EaseAt(i))), EaseAt(i));
    // The prefix is optional and case does not matter, but the rest must be a complete curve name:
    // "ease" alone and "InQuadratic" give nothing.
    EXPECT_EQ(ParseEase("easeInBack"), Ease::InBack);
    EXPECT_EQ(ParseEase("EaseOutQuad"), Ease::OutQuad);
    EXPECT_EQ(ParseEase("inoutsine"), Ease::InOutSine);
    EXPECT_EQ(ParseEase("ease"), std::nullopt);
    EXPECT_EQ(ParseEase(""), std::nullopt);
    EXPECT_EQ(ParseEase("InQuadratic"), std::nullopt);
}

}  // namespace
}  // namespace hexpop
