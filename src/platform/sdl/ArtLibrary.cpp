#include "platform/sdl/ArtLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "platform/sdl/SdlPixelFormats.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace hexpop {
namespace {

// Sizes within this many pixels of each other count as the same drawn size
// (placing on whole pixels rounds edges either way).
constexpr int kSameSize = 1;
// The most SDL's linear stretch shrinks a picture by without skipping rows.
constexpr float kMostShrink = 2;

// Allocations from this size on get pages of their own (see the constructor).
constexpr int kCanvasPages = 128 * 1024;

bool SameSize(int a, int b) { return std::abs(a - b) <= kSameSize; }

double MillisecondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

ArtLibrary::ArtLibrary(SDL_Renderer* renderer, bool colourBlind, const std::string& fontPath)
    : m_Renderer(renderer),
      m_ColourBlind(colourBlind),
      m_Glyphs(fontPath),
      m_Synth(&m_Glyphs),
      m_Kept(ArtSynth::Catalogue().size() * 2) {
#if defined(__GLIBC__)
    // Pictures are painted on large temporary canvases. A fixed threshold
    // gives each its own pages, returned when it is freed; glibc would
    // otherwise raise the threshold after the first such free and grow the
    // heap for good with the later canvases.
    mallopt(M_MMAP_THRESHOLD, kCanvasPages);
#endif
    m_Same.resize(ArtSynth::Catalogue().size());
    for (std::size_t i = 0; i < m_Same.size(); ++i) m_Same[i] = static_cast<uint32_t>(FirstPaintedAlike(i));
    m_Touched.reserve(m_Kept.size());
    m_Pending.reserve(ArtSynth::Catalogue().size());
    m_Fallback = Upload(m_Synth.PaintFallback());
}

ArtLibrary::~ArtLibrary() {
    m_Retire = nullptr;
    for (Kept& k : m_Kept) Drop(k);
    if (m_Fallback) SDL_DestroyTexture(m_Fallback);
}

std::size_t ArtLibrary::FirstPaintedAlike(std::size_t index) {
    const auto& all = ArtSynth::Catalogue();
    const auto& e = all[index];
    for (std::size_t i = 0; i < index; ++i) {
        const auto& o = all[i];
        if (o.painter == e.painter && o.param == e.param && o.width == e.width && o.height == e.height &&
            o.flags == e.flags)
            return i;
    }
    return index;
}

ArtLibrary::Kept& ArtLibrary::Slot(std::size_t index, bool colourBlind) {
    const bool variant = colourBlind && (ArtSynth::Catalogue()[index].flags & ArtSynth::kColourBlind) != 0;
    return m_Kept[m_Same[index] * 2 + (variant ? 1 : 0)];
}

SDL_Texture* ArtLibrary::Get(PictureId id) {
    if (id.index >= ArtSynth::Catalogue().size()) return m_Fallback;
    Kept& k = Slot(id.index, m_ColourBlind);
    k.usedLevel = m_Levels;
    SDL_Texture* t = k.texture ? k.texture : MakeScaled(id.index, m_ColourBlind);
    return t ? t : m_Fallback;
}

SDL_Texture* ArtLibrary::Get(std::string_view pictureName) {
    const PictureId id = ArtSynth::Id(pictureName);
    if (id == ArtSynth::Fallback() && DebugLog::Enabled() && m_Reported.emplace(pictureName).second)
        DebugLog::LogWarning("ArtLibrary: no picture named \"", pictureName, "\"");
    return Get(id);
}

SDL_Texture* ArtLibrary::GetDrawn(PictureId id, int width, int height) {
    if (id.index >= ArtSynth::Catalogue().size()) return m_Fallback;
    Kept& k = Slot(id.index, m_ColourBlind);
    k.usedLevel = m_Levels;
    if (!k.texture) {
        int w = 0, h = 0;
        MadeSize(id.index, FittedWidth(id.index, width, height), false, w, h);
        Make(id.index, m_ColourBlind, w, h);
    }
    if (!k.touched) {
        k.touched = true;
        k.drawnWidth = k.drawnHeight = 0;
        m_Touched.push_back(static_cast<uint32_t>(&k - m_Kept.data()));
    }
    k.drawnWidth = std::max(k.drawnWidth, width);
    k.drawnHeight = std::max(k.drawnHeight, height);
    return k.texture ? k.texture : m_Fallback;
}

void ArtLibrary::MadeSize(std::size_t index, int width, bool settled, int& madeWidth, int& madeHeight) const {
    const auto& e = ArtSynth::Catalogue()[index];
    const int smallest = std::max(1, static_cast<int>(std::lround(static_cast<float>(e.width) * m_Scale)));
    const int longest = e.width >= e.height ? kMaxEdge : kMaxEdge * e.width / e.height;
    const bool near = static_cast<float>(width) <= static_cast<float>(e.width) * kFirstGrowth;
    const int largest = settled || near ? longest : e.width;
    madeWidth = std::clamp(width, std::min(smallest, e.width), std::max(largest, e.width));
    madeHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(madeWidth) * static_cast<float>(e.height) /
                                                          static_cast<float>(e.width))));
}

