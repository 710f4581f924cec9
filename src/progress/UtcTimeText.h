// Wall-clock times as stored text: ISO 8601 UTC with whole seconds,
// "YYYY-MM-DDTHH:MM:SSZ" (e.g. "2026-12-23T12:00:00Z"). The form does not
// depend on the device's locale or time zone, and parsing the text of a
// time gives back that time to the second.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/WallClock.h"

namespace hexpop {

// The time floored to whole seconds.
std::string FormatUtcTime(WallTime time);

// Exactly the form above: fixed width, ASCII digits, month 1..12, day
// within its month (leap years counted), hour 0..23, minute and second
// 0..59, and a time that WallTime can hold. Anything else gives nullopt.
std::optional<WallTime> ParseUtcTime(std::string_view text);

// The time floored to whole seconds, as it reads back from its text.
WallTime FloorToSeconds(WallTime time);

}  // namespace hexpop
