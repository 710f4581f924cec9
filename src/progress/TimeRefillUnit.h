// A counter that refills one unit per m_TimeForRefill seconds of wall-clock
// time up to m_MaxVlue, also while the game is closed; it holds the lives.
// The value is stored under m_KeyValue and the reference time of the refill
// clock (the moment the next refill is counted from) under m_KeyTime, as
// ISO 8601 UTC text with whole seconds. m_LastTimeChange is always kept at
// whole seconds so memory and store agree.
//
// Every change of the value reaches the store in the same call, together
// with the reference time in one batch: refills, Consume and Add all Save().
// A reference time later than now (the clock was set back) counts as now.
#pragma once

#include <cstdint>
#include <string>

#include "platform/SettingsStore.h"
#include "platform/WallClock.h"

namespace hexpop {

class TimeRefillUnit {
public:
    int32_t m_TimeForRefill;
    int32_t m_MaxVlue;
    int32_t m_CurrentValue;
    int32_t m_DefaultValue;
    WallTime m_LastTimeChange;
    int32_t m_TimeToNextAdd = 0;
    std::string m_KeyValue;
    std::string m_KeyTime;

    // m_KeyTime = "LastTimeAdd" + key; the reference time starts at now and
    // the value at defaultValue until Load.
    TimeRefillUnit(int32_t refillTime, int32_t maxValue, int32_t defaultValue, std::string key, SettingsStore& store,
                   const WallClock& clock);

    // Reads the value (default when missing, clamped to 0..max) and the
    // reference time (now when missing or unreadable), then adds the refills
    // that fell due meanwhile. A full counter keeps its stored reference time.
    void Load();
    void Save();
    // false and no change when full; otherwise adds up to the maximum,
    // stores a changed value at once and returns true.
    bool Add(int32_t amount);
    // Leaving full starts the refill clock at now. Never goes below 0.
    void Consume();
    // Once per frame: refills every interval that has passed (the remainder
    // carries over) and recomputes m_TimeToNextAdd.
    void Update();
    // `defValue` while full. Otherwise the countdown: type 2 "MM:SS" with
    // uncapped minutes, type 3 "HH:MM:SS"; other types give "".
    std::string GetTimeToNextAdd(int32_t type, const std::string& defValue) const;

private:
    // Adds the refills due at now; returns the fractional seconds elapsed
    // since the (moved) reference time.
    double CatchUp();
    void SetTimeToNextAdd(double elapsed);

    SettingsStore& m_Store;
    const WallClock& m_Clock;
};

}  // namespace hexpop
