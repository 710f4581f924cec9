// Size-class free-list allocator for coroutine frames.
//
// Timed sequences are started and finished constantly during play (one per
// pop, fall, flight). Their frames come from here: blocks are carved from
// large chunks and recycled through per-size free lists, so after warm-up
// starting a sequence never reaches the heap. Main thread only.
#pragma once

#include <cstddef>

namespace hexpop {

class FrameAllocator {
public:
    static void* Allocate(std::size_t size);
    static void Deallocate(void* p, std::size_t size) noexcept;

    // Blocks handed out and not yet returned (for tests and benchmarks).
    static std::size_t LiveBlocks();
};

}  // namespace hexpop
