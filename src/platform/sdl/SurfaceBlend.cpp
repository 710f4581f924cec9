/*
 * Blends one colour over a clipped rectangle of a 32-bit surface, row by row. BlendFill works out
 * once what the pixels share (the weight kept, the bytes to add and the channel mask), and
 * BlendRow applies it, with SSE2 for groups of four pixels where available and a plain loop for
 * the rest. Callers check CanBlendFill first, as BlendFill does not.
 */
#include "platform/sdl/SurfaceBlend.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hexpop {
namespace {

// x / 255 rounded down, exact for x up to 65279.
inline unsigned Div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

// The colour's bytes in the surface's order, each times the coverage and
// divided by 255: what is added to every pixel's scaled bytes.
uint32_t Premultiplied(const SDL_PixelFormat* format, SDL_Color c) {
    // Mapped with alpha 255, so that scaling by the coverage turns an alpha byte into the coverage
    // itself.
    const uint32_t word = SDL_MapRGBA(format, c.r, c.g, c.b, 255);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) out |= Div255(((word >> shift) & 255u) * c.a) << shift;
    return out;
}

// `used`: the bits of the format's channels; SDL writes 0 into a padding byte.
void BlendRow(uint8_t* row, int count, unsigned keep, uint32_t add, uint32_t used) {
    // Shared by both loops: of 10 pixels the vector loop does 8 and the scalar loop the last 2.
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i scale = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i one = _mm_set1_epi16(1);
    const __m128i plus = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(add)), zero);
    const __m128i channels = _mm_set1_epi32(static_cast<int>(used));
    auto blend = [&](__m128i half) {
        const __m128i t = _mm_mullo_epi16(half, scale);
        // Div255 in 16-bit lanes. The largest product, 255 * 254 = 64770, sums to 65024 here and
        // so does not wrap.
        const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8);
        return _mm_add_epi16(q, plus);
    };
    for (; x + 4 <= count; x += 4) {
        uint8_t* at = row + x * 4;
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i lo = blend(_mm_unpacklo_epi8(v, zero));
        const __m128i hi = blend(_mm_unpackhi_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_and_si128(_mm_packus_epi16(lo, hi), channels));
    }
#endif
    for (; x < count; ++x) {
        uint32_t v;
        std::memcpy(&v, row + x * 4, 4);
        uint32_t out = 0;
        // The two parts together cannot exceed keep + alpha = 255, so no byte carries into the
        // next.
        for (int shift = 0; shift < 32; shift += 8)
            out |= (Div255(((v >> shift) & 255u) * keep) + ((add >> shift) & 255u)) << shift;
        out &= used;
        std::memcpy(row + x * 4, &out, 4);
    }
}

}  // namespace

bool CanBlendFill(const SDL_Surface* surface) {
    return surface && surface->format && surface->format->BytesPerPixel == 4 && surface->pixels;
}

void BlendFill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color colour) {
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    SDL_Rect area;
    if (colour.a == 0 || !SDL_IntersectRect(&rect, &bounds, &area)) return;
    // With alpha 64 this is 191: a channel of 200 under a colour value of 100 becomes 149 + 25 =
    // 174.
    const unsigned keep = 255u - colour.a;
    const SDL_PixelFormat* f = surface->format;
    const uint32_t add = Premultiplied(f, colour);
    const uint32_t used = f->Rmask | f->Gmask | f->Bmask | f->Amask;
    const bool lock = SDL_MUSTLOCK(surface);
    if (lock && SDL_LockSurface(surface) != 0) return;
    // Read after the lock, since locking a surface may set its pixel pointer.
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    for (int y = area.y; y < area.y + area.h; ++y)
        BlendRow(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch + area.x * 4, area.w, keep, add, used);
    if (lock) SDL_UnlockSurface(surface);
}

}  // namespace hexpop
