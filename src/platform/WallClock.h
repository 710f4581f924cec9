// The device's wall clock (UTC). Only lives, the daily gift and ad pacing read
// it; tests set it through ManualWallClock.
#pragma once

#include <chrono>

namespace hexpop {

using WallTime = std::chrono::system_clock::time_point;

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual WallTime Now() const = 0;
};

class SystemWallClock final : public WallClock {
public:
    WallTime Now() const override { return std::chrono::system_clock::now(); }
};

class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(WallTime t = WallTime{}) : m_Now(t) {}
    WallTime Now() const override { return m_Now; }
    void Set(WallTime t) { m_Now = t; }
    template <class D>
    void Advance(D d) {
        m_Now += std::chrono::duration_cast<WallTime::duration>(d);
    }

private:
    WallTime m_Now;
};

}  // namespace hexpop
