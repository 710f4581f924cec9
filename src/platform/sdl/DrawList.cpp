/*
 * Collects a frame's rectangles and textured quads in order and replays them on a renderer,
 * keeping a running hash of what was added. Items added in another order generally give another
 * hash.
 */
#include "platform/sdl/DrawList.h"

#include <cmath>

namespace hexpop {
namespace {

constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

int64_t HalfPixels(float v) { return static_cast<int64_t>(std::lround(v * 2.0f)); }

}  // namespace

void DrawList::Clear() {
    m_Items.clear();
    m_Hash = kFnvOffset;
}

// FNV-1a over the value's eight bytes, lowest first, whatever the machine's byte order.
void DrawList::Mix(uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        m_Hash ^= (value >> (i * 8)) & 0xff;
        m_Hash *= kFnvPrime;
    }
}

void DrawList::Add(const DrawItem& item) {
    // Items that would show nothing are left out of the hash too.
    if (item.color.a == 0 || item.rect.w <= 0 || item.rect.h <= 0) return;
    m_Items.push_back(item);
    Mix(reinterpret_cast<uintptr_t>(item.texture));
    Mix(static_cast<uint64_t>(HalfPixels(item.rect.x)) ^ (static_cast<uint64_t>(HalfPixels(item.rect.y)) << 32));
    Mix(static_cast<uint64_t>(HalfPixels(item.rect.w)) ^ (static_cast<uint64_t>(HalfPixels(item.rect.h)) << 32));
    Mix(static_cast<uint64_t>(std::lround(item.angle * 4.0f)));
    Mix(static_cast<uint64_t>(item.color.r) | static_cast<uint64_t>(item.color.g) << 8 |
        static_cast<uint64_t>(item.color.b) << 16 | static_cast<uint64_t>(item.color.a) << 24);
}

void DrawList::Draw(SDL_Renderer* renderer) const {
    for (const DrawItem& item : m_Items) {
        const SDL_Color& c = item.color;
        if (!item.texture) {
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer, &item.rect);
            continue;
        }
        // Colour and alpha mods stay on a texture after a copy, so they are set again for each
        // item.
        SDL_SetTextureColorMod(item.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(item.texture, c.a);
        if (item.angle == 0) {
            SDL_RenderCopyF(renderer, item.texture, nullptr, &item.rect);
        } else {
            SDL_RenderCopyExF(renderer, item.texture, nullptr, &item.rect, item.angle, nullptr, SDL_FLIP_NONE);
        }
    }
}

}  // namespace hexpop
