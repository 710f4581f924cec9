// Counts heap allocations of the benchmark process (global operator new is
// replaced in AllocCounter.cpp).
#pragma once

#include <cstdint>

namespace hexpop::bench {

uint64_t AllocationCount();

}  // namespace hexpop::bench
