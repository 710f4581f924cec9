// The draw commands of one frame in drawing order: pictures named by id,
// filled rectangles and text runs, placed in output pixels (x right, y
// down), with a signature of everything that shows. Two frames with equal
// signatures look the same, so the second need not be drawn; positions
// count in half pixels, colours in 8 bits, text by its bytes. The list
// keeps its buffers from frame to frame, so a frame no larger than earlier
// ones allocates nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assets/art/PictureId.h"

namespace hexpop {

struct DrawRect {
    float x = 0, y = 0, w = 0, h = 0;
};

struct DrawColour {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

enum class TextAlign : uint8_t { Left, Centre, Right };

// A run of text: the font's size in pixels, where it sits ((x, y) is its
// left edge, centre or right edge by `align`, and its vertical centre), a
// scale of the rendered run, a drop shadow offset in pixels before scaling
// (drawn first, black at 0.6 of the text's alpha; 0 for none) and a width
// the scaled run shrinks to fit (0 for none).
struct TextRun {
    float x = 0, y = 0;
    int32_t pixels = 0;
    TextAlign align = TextAlign::Centre;
    DrawColour colour;
    float scale = 1;
    float shadow = 0;
    float maxWidth = 0;
};

struct DrawCommand {
    enum class Kind : uint8_t { Picture, Rect, Text };
    Kind kind = Kind::Picture;
    PictureId picture;  // Picture
    DrawRect rect;      // Picture and Rect
    float angle = 0;    // Picture: degrees, clockwise on screen
    DrawColour colour;  // Picture (its tint) and Rect
    TextRun text;       // Text
    uint32_t textStart = 0, textLength = 0;
};

class DrawList {
public:
    // Starts a frame of an output of `width` × `height` pixels: no
    // commands, a signature of the size alone.
    void Clear(int width, int height);
    // Commands that would show nothing (no alpha, no area, no text) are
    // dropped.
    void AddPicture(PictureId picture, DrawRect rect, float angle, DrawColour colour);
    void AddRect(DrawRect rect, DrawColour colour);
    void AddText(std::string_view text, const TextRun& run);
    // Mixes a value that shows without being a command (the output size).
    void Mix(uint64_t value);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    std::span<const DrawCommand> Commands() const { return m_Commands; }
    std::string_view TextOf(const DrawCommand& command) const;
    uint64_t Signature() const { return m_Hash; }

private:
    void MixBytes(std::string_view bytes);

    std::vector<DrawCommand> m_Commands;
    std::string m_Text;  // every run's bytes, one after the other
    int m_Width = 0, m_Height = 0;
    uint64_t m_Hash = 0;
};

}  // namespace hexpop
