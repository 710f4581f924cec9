/*
 * Shifts the time by the zone's UTC offset before splitting it into days, so both results describe
 * the same day; if localtime_r fails, the offset stays zero and the day is UTC's.
 */
#include "progress/CalendarDay.h"

#include <chrono>
#include <ctime>

namespace hexpop {

CalendarDay CalendarDayOf(WallTime t, bool localTime) {
    using namespace std::chrono;
    seconds offset{0};
    if (localTime) {
        const std::time_t now = system_clock::to_time_t(t);
        std::tm local{};
        if (localtime_r(&now, &local)) offset = seconds{local.tm_gmtoff};
    }
    // Flooring rounds towards the past: one second before the epoch is day -1, not day 0.
    const sys_days day = floor<days>(time_point_cast<seconds>(t) + offset);
    const year_month_day date{day};
    return {static_cast<int32_t>(static_cast<unsigned>(date.day())), day.time_since_epoch().count()};
}

}  // namespace hexpop