int ArtLibrary::KeptHeight(int madeWidth, int madeHeight, int drawnWidth, int drawnHeight) {
    if (!SameSize(madeWidth, drawnWidth) || drawnHeight + kSameSize >= madeHeight) return madeHeight;
    return std::max(drawnHeight, static_cast<int>(std::ceil(static_cast<float>(madeHeight) / kMostShrink)));
}

// SDL's linear stretch blends the two nearest rows, so a picture shrunk to
// less than half its height skips rows: a side wall drawn as the bottom bar
// and made again at the bar's width (1024 rows for 133) lost its thin lines
// and showed a sharp light band. A picture is made no wider than the width
// whose height is kMostShrink times the box's, or than its catalogue width
// (as a box far wider than it makes it).
int ArtLibrary::FittedWidth(std::size_t index, int width, int height) const {
    const auto& e = ArtSynth::Catalogue()[index];
    if (height <= 0 || e.height <= 0) return width;
    const float fits =
        kMostShrink * static_cast<float>(height) * static_cast<float>(e.width) / static_cast<float>(e.height);
    return std::min(width, std::max(static_cast<int>(std::ceil(fits)) + kSameSize, e.width));
}

void ArtLibrary::SetScale(float scale) {
    if (!(scale > 0) || scale == m_Scale) return;
    m_Scale = scale;
    for (Kept& k : m_Kept) Drop(k);
}

void ArtLibrary::BeginFrame() {
    for (const uint32_t slot : m_Touched) Settle(slot);
    m_Touched.clear();
}

// A picture drawn at the same new size for kSettleFrames frames is made
// again at it (within its catalogue size), so it copies 1:1.
void ArtLibrary::Settle(std::size_t slot) {
    Kept& k = m_Kept[slot];
    k.touched = false;
    if (k.level || !k.texture) return;
    int w = 0, made = 0;
    MadeSize(slot / 2, FittedWidth(slot / 2, k.drawnWidth, k.drawnHeight), true, w, made);
    const int h = KeptHeight(w, made, k.drawnWidth, k.drawnHeight);
    if (SameSize(w, k.width) && SameSize(h, k.height)) {
        k.settled = 0;
        return;
    }
    if (SameSize(w, k.settleWidth) && SameSize(h, k.settleHeight)) {
        ++k.settled;
    } else {
        k.settleWidth = w;
        k.settleHeight = h;
        k.settled = 1;
    }
    if (k.settled < kSettleFrames) return;
    if (SameSize(w, k.width) && k.height == made && h < made && SDL_RenderTargetSupported(m_Renderer)) {
        SquashKept(k, h);
        return;
    }
    Drop(k);
    Make(slot / 2, slot % 2 == 1, w, made, h);
}

// Settled flatter at the width it was painted at: the painted picture is
// squashed as it is, with no painting again.
void ArtLibrary::SquashKept(Kept& k, int height) {
    if (m_Retire) m_Retire(k.texture);
    k.texture = Squash(k.texture, k.width, height);
    SDL_QueryTexture(k.texture, nullptr, nullptr, &k.width, &k.height);
    k.settled = 0;
    ++m_Squashed;
}

void ArtLibrary::PrepareLevel(std::span<const Wanted> first, std::span<const Wanted> later) {
    std::vector<bool> shown(ArtSynth::Catalogue().size(), false);
    for (const auto list : {first, later})
        for (const Wanted& w : list)
            if (w.id.index < shown.size()) shown[m_Same[w.id.index]] = true;
    for (std::size_t slot = 0; slot < m_Kept.size(); ++slot) {
        Kept& k = m_Kept[slot];
        if (!k.texture || shown[slot / 2]) continue;
        if (k.level || k.usedLevel < m_Levels) Drop(k);
    }
    ++m_Levels;
    for (const Wanted& w : first) MakeForLevel(w);
    m_Pending.assign(later.begin(), later.end());
    m_NextPending = 0;
}

bool ArtLibrary::MakePending(double budgetMs) {
    const Uint64 start = SDL_GetPerformanceCounter();
    while (m_NextPending < m_Pending.size()) {
        MakeForLevel(m_Pending[m_NextPending++]);
        if (MillisecondsSince(start) >= budgetMs) break;
    }
    return m_NextPending >= m_Pending.size();
}

