/*
 * Replaces the global allocation functions with versions that bump two counters and then forward
 * to the C library. Where the C functions are replaced, operator new reaches them through malloc
 * or posix_memalign and is counted there; where they are not, Allocate and AllocateAligned count
 * for themselves. Frees are not counted, so the totals do not go down when memory is returned.
 */
#include "core/AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define HEXPOP_COUNT_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test above is nested because a compiler without __has_feature could not parse the call if it
// stood in the #elif itself.
#define HEXPOP_COUNT_MALLOC 0
#endif
#endif
#ifndef HEXPOP_COUNT_MALLOC
#define HEXPOP_COUNT_MALLOC 1
#endif

namespace {

std::atomic<uint64_t> g_Allocations{0};
// Initial-exec TLS: reading it never allocates, so malloc may touch it.
__attribute__((tls_model("initial-exec"))) thread_local uint64_t t_Allocations = 0;

inline void Count() {
    // Relaxed order is enough, as the total is a bare number and no other data is published
    // through it.
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_Allocations;
}

}  // namespace

namespace hexpop {
uint64_t AllocationCount() { return g_Allocations.load(std::memory_order_relaxed); }
uint64_t ThreadAllocationCount() { return t_Allocations; }
bool CountsMalloc() { return HEXPOP_COUNT_MALLOC != 0; }
}  // namespace hexpop

#if HEXPOP_COUNT_MALLOC
// glibc's own entry points, so the counting versions below can forward.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    Count();
    return __libc_calloc(n, size);
}
// A call counts as one even if the block shrinks or stays where it is.
void* realloc(void* p, std::size_t size) {
    Count();
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
void* valloc(std::size_t size) {
    Count();
    return __libc_memalign(4096, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    // The alignment must be a power of two and at least a pointer's size: 16 & 15 is 0 and passes,
    // 24 & 23 is 16 and is refused. A refused call returns before Count and leaves the caller's
    // pointer untouched.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
    Count();
    void* p = __libc_memalign(alignment, size);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}
#endif

namespace {

// The C functions count already when they are replaced; new must not count
// twice.
void* Allocate(std::size_t size) {
    if (!HEXPOP_COUNT_MALLOC) Count();
    // A request for zero bytes becomes one byte, since malloc(0) may return null and operator new
    // would take that for a failure.
    return std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (!HEXPOP_COUNT_MALLOC) Count();
    // posix_memalign refuses alignments below a pointer's size, so a smaller one is raised: on a
    // 64-bit build 4 becomes 8.
    const std::size_t a = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    void* p = nullptr;
    return posix_memalign(&p, a, size ? size : 1) == 0 ? p : nullptr;
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) {
    if (void* p = AllocateAligned(size, a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a) { return operator new(size, a); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, a);
}

// The delete forms all end in free, which takes blocks from malloc and posix_memalign alike, so
// size and alignment are not needed. Null is accepted and does nothing.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
