/*
 * Pins the output of a seeded generator and checks the ranges built on it. Raw 32-bit draws come
 * first, then integers and floats derived from them, then the replaceable global source. Each draw
 * advances the generator's state, so adding or reordering calls in a test with fixed values
 * changes all that follow.
 */
#include "core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>

namespace hexpop {
namespace {

TEST(RandomTest, MatchesThePcg32ReferenceSequence) {
    // Published first outputs of PCG32 for state seed 42 on stream 54.
    Random random(42);
    const std::array<uint32_t, 6> expected = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                              0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (uint32_t value : expected) EXPECT_EQ(random.NextUInt(), value);
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    Random a(7);
    Random b(7);
    Random other(8);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        differences += x != other.NextUInt();
    }
    // Leaves room for a few chance matches among the 100 pairs.
    EXPECT_GT(differences, 95);

    a.Seed(7);
    Random fresh(7);
    EXPECT_EQ(a.NextUInt(), fresh.NextUInt());

    // A copy takes the current state along, so both continue with the same next value.
    Random copy = a;
    EXPECT_EQ(copy.NextUInt(), a.NextUInt());
}

TEST(RandomTest, DerivedDrawsArePinnedForSeedOne) {
    // Catches any change in how ranges and floats are derived.
    Random random(1);
    // A braced list is evaluated from left to right, so the draws happen in the order written.
    const std::array<int32_t, 8> ints = {random.Range(0, 7),
                                         random.Range(0, 7),
                                         random.Range(-5, 5),
                                         random.Range(-5, 5),
                                         random.Range(100, 3405),
                                         random.Range(100, 3405),
                                         random.Range(INT_MIN, INT_MAX),
                                         random.Range(0, 2)};
    EXPECT_EQ(ints, (std::array<int32_t, 8>{4, 0, 3, 0, 2013, 454, 803106607, 1}));

    // Starts again from seed 1, so the float values do not depend on the integer draws above.
    Random floats(1);
    EXPECT_FLOAT_EQ(floats.Value(), 0.607114673f);
    EXPECT_FLOAT_EQ(floats.Range(-2.5f, 2.5f), -2.26181149f);
}

struct IntRangeCase {
    int32_t min;
    int32_t maxExclusive;
};

TEST(RandomTest, IntegerRangeStaysInBoundsAndReachesBothEnds) {
    // The upper bound is exclusive: {-10, -7} may give -10, -9 and -8. The last two cases sit at
    // the ends of int32_t, where careless arithmetic would overflow.
    const std::array<IntRangeCase, 6> cases = {
        {{0, 2}, {0, 7}, {-3, 4}, {-10, -7}, {INT_MAX - 3, INT_MAX}, {INT_MIN, INT_MIN + 3}}};
    for (const IntRangeCase& c : cases) {
        Random random(99);
        bool sawMin = false;
        bool sawMax = false;
        for (int i = 0; i < 1000; ++i) {
            const int32_t v = random.Range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            sawMin |= v == c.min;
            sawMax |= v == c.maxExclusive - 1;
        }
        EXPECT_TRUE(sawMin && sawMax) << c.min << ".." << c.maxExclusive;
    }
}

TEST(RandomTest, EmptyOrReversedIntegerRangeGivesItsMinimum) {
    Random random(3);
    EXPECT_EQ(random.Range(5, 5), 5);
    // Reversed bounds return the first argument and do not swap.
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(INT_MIN, INT_MIN), INT_MIN);
}

TEST(RandomTest, FullIntegerRangeCoversBothSigns) {
    Random random(5);
    int negative = 0;
    // The width here is 4294967295, which fits in 32 bits only if unsigned. About 500 of the 1000
    // draws should be negative.
    for (int i = 0; i < 1000; ++i) negative += random.Range(INT_MIN, INT_MAX) < 0;
    EXPECT_GT(negative, 400);
    EXPECT_LT(negative, 600);
}

TEST(RandomTest, SmallIntegerRangeIsEvenlySpread) {
    Random random(11);
    std::array<int, 3> counts{};
    for (int i = 0; i < 30000; ++i) ++counts[static_cast<std::size_t>(random.Range(0, 3))];
    // An even spread gives about 10000 per value, and the limits allow 500 either way.
    for (int count : counts) {
        EXPECT_GT(count, 9500);
        EXPECT_LT(count, 10500);
    }
}

TEST(RandomTest, FloatDrawsStayInsideTheirBounds) {
    Random random(13);
    for (int i = 0; i < 2000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        // Unlike the integer range, the upper bound may be reached.
        ASSERT_LE(v, 1.0f);
        const float r = random.Range(-1.5f, 0.25f);
        ASSERT_GE(r, -1.5f);
        ASSERT_LE(r, 0.25f);
        // Floats accept reversed bounds and still stay between the two.
        const float reversed = random.Range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, CurrentSourceIsExplicitAndResettable) {
    Random& builtIn = Random::Current();
    Random mine(21);
    Random::SetCurrent(&mine);
    EXPECT_EQ(&Random::Current(), &mine);
    // Passing null brings back the built-in source, and must happen before mine goes out of scope.
    Random::SetCurrent(nullptr);
    EXPECT_EQ(&Random::Current(), &builtIn);
}

}  // namespace
}  // namespace hexpop
