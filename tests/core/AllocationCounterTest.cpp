/*
 * Runs each way of taking heap memory once and compares the counters before and after. The
 * thread's own count must rise by exactly one, which also shows that the matching free adds
 * nothing.
 */
#include "core/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>

namespace hexpop {
namespace {

// An alignment of 64 is above the usual default for new, so new Wide goes through the aligned
// overload of operator new.
struct alignas(64) Wide {
    char bytes[64];
};

// Each form allocates once and frees what it allocated.
struct Form {
    const char* name;
    bool isMalloc;
    std::function<void()> allocateAndFree;
};

TEST(AllocationCounter, CountsEveryFormOnceOnTheCallingThread) {
    const Form forms[] = {
        {"new", false, [] { delete new int(1); }},
        {"new[]", false, [] { delete[] new int[4]; }},
        {"nothrow new", false, [] { delete new (std::nothrow) int(1); }},
        {"aligned new", false, [] { delete new Wide; }},
        {"aligned new[]", false, [] { delete[] new Wide[2]; }},
        {"malloc", true, [] { std::free(std::malloc(16)); }},
        {"calloc", true, [] { std::free(std::calloc(4, 4)); }},
        {"realloc", true, [] { std::free(std::realloc(nullptr, 16)); }},
        {"aligned_alloc", true, [] { std::free(std::aligned_alloc(64, 64)); }},
    };
    for (const Form& form : forms) {
        // The C forms are left out where CountsMalloc reports that they are not counted.
        if (form.isMalloc && !CountsMalloc()) continue;
        const uint64_t all = AllocationCount();
        const uint64_t mine = ThreadAllocationCount();
        form.allocateAndFree();
        EXPECT_EQ(ThreadAllocationCount() - mine, 1u) << form.name;
        // Other threads may allocate in between, so the process-wide count has only a lower bound.
        EXPECT_GE(AllocationCount() - all, 1u) << form.name;
    }
}

}  // namespace
}  // namespace hexpop
