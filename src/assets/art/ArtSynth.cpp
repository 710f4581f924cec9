/*
 * Keeps one list of pictures, built on first use and unchanged afterwards, and paints from it. A
 * name is hashed to its position in the list, and that position is also the picture's id. Painting
 * runs the entry's painter on a new canvas and converts the result to bytes. Unknown names share
 * an id just past the end, with a size and a picture of its own.
 */
#include "assets/art/ArtSynth.h"

#include <string>
#include <unordered_map>

#include "assets/art/ArtSynthKit.h"

namespace hexpop {

namespace {

// Together with std::equal_to<> this lets the map be searched with a string_view without building
// a string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The order of these calls decides every index and id, and which of two entries with the same name
// is found.
std::vector<ArtSynth::Entry> BuildCatalogue() {
    art::Catalogue all;
    art::AddBubbleArt(all);
    art::AddDinoArt(all);
    art::AddObjectArt(all);
    art::AddObstacleArt(all);
    art::AddEffectArt(all);
    art::AddUiArt(all);
    art::AddMapArt(all);
    art::AddShellArt(all);
    art::AddFlowArt(all);
    return all;
}

const std::unordered_map<std::string, int, NameHash, std::equal_to<>>& Index() {
    static const auto index = [] {
        std::unordered_map<std::string, int, NameHash, std::equal_to<>> map;
        const auto& all = ArtSynth::Catalogue();
        for (std::size_t i = 0; i < all.size(); ++i) map.emplace(all[i].name, static_cast<int>(i));  // first wins
        return map;
    }();
    return index;
}

ArtImage Finish(const ArtCanvas& canvas) { return {canvas.Width(), canvas.Height(), canvas.ToRgba8()}; }

}  // namespace

// Without glyphs the pointer refers to this object's own member, so a copied pointer would still
// refer to the first object; hence no copying.
ArtSynth::ArtSynth(ArtGlyphs* glyphs) : m_Glyphs(glyphs ? glyphs : &m_NoGlyphs) {}

const std::vector<ArtSynth::Entry>& ArtSynth::Catalogue() {
    static const std::vector<Entry> entries = BuildCatalogue();
    return entries;
}

int ArtSynth::Find(std::string_view name) {
    const auto& index = Index();
    const auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
}

PictureId ArtSynth::Id(std::string_view name) {
    const int index = Find(name);
    return index < 0 ? Fallback() : PictureId{static_cast<uint16_t>(index)};
}

// The id has 16 bits, so the catalogue must stay below 65536 entries for this one to remain
// distinct.
PictureId ArtSynth::Fallback() { return PictureId{static_cast<uint16_t>(Catalogue().size())}; }

int ArtSynth::Width(PictureId id) {
    const auto& all = Catalogue();
    return id.index < all.size() ? all[id.index].width : kCellPixels;
}

int ArtSynth::Height(PictureId id) {
    const auto& all = Catalogue();
    return id.index < all.size() ? all[id.index].height : kCellPixels;
}

ArtImage ArtSynth::Paint(int index, bool colourBlind) {
    const Entry& e = Catalogue()[static_cast<std::size_t>(index)];
    return Paint(index, colourBlind, e.width, e.height);
}

ArtImage ArtSynth::Paint(int index, bool colourBlind, int width, int height) {
    const Entry& e = Catalogue()[static_cast<std::size_t>(index)];
    ArtCanvas canvas(width, height);
    // An entry without the flag gets false here and is painted the same either way.
    e.painter(canvas, Params{e.param, colourBlind && (e.flags & kColourBlind) != 0, *m_Glyphs});
    return Finish(canvas);
}

ArtImage ArtSynth::PaintFallback() {
    ArtCanvas c(kCellPixels, kCellPixels);
    c.Fill(
        {0, 0, 100, 100}, [](float x, float y) { return sdf::Box(x, y, 50, 50, 49, 49, 6); },
        paint::Solid{Hex(0xFF00FF)});
    art::StrokeLine(c, {14, 14}, {86, 86}, 7, Hex(0x200020));
    art::StrokeLine(c, {86, 14}, {14, 86}, 7, Hex(0x200020));
    art::Text(c, *m_Glyphs, "?", 50, 50, 56, {1, 1, 1, 1}, Hex(0x200020), 4);
    return Finish(c);
}

}  // namespace hexpop
