// Token buckets by key (an address, a uid): each key may spend `burst`
// requests at once and earns back `perSecond` each second. A rate of 0
// turns the limiter off. Idle keys are forgotten, so memory stays bounded
// by the keys seen in the last few seconds.
#pragma once

#include <array>
#include <mutex>
#include <string>
#include <unordered_map>

#include "Clock.h"

namespace hexpop::server {

class RateLimiter {
public:
    RateLimiter(double perSecond, double burst, Clock clock);

    // Spends one request of `key`; false when its bucket is empty.
    bool Allow(const std::string& key);

private:
    struct Bucket {
        double m_Tokens = 0;
        int64_t m_Updated = 0;
    };
    struct Shard {
        std::mutex m_Mutex;
        std::unordered_map<std::string, Bucket> m_Buckets;
        int64_t m_LastSweep = 0;
    };

    void Sweep(Shard& shard, int64_t now);

    double m_PerSecond;
    double m_Burst;
    Clock m_Clock;
    std::array<Shard, 16> m_Shards;
};

}  // namespace hexpop::server
