/*
 * Checks the conversion between WallTime and the fixed text form with a T, a Z and whole seconds,
 * in both directions. Known pairs anchor the calendar, a long sweep shows that parsing undoes
 * formatting, and a list of near misses shows that the parser accepts no other spelling.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "progress/UtcTimeText.h"

namespace hexpop {
namespace {

using std::chrono::seconds;

// Negative counts give times before 1970.
WallTime FromEpoch(int64_t s) { return WallTime{seconds{s}}; }

struct TimeCase {
    const char* text;
    int64_t epochSeconds;
};

TEST(UtcTimeText, FormatsAndParsesKnownTimes) {
    // The pairs cover the leap rules: 2000 has a 29 February, 2100 has none, so its 1 March is day
    // 60 of the year.
    const TimeCase cases[] = {
        {"1970-01-01T00:00:00Z", 0},          {"1969-12-31T23:59:59Z", -1},
        {"2000-02-29T12:30:45Z", 951827445},  {"2024-02-29T00:00:00Z", 1709164800},
        {"2026-12-23T12:00:00Z", 1798027200}, {"2100-03-01T00:00:00Z", 4107542400},
    };
    for (const TimeCase& c : cases) {
        EXPECT_EQ(FormatUtcTime(FromEpoch(c.epochSeconds)), c.text);
        const auto parsed = ParseUtcTime(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, FromEpoch(c.epochSeconds)) << c.text;
    }
}

TEST(UtcTimeText, FormatDropsFractionsTowardThePast) {
    const WallTime t = FromEpoch(1798027200) + std::chrono::milliseconds(999);
    EXPECT_EQ(FormatUtcTime(t), "2026-12-23T12:00:00Z");
    EXPECT_EQ(FloorToSeconds(t), FromEpoch(1798027200));
    // One millisecond before 1970 belongs to second -1. Rounding toward zero would give second 0
    // and the wrong year.
    EXPECT_EQ(FormatUtcTime(FromEpoch(0) - std::chrono::milliseconds(1)), "1969-12-31T23:59:59Z");
}

TEST(UtcTimeText, RoundTripIsExactToTheSecond) {
    // The step is 37 days plus 3607 seconds, so date and time of day both shift on each pass. The
    // sweep runs from late 1968 to 2259.
    for (int64_t s = -86400LL * 400; s < 86400LL * 365 * 290; s += 86400LL * 37 + 3607) {
        const auto parsed = ParseUtcTime(FormatUtcTime(FromEpoch(s)));
        ASSERT_TRUE(parsed) << s;
        EXPECT_EQ(*parsed, FromEpoch(s));
    }
}

TEST(UtcTimeText, RejectsAnythingButTheExactForm) {
    // The last two entries have the right form and real dates, yet are refused, so the accepted
    // years are fewer than four digits allow.
    const char* cases[] = {
        "",
        "garbage",
        "23/12/2026 12:00:00",
        "12/23/2026 12:00:00 PM",
        "2026-12-23 12:00:00Z",
        "2026-12-23T12:00:00",
        "2026-12-23T12:00:00+00:00",
        "2026-12-23T12:00:00.5Z",
        "2026-12-23t12:00:00z",
        " 2026-12-23T12:00:00Z",
        "2026-12-23T12:00:00Z ",
        "+026-12-23T12:00:00Z",
        "2026-1a-23T12:00:00Z",
        "2026-00-10T00:00:00Z",
        "2026-13-01T00:00:00Z",
        "2026-12-00T00:00:00Z",
        "2026-12-32T00:00:00Z",
        "2026-02-29T00:00:00Z",
        "2100-02-29T00:00:00Z",
        "2026-04-31T00:00:00Z",
        "2026-12-23T24:00:00Z",
        "2026-12-23T12:60:00Z",
        "2026-12-23T12:00:60Z",
        "9999-12-31T23:59:59Z",
        "0001-01-01T00:00:00Z",
    };
    for (const char* text : cases) EXPECT_FALSE(ParseUtcTime(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace hexpop
