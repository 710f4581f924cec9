// The look of the seven bubble colours that the coloured kinds and the
// shooter's bubbles share: a picture and a tint per colour, entry i for
// OBJECT_COLOR i + 1 (BLUE first, YELLOW last).
//
// The game manager is the palette of the game (its scene values). A palette
// registers itself as Current() while it lives, the last one made winning;
// with none, the kinds fall back to "bubble_<COLOR>" and white.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace hexpop {

class BubblePalette {
public:
    struct Color {
        uint8_t r = 255, g = 255, b = 255, a = 255;
        friend bool operator==(const Color&, const Color&) = default;
    };

    static const BubblePalette* Current() { return s_Current; }

    std::vector<Color> m_BubbleColors;
    std::vector<std::string> m_BubbleSprites;

protected:
    BubblePalette(std::vector<Color> colors, std::vector<std::string> sprites)
        : m_BubbleColors(std::move(colors)),
          m_BubbleSprites(std::move(sprites)) {
        s_Current = this;
    }
    ~BubblePalette() {
        if (s_Current == this) s_Current = nullptr;
    }
    BubblePalette(const BubblePalette&) = delete;
    BubblePalette& operator=(const BubblePalette&) = delete;

private:
    static inline const BubblePalette* s_Current = nullptr;
};

}  // namespace hexpop
