// The pictures, rectangles and texts of one frame in drawing order, in
// output pixels (y down), with a signature of everything that shows: two
// frames with equal signatures look the same, so the second need not be
// drawn. Positions count in half pixels, colours in 8 bits.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace hexpop {

struct DrawItem {
    SDL_Texture* texture = nullptr;  // null: a filled rectangle
    SDL_FRect rect{};
    float angle = 0;  // degrees, clockwise on screen
    SDL_Color color{255, 255, 255, 255};
};

class DrawList {
public:
    void Clear();
    void Add(const DrawItem& item);
    // Also mixes a value that shows without being an item (the output size).
    void Mix(uint64_t value);

    const std::vector<DrawItem>& Items() const { return m_Items; }
    uint64_t Signature() const { return m_Hash; }

    // Issues every item on the renderer.
    void Draw(SDL_Renderer* renderer) const;

private:
    std::vector<DrawItem> m_Items;
    uint64_t m_Hash = 0;
};

}  // namespace hexpop
