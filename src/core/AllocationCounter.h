// Counts the heap allocations of the program that links it: every call of
// malloc, calloc, realloc, aligned_alloc, posix_memalign, memalign and
// valloc, and every form of operator new (plain, array, aligned, nothrow),
// each counted once. Counting is two increments per allocation: one for the
// whole process and one for the calling thread (so a loop can count what
// its own thread allocates while audio or worker threads run beside it).
//
// Programs link it on purpose (hexpop, the benchmarks, the tests); it is
// kept out of the core library so nothing else replaces the allocator.
// Under AddressSanitizer the sanitizer owns malloc, so only the operator
// new forms are counted there.
#pragma once

#include <cstdint>

namespace hexpop {

// Allocations made by every thread since the program started.
uint64_t AllocationCount();
// Allocations made by the calling thread since it started.
uint64_t ThreadAllocationCount();
// Whether the C allocation functions are counted too (not only new).
bool CountsMalloc();

}  // namespace hexpop