void ArtLibrary::MakeForLevel(const Wanted& wanted) {
    if (wanted.id.index >= ArtSynth::Catalogue().size()) return;
    Kept& k = Slot(wanted.id.index, m_ColourBlind);
    k.usedLevel = m_Levels;
    if (!k.texture) {
        int w = 0, h = 0;
        MadeSize(wanted.id.index, wanted.width, false, w, h);
        Make(wanted.id.index, m_ColourBlind, w, h);
    }
    k.level = true;
}

bool ArtLibrary::MakeMore(double budgetMs) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const auto& all = ArtSynth::Catalogue();
    for (std::size_t step = 0; step < all.size(); ++step) {
        const std::size_t i = (m_NextToMake + step) % all.size();
        if (Slot(i, m_ColourBlind).texture) continue;
        if (MillisecondsSince(start) >= budgetMs) {
            m_NextToMake = i;
            return false;
        }
        MakeScaled(i, m_ColourBlind);
    }
    return true;
}

ArtLibrary::Counts ArtLibrary::Usage() const {
    Counts c;
    for (const Kept& k : m_Kept) {
        if (!k.texture) continue;
        ++c.kept;
        c.bytes += static_cast<std::size_t>(k.width) * static_cast<std::size_t>(k.height) * 4;
    }
    c.made = m_Made;
    c.changed = m_Made + m_Squashed;
    c.madeMs = m_MadeMs;
    return c;
}

SDL_Texture* ArtLibrary::MakeScaled(std::size_t index, bool colourBlind) {
    const auto& e = ArtSynth::Catalogue()[index];
    int w = 0, h = 0;
    MadeSize(index, static_cast<int>(std::lround(static_cast<float>(e.width) * m_Scale)), false, w, h);
    return Make(index, colourBlind, w, h);
}

SDL_Texture* ArtLibrary::Make(std::size_t index, bool colourBlind, int width, int height, int keptHeight) {
    Kept& k = Slot(index, colourBlind);
    const bool variant = (&k - m_Kept.data()) % 2 == 1;
    const Uint64 start = SDL_GetPerformanceCounter();
    k.texture = Upload(m_Synth.Paint(static_cast<int>(index), variant, width, height));
    const bool squash = k.texture && keptHeight > 0 && keptHeight < height;
    if (squash) k.texture = Squash(k.texture, width, keptHeight);
    m_MadeMs += MillisecondsSince(start);
    ++m_Made;
    SDL_Point size{0, 0};
    if (k.texture) SDL_QueryTexture(k.texture, nullptr, nullptr, &size.x, &size.y);
    k.width = size.x;
    k.height = size.y;
    k.level = false;
    k.settled = 0;
    return k.texture;
}

void ArtLibrary::Drop(Kept& k) {
    if (!k.texture) return;
    if (m_Retire) m_Retire(k.texture);
    SDL_DestroyTexture(k.texture);
    k.texture = nullptr;
    k.width = k.height = 0;
    k.level = false;
    k.settled = 0;
}

int ArtLibrary::PixelSize(std::string_view name) const {
    const int index = ArtSynth::Find(name);
    return index < 0 ? kCellPixels : ArtSynth::Catalogue()[static_cast<std::size_t>(index)].width;
}

int ArtLibrary::PixelHeight(std::string_view name) const {
    const int index = ArtSynth::Find(name);
    return index < 0 ? kCellPixels : ArtSynth::Catalogue()[static_cast<std::size_t>(index)].height;
}

bool ArtLibrary::Has(std::string_view name) { return ArtSynth::Find(name) >= 0; }

// Linearly, into a target of its own, as the renderer's kept copies are
// made; the picture itself where no target can be made.
SDL_Texture* ArtLibrary::Squash(SDL_Texture* picture, int width, int height) {
    SDL_Texture* kept =
        SDL_CreateTexture(m_Renderer, BlendedFormat(m_Renderer), SDL_TEXTUREACCESS_TARGET, width, height);
    if (!kept) return picture;
    SDL_Texture* previous = SDL_GetRenderTarget(m_Renderer);
    if (SDL_SetRenderTarget(m_Renderer, kept) != 0) {
        SDL_DestroyTexture(kept);
        return picture;
    }
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
    SDL_RenderCopy(m_Renderer, picture, nullptr, nullptr);
    SDL_SetRenderTarget(m_Renderer, previous);
    SDL_DestroyTexture(picture);
    SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_BLEND);
    return kept;
}

SDL_Texture* ArtLibrary::Upload(const ArtImage& image) {
    if (!m_Renderer || image.rgba.empty()) return nullptr;
    SDL_Texture* texture = TextureFromRgba(m_Renderer, image.rgba.data(), image.width, image.height);
    if (!texture) {
        DebugLog::LogError("ArtLibrary: cannot make a texture: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace hexpop
