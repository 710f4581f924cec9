// Server time: microseconds since the Unix epoch. Services take a Clock so
// tests can move time (token expiry, rate limits) without waiting.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace hexpop::server {

using Clock = std::function<int64_t()>;

inline int64_t SystemMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

constexpr int64_t kMicrosPerSecond = 1'000'000;

}  // namespace hexpop::server
