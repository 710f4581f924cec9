/*
 * Records drawing calls as plain commands and folds each into a running 64-bit FNV-1a hash, which
 * becomes the frame's signature. Clear has to come first, since it sets the hash's start value and
 * empties both buffers. The Add calls check that something would show before they touch the list
 * or the hash, so dropped commands leave no trace in either.
 */
#include "view/DrawList.h"

#include <cmath>

namespace hexpop {
namespace {

constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

// Rounds to the nearest half pixel: 10.2 gives 20 and 10.3 gives 21, so smaller moves can leave
// the signature unchanged.
int64_t HalfPixels(float v) { return static_cast<int64_t>(std::lround(v * 2.0f)); }

uint64_t Packed(DrawColour c) {
    return static_cast<uint64_t>(c.r) | static_cast<uint64_t>(c.g) << 8 | static_cast<uint64_t>(c.b) << 16 |
           static_cast<uint64_t>(c.a) << 24;
}

uint64_t PackedHalfPixels(float a, float b) {
    return static_cast<uint64_t>(HalfPixels(a)) ^ (static_cast<uint64_t>(HalfPixels(b)) << 32);
}

// Takes the low byte first by shifting, so the result does not depend on the machine's byte order.
uint64_t Fnv(uint64_t hash, uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (i * 8)) & 0xff;
        hash *= kFnvPrime;
    }
    return hash;
}

}  // namespace

void DrawList::Clear(int width, int height) {
    m_Commands.clear();
    m_Text.clear();
    m_Width = width;
    m_Height = height;
    m_Hash = kFnvOffset;
    Mix(static_cast<uint64_t>(width) << 32 | static_cast<uint32_t>(height));
}

void DrawList::Mix(uint64_t value) { m_Hash = Fnv(m_Hash, value); }

void DrawList::MixBytes(std::string_view bytes) {
    for (const char c : bytes) {
        m_Hash ^= static_cast<unsigned char>(c);
        m_Hash *= kFnvPrime;
    }
}

void DrawList::AddPicture(PictureId picture, DrawRect rect, float angle, DrawColour colour) {
    if (colour.a == 0 || rect.w <= 0 || rect.h <= 0) return;
    DrawCommand& c = m_Commands.emplace_back();
    c.kind = DrawCommand::Kind::Picture;
    c.picture = picture;
    c.rect = rect;
    c.angle = angle;
    c.colour = colour;
    Mix(static_cast<uint64_t>(c.kind) << 16 | picture.index);
    Mix(PackedHalfPixels(rect.x, rect.y));
    Mix(PackedHalfPixels(rect.w, rect.h));
    // Angles count in quarter degrees.
    Mix(static_cast<uint64_t>(std::lround(angle * 4.0f)));
    Mix(Packed(colour));
}

void DrawList::AddRect(DrawRect rect, DrawColour colour) {
    if (colour.a == 0 || rect.w <= 0 || rect.h <= 0) return;
    DrawCommand& c = m_Commands.emplace_back();
    c.kind = DrawCommand::Kind::Rect;
    c.rect = rect;
    c.colour = colour;
    Mix(static_cast<uint64_t>(c.kind) << 16);
    Mix(PackedHalfPixels(rect.x, rect.y));
    Mix(PackedHalfPixels(rect.w, rect.h));
    Mix(Packed(colour));
}

void DrawList::AddText(std::string_view text, const TextRun& run) {
    // Negated so that a NaN scale is dropped along with zero and negative ones.
    if (text.empty() || run.colour.a == 0 || !(run.scale > 0)) return;
    DrawCommand& c = m_Commands.emplace_back();
    c.kind = DrawCommand::Kind::Text;
    c.text = run;
    // The start is read before the append; offsets stay right when m_Text grows and moves.
    c.textStart = static_cast<uint32_t>(m_Text.size());
    c.textLength = static_cast<uint32_t>(text.size());
    m_Text.append(text);
    Mix(static_cast<uint64_t>(c.kind) << 16 | static_cast<uint64_t>(run.align) << 8);
    MixBytes(text);
    Mix(PackedHalfPixels(run.x, run.y));
    Mix(static_cast<uint64_t>(run.pixels) | static_cast<uint64_t>(std::lround(run.scale * 4096.0f)) << 32);
    Mix(PackedHalfPixels(run.shadow, run.maxWidth));
    Mix(Packed(run.colour));
}

// The view points into m_Text, so the next AddText or Clear may invalidate it; a range past the
// end gives an empty view.
std::string_view DrawList::TextOf(const DrawCommand& command) const {
    if (command.kind != DrawCommand::Kind::Text || command.textStart + command.textLength > m_Text.size()) return {};
    return std::string_view(m_Text).substr(command.textStart, command.textLength);
}

}  // namespace hexpop
