// The calendar day of a wall-clock time: its day of the month (1..31) and
// its number of days since 1970-01-01, in UTC or in the device's local
// time zone.
#pragma once

#include <cstdint>

#include "platform/WallClock.h"

namespace hexpop {

struct CalendarDay {
    int32_t dayOfMonth = 1;
    int64_t daysSinceEpoch = 0;
};

CalendarDay CalendarDayOf(WallTime t, bool localTime);

}  // namespace hexpop
