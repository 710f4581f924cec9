/*
 * Hands out blocks in nine power-of-two sizes from 64 bytes to 16 KiB, each size with its own free
 * list. Allocate takes the list's head, calling Refill first when the list is empty, and
 * Deallocate pushes the block back, so chunks are kept until the static state is destroyed. Larger
 * requests go straight to operator new.
 */
#include "core/FrameAllocator.h"

#include <array>
#include <cstdlib>
#include <new>
#include <vector>

namespace hexpop {
namespace {

constexpr std::size_t kMinShift = 6;   // 64-byte blocks
constexpr std::size_t kMaxShift = 14;  // 16 KiB blocks; larger frames use the heap
constexpr std::size_t kClasses = kMaxShift - kMinShift + 1;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
    // The link lies in the first bytes of the free block itself, so the lists need no extra
    // memory.
    FreeBlock* next;
};

struct State {
    std::array<FreeBlock*, kClasses> freeLists{};
    std::vector<void*> chunks;
    std::size_t live = 0;

    ~State() {
        for (void* c : chunks) std::free(c);
    }
};

State& GetState() {
    static State state;
    return state;
}

// 64 gives class 0, 65 gives class 1 (128 bytes) and 16384 gives class 8, the last.
std::size_t ClassOf(std::size_t size) {
    std::size_t cls = 0;
    while ((std::size_t{1} << (kMinShift + cls)) < size) ++cls;
    return cls;
}

void Refill(State& s, std::size_t cls) {
    const std::size_t blockSize = std::size_t{1} << (kMinShift + cls);
    const std::size_t bytes = blockSize > kChunkBytes ? blockSize * 4 : kChunkBytes;
    char* chunk = static_cast<char*>(std::malloc(bytes));
    if (!chunk) throw std::bad_alloc();
    s.chunks.push_back(chunk);
    // A 64 KiB chunk yields 1024 blocks of 64 bytes, or 4 of 16 KiB.
    for (std::size_t off = 0; off + blockSize <= bytes; off += blockSize) {
        auto* b = reinterpret_cast<FreeBlock*>(chunk + off);
        b->next = s.freeLists[cls];
        s.freeLists[cls] = b;
    }
}

}  // namespace

void* FrameAllocator::Allocate(std::size_t size) {
    State& s = GetState();
    if (size > (std::size_t{1} << kMaxShift)) {
        ++s.live;
        return ::operator new(size);
    }
    const std::size_t cls = ClassOf(size);
    if (!s.freeLists[cls]) Refill(s, cls);
    FreeBlock* b = s.freeLists[cls];
    s.freeLists[cls] = b->next;
    ++s.live;
    return b;
}

// The size must be the one passed to Allocate: it alone decides whether the block goes to the heap
// or onto which list.
void FrameAllocator::Deallocate(void* p, std::size_t size) noexcept {
    State& s = GetState();
    --s.live;
    if (size > (std::size_t{1} << kMaxShift)) {
        ::operator delete(p);
        return;
    }
    const std::size_t cls = ClassOf(size);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = s.freeLists[cls];
    s.freeLists[cls] = b;
}

std::size_t FrameAllocator::LiveBlocks() { return GetState().live; }

}  // namespace hexpop
