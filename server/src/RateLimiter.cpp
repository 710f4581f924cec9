/*
 * Limits requests per key with token buckets, spread over shards by the key's hash so that keys in
 * different shards do not share a lock. There is no timer: Allow sweeps its shard, refills the
 * key's bucket for the time passed, then takes a token.
 */
#include "RateLimiter.h"

#include <algorithm>

namespace hexpop::server {

RateLimiter::RateLimiter(double perSecond, double burst, Clock clock)
    : m_PerSecond(perSecond),
      m_Burst(std::max(burst, 1.0)),
      m_Clock(std::move(clock)) {}

bool RateLimiter::Allow(const std::string& key) {
    // This return also keeps Sweep from dividing by a zero rate.
    if (m_PerSecond <= 0) return true;
    Shard& shard = m_Shards[std::hash<std::string>{}(key) % m_Shards.size()];
    const int64_t now = m_Clock();
    std::lock_guard lock(shard.m_Mutex);
    Sweep(shard, now);
    auto [it, added] = shard.m_Buckets.try_emplace(key, Bucket{m_Burst, now});
    Bucket& bucket = it->second;
    if (!added) {
        // At 20 a second, 100,000 µs earn 2 tokens. The clock is read before the lock, so `now`
        // may be older than m_Updated; the max keeps that from costing tokens.
        const double earned = static_cast<double>(now - bucket.m_Updated) / kMicrosPerSecond * m_PerSecond;
        bucket.m_Tokens = std::min(m_Burst, bucket.m_Tokens + std::max(earned, 0.0));
        bucket.m_Updated = now;
    }
    if (bucket.m_Tokens < 1) return false;
    bucket.m_Tokens -= 1;
    return true;
}

// Drops the buckets that have refilled completely: they hold nothing a new
// bucket would not.
void RateLimiter::Sweep(Shard& shard, int64_t now) {
    if (now - shard.m_LastSweep < 10 * kMicrosPerSecond) return;
    shard.m_LastSweep = now;
    const auto refillTime = static_cast<int64_t>(m_Burst / m_PerSecond * kMicrosPerSecond);
    std::erase_if(shard.m_Buckets, [&](const auto& entry) { return now - entry.second.m_Updated > refillTime; });
}

}  // namespace hexpop::server
