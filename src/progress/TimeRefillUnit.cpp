#include "progress/TimeRefillUnit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "progress/KeyString.h"
#include "progress/UtcTimeText.h"

namespace hexpop {

namespace {

// Decimal, with a leading "0" below 10.
std::string TwoDigits(int32_t n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

int64_t WholeSeconds(WallTime t) { return std::chrono::floor<std::chrono::seconds>(t).time_since_epoch().count(); }

// now − since in seconds, computed on whole seconds so that a reference time
// centuries away cannot overflow the clock's nanosecond count.
double SecondsBetween(WallTime since, WallTime now) {
    const WallTime nowWhole = FloorToSeconds(now);
    const double fraction = std::chrono::duration<double>(now - nowWhole).count();
    return static_cast<double>(WholeSeconds(now) - WholeSeconds(since)) + fraction;
}

}  // namespace

TimeRefillUnit::TimeRefillUnit(int32_t refillTime, int32_t maxValue, int32_t defaultValue, std::string key,
                               SettingsStore& store, const WallClock& clock)
    : m_TimeForRefill(refillTime),
      m_MaxVlue(maxValue),
      m_CurrentValue(defaultValue),
      m_DefaultValue(defaultValue),
      m_LastTimeChange(FloorToSeconds(clock.Now())),
      m_KeyValue(std::move(key)),
      m_KeyTime(KeyString::KEY_LAST_TIME_ADD + m_KeyValue),
      m_Store(store),
      m_Clock(clock) {}

void TimeRefillUnit::Load() {
    const int32_t stored = m_Store.GetInt(m_KeyValue, m_DefaultValue);
    m_CurrentValue = std::max(0, std::min(stored, m_MaxVlue));
    const std::optional<WallTime> time = ParseUtcTime(m_Store.GetString(m_KeyTime, ""));
    m_LastTimeChange = time ? *time : FloorToSeconds(m_Clock.Now());

    const double elapsed = CatchUp();
    if (m_CurrentValue < m_MaxVlue) SetTimeToNextAdd(elapsed);
}

void TimeRefillUnit::Save() {
    SettingsBatch batch;
    batch.SetInt(m_KeyValue, m_CurrentValue);
    batch.SetString(m_KeyTime, FormatUtcTime(m_LastTimeChange));
    m_Store.WriteBatch(batch);
}

bool TimeRefillUnit::Add(int32_t amount) {
    if (m_CurrentValue >= m_MaxVlue) return false;
    const int64_t sum = static_cast<int64_t>(m_CurrentValue) + amount;
    const auto next = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, m_MaxVlue));
    if (next != m_CurrentValue) {
        m_CurrentValue = next;
        Save();
    }
    return true;
}

void TimeRefillUnit::Consume() {
    if (m_CurrentValue >= m_MaxVlue) m_LastTimeChange = FloorToSeconds(m_Clock.Now());
    m_CurrentValue = std::max(m_CurrentValue - 1, 0);
    Save();
}

void TimeRefillUnit::Update() {
    if (m_CurrentValue >= m_MaxVlue) return;
    const double elapsed = CatchUp();
    if (m_CurrentValue < m_MaxVlue) {
        SetTimeToNextAdd(elapsed);
    } else {
        m_TimeToNextAdd = 0;
    }
}

std::string TimeRefillUnit::GetTimeToNextAdd(int32_t type, const std::string& defValue) const {
    if (m_CurrentValue >= m_MaxVlue) return defValue;
    const int32_t t = std::max(m_TimeToNextAdd, 0);
    if (type == 2) return TwoDigits(t / 60) + ":" + TwoDigits(t % 60);
    if (type == 3) return TwoDigits(t / 3600) + ":" + TwoDigits(t / 60 % 60) + ":" + TwoDigits(t % 60);
    return "";
}

double TimeRefillUnit::CatchUp() {
    // A reference time later than now (the clock was set back) holds the
    // next unit back by that much: a few seconds show as a countdown a little
    // over one interval, but more than one interval (years, even) would
    // block refilling, so such a time counts as now.
    const WallTime now = m_Clock.Now();
    if (m_LastTimeChange > now + std::chrono::seconds(m_TimeForRefill)) m_LastTimeChange = FloorToSeconds(now);
    double elapsed = SecondsBetween(m_LastTimeChange, m_Clock.Now());
    while (m_CurrentValue < m_MaxVlue && elapsed >= m_TimeForRefill) {
        ++m_CurrentValue;
        m_LastTimeChange += std::chrono::seconds(m_TimeForRefill);
        Save();
        elapsed -= m_TimeForRefill;
    }
    return elapsed;
}

void TimeRefillUnit::SetTimeToNextAdd(double elapsed) {
    const double left = std::trunc(m_TimeForRefill - elapsed);
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    m_TimeToNextAdd = static_cast<int32_t>(std::clamp(left, lowest, highest));
}

}  // namespace hexpop
