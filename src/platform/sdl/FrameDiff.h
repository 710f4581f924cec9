// The parts of the output where a frame's draw list differs from the last
// one's, so a renderer whose output keeps its pixels between frames (SDL's
// software renderer) redraws only those. Commands are compared by content;
// the two lists are matched in order, and every command without a match (in
// either list) marks its bounds dirty. A pixel outside the dirty rectangles
// is covered by matched commands only, the same ones in the same order, so
// it looks as it did.
//
// The dirty rectangles are few (kMaxRects, overlapping ones merged); the
// lists keep their buffers, so a frame no larger than earlier ones
// allocates nothing.
#pragma once

#include <SDL.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "view/DrawList.h"

namespace hexpop {

class FrameDiff {
public:
    static constexpr std::size_t kMaxRects = 12;
    // Commands looked ahead for a match before a pair is taken as changed.
    static constexpr std::size_t kLookAhead = 24;

    // Compares `list` (its commands from `first` on, `bounds[i]` the pixels
    // command first + i can touch) with the list given to the last Compare,
    // then keeps it for the next. False when there is nothing to compare
    // with (the first frame, after Forget, another size): draw it all.
    bool Compare(const DrawList& list, std::size_t first, std::span<const SDL_Rect> bounds);
    // Marks `r` dirty in the next frame too (drawn provisionally now).
    void MarkNext(const SDL_Rect& r);
    // The next Compare has nothing to compare with.
    void Forget() { m_Kept = false; }

    std::span<const SDL_Rect> Rects() const { return {m_Rects.data(), m_Count}; }
    // The dirty rectangles' total area in pixels.
    long Area() const;

private:
    struct Kept {
        DrawCommand command;
        SDL_Rect bounds;
    };
    bool Same(const Kept& kept, const DrawList& list, const DrawCommand& command) const;
    void Add(SDL_Rect r);
    void Keep(const DrawList& list, std::size_t first, std::span<const SDL_Rect> bounds);

    std::vector<Kept> m_Previous;
    std::string m_Text;  // the kept commands' text bytes
    std::vector<SDL_Rect> m_Next;
    std::array<SDL_Rect, kMaxRects> m_Rects{};
    std::size_t m_Count = 0;
    int m_Width = 0, m_Height = 0;
    bool m_Kept = false;
};

}  // namespace hexpop
