// Counts SDL's own allocations by wrapping its allocator for a test suite's
// life (the process's malloc is not counted under the sanitizers).
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>

namespace hexpop {

class SdlAllocations {
public:
    // Wraps SDL's allocator; Uninstall puts the wrapped one back.
    static void Install() {
        SDL_GetMemoryFunctions(&s_Malloc, &s_Calloc, &s_Realloc, &s_Free);
        SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, s_Free);
    }
    static void Uninstall() { SDL_SetMemoryFunctions(s_Malloc, s_Calloc, s_Realloc, s_Free); }
    // SDL's allocations since Install.
    static uint64_t Count() { return s_Count.load(); }

private:
    static void* Malloc(size_t size) {
        ++s_Count;
        return s_Malloc(size);
    }
    static void* Calloc(size_t n, size_t size) {
        ++s_Count;
        return s_Calloc(n, size);
    }
    static void* Realloc(void* p, size_t size) {
        ++s_Count;
        return s_Realloc(p, size);
    }

    static inline std::atomic<uint64_t> s_Count{0};
    static inline SDL_malloc_func s_Malloc;
    static inline SDL_calloc_func s_Calloc;
    static inline SDL_realloc_func s_Realloc;
    static inline SDL_free_func s_Free;
};

}  // namespace hexpop
