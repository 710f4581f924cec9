/*
 * Converts between wall-clock times and fixed-width UTC text. Formatting floors the time and
 * splits it into a calendar date and a time of day; parsing checks the punctuation, the digits,
 * the calendar and finally the range of WallTime before it builds a result.
 */
#include "progress/UtcTimeText.h"

#include <cstdio>

namespace hexpop {

namespace {

using std::chrono::seconds;
using std::chrono::sys_days;
using std::chrono::sys_seconds;

// Decimal value of text[pos, pos + width), or -1 unless all are ASCII digits.
int ReadDigits(std::string_view text, std::size_t pos, std::size_t width) {
    int value = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return -1;
        // Does no bounds check of its own; the caller has fixed the length at 20 before this
        // reads.
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

WallTime FloorToSeconds(WallTime time) { return std::chrono::floor<seconds>(time); }

std::string FormatUtcTime(WallTime time) {
    const sys_seconds whole = std::chrono::floor<seconds>(time);
    // Flooring rather than truncating keeps the time of day non-negative before 1970: one second
    // before the epoch gives 1969-12-31 and 23:59:59.
    const sys_days day = std::chrono::floor<std::chrono::days>(whole);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss<seconds> clock{whole - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<WallTime> ParseUtcTime(std::string_view text) {
    // The length is tested first, which makes the fixed indexes after it valid.
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z') {
        return std::nullopt;
    }
    const int year = ReadDigits(text, 0, 4);
    const int month = ReadDigits(text, 5, 2);
    const int day = ReadDigits(text, 8, 2);
    const int hour = ReadDigits(text, 11, 2);
    const int minute = ReadDigits(text, 14, 2);
    const int second = ReadDigits(text, 17, 2);
    // Month and day are tested only for the -1 of a failed read, before the casts to unsigned;
    // their upper limits are left to date.ok(), which refuses 2023-02-29, for example.
    if (year < 0 || month < 0 || day < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) return std::nullopt;

    // Counted in whole seconds, where a four-digit year cannot overflow: 1970-01-02T01:00:05Z
    // gives 86400 + 3600 + 5 = 90005.
    const int64_t total =
        sys_seconds{sys_days{date}}.time_since_epoch().count() + hour * 3600LL + minute * 60LL + second;
    using Limit = std::chrono::duration<int64_t>;
    // duration_cast truncates towards zero, so both limits lie inside WallTime's range and the
    // conversion below cannot overflow.
    const int64_t maxSeconds = std::chrono::duration_cast<Limit>(WallTime::duration::max()).count();
    const int64_t minSeconds = std::chrono::duration_cast<Limit>(WallTime::duration::min()).count();
    if (total > maxSeconds || total < minSeconds) return std::nullopt;
    return WallTime{seconds{total}};
}

}  // namespace hexpop
