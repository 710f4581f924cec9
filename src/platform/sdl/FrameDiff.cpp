/*
 * Finds which rectangles of the output changed between two draw lists. Compare walks the kept
 * commands and the new ones side by side, passes the bounds of unmatched commands to Add, and ends
 * with Keep, which stores the new list for the next call. Add maintains a small set of rectangles
 * that do not overlap each other. When Compare returns false the set is empty, which means that
 * everything needs drawing, not that nothing changed.
 */
#include "platform/sdl/FrameDiff.h"

#include <algorithm>

namespace hexpop {
namespace {

bool SameColour(DrawColour a, DrawColour b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool SameRect(const DrawRect& a, const DrawRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool SameRun(const TextRun& a, const TextRun& b) {
    return a.x == b.x && a.y == b.y && a.pixels == b.pixels && a.align == b.align && SameColour(a.colour, b.colour) &&
           a.scale == b.scale && a.shadow == b.shadow && a.maxWidth == b.maxWidth;
}

long AreaOf(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

}  // namespace

bool FrameDiff::Same(const Kept& kept, const DrawList& list, const DrawCommand& c) const {
    const DrawCommand& k = kept.command;
    if (k.kind != c.kind || !SameColour(k.colour, c.colour)) return false;
    switch (c.kind) {
        case DrawCommand::Kind::Rect: return SameRect(k.rect, c.rect);
        case DrawCommand::Kind::Picture:
            return k.picture == c.picture && SameRect(k.rect, c.rect) && k.angle == c.angle;
        case DrawCommand::Kind::Text:
            // Text is compared by its bytes, not by its offsets: the kept command points into
            // m_Text, the new one into its own list, so equal texts may start at different places.
            return SameRun(k.text, c.text) &&
                   std::string_view(m_Text).substr(k.textStart, k.textLength) == list.TextOf(c);
    }
    return false;
}

bool FrameDiff::Compare(const DrawList& list, std::size_t first, std::span<const SDL_Rect> bounds) {
    m_Count = 0;
    // Add clips to m_Width and m_Height, which still hold the last list's size here; the
    // comparison goes on only if the new size is the same.
    const bool comparable = m_Kept && list.Width() == m_Width && list.Height() == m_Height;
    if (comparable) {
        for (const SDL_Rect& r : m_Next) Add(r);
        const auto commands = list.Commands().subspan(first);
        std::size_t i = 0, j = 0;
        while (i < m_Previous.size() || j < commands.size()) {
            if (i < m_Previous.size() && j < commands.size() && Same(m_Previous[i], list, commands[j])) {
                ++i, ++j;
                continue;
            }
            // The nearer of: the new command found further on in the old
            // list (the old ones before it went), or the old one found
            // further on in the new list (the new ones before it came).
            std::size_t gone = kLookAhead + 1, came = kLookAhead + 1;
            for (std::size_t d = 1; d <= kLookAhead && j < commands.size() && i + d < m_Previous.size(); ++d)
                if (Same(m_Previous[i + d], list, commands[j])) {
                    gone = d;
                    break;
                }
            for (std::size_t d = 1; d <= kLookAhead && i < m_Previous.size() && j + d < commands.size(); ++d)
                if (Same(m_Previous[i], list, commands[j + d])) {
                    came = d;
                    break;
                }
            // Old A B C against new A C: at B the new C is found one further on in the old list,
            // so gone is 1, B's bounds become dirty and C then matches. A tie goes to the old
            // list.
            if (gone <= kLookAhead && gone <= came) {
                for (std::size_t d = 0; d < gone; ++d) Add(m_Previous[i + d].bounds);
                i += gone;
            } else if (came <= kLookAhead) {
                for (std::size_t d = 0; d < came; ++d) Add(bounds[j + d]);
                j += came;
            } else {
                // No match within reach on either side: both commands count as changed, and
                // stepping past at least one of them keeps the loop moving.
                if (i < m_Previous.size()) Add(m_Previous[i++].bounds);
                if (j < commands.size()) Add(bounds[j++]);
            }
        }
    }
    m_Next.clear();
    // Has to follow the comparison, since it overwrites the old commands and their text.
    Keep(list, first, bounds);
    return comparable;
}

void FrameDiff::Keep(const DrawList& list, std::size_t first, std::span<const SDL_Rect> bounds) {
    const auto commands = list.Commands().subspan(first);
    m_Previous.resize(commands.size());
    m_Text.clear();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        Kept& kept = m_Previous[i];
        kept.command = commands[i];
        kept.bounds = bounds[i];
        if (commands[i].kind != DrawCommand::Kind::Text) continue;
        // The start is moved to where the text lands in m_Text, as the list's own buffer may be
        // reused; the length stays valid.
        kept.command.textStart = static_cast<uint32_t>(m_Text.size());
        m_Text.append(list.TextOf(commands[i]));
    }
    m_Width = list.Width();
    m_Height = list.Height();
    m_Kept = true;
}

void FrameDiff::MarkNext(const SDL_Rect& r) { m_Next.push_back(r); }

// Clipped to the output; merged into a rectangle it overlaps (and that
// union into any it then overlaps), or, with every rectangle taken, into
// the one it grows least.
void FrameDiff::Add(SDL_Rect r) {
    const SDL_Rect output{0, 0, m_Width, m_Height};
    if (!SDL_IntersectRect(&r, &output, &r)) return;
    for (std::size_t k = 0; k < m_Count;) {
        if (!SDL_HasIntersection(&r, &m_Rects[k])) {
            ++k;
            continue;
        }
        r = Union(r, m_Rects[k]);
        // The last rectangle fills the gap and the scan restarts, because the grown union may now
        // reach rectangles already passed.
        m_Rects[k] = m_Rects[--m_Count];
        k = 0;
    }
    if (m_Count < kMaxRects) {
        m_Rects[m_Count++] = r;
        return;
    }
    std::size_t best = 0;
    long growth = -1;
    for (std::size_t k = 0; k < m_Count; ++k) {
        // The union contains the old rectangle, so growth is never negative and -1 can mark that
        // none was tried yet.
        const long g = AreaOf(Union(r, m_Rects[k])) - AreaOf(m_Rects[k]);
        if (growth < 0 || g < growth) best = k, growth = g;
    }
    const SDL_Rect merged = Union(r, m_Rects[best]);
    m_Rects[best] = m_Rects[--m_Count];
    // A slot was just freed, so this call merges further or stores the rectangle and cannot come
    // back here.
    Add(merged);
}

long FrameDiff::Area() const {
    long area = 0;
    for (std::size_t k = 0; k < m_Count; ++k) area += AreaOf(m_Rects[k]);
    return area;
}

}  // namespace hexpop
