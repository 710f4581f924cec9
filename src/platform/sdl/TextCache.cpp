/*
 * Renders strings into white SDL textures and keeps them in a map keyed by pixel size and text.
 * Get answers from the map or, on a miss, renders with the one font that Font opens on first need
 * and resizes on demand; Glyph goes through Get as well, one character at a time. BeginFrame
 * advances the frame counter that stamps entries on use, and entries are evicted only from there,
 * so a pointer returned by Get stays valid until the next BeginFrame.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

namespace hexpop {
namespace {

constexpr int kMinPixelSize = 6;
constexpr int kMaxPixelSize = 400;
// The characters of runs drawn glyph by glyph.
constexpr std::string_view kComposedCharacters = "0123456789/ +-,.:x";
// Entries used within this many frames survive an eviction.
constexpr uint64_t kKeepFrames = 120;

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath)
    : m_Renderer(renderer),
      m_FontPath(std::move(fontPath)) {
    // SDL_ttf counts its users: this cache holds one of the counts.
    m_TtfReady = TTF_Init() == 0;
    if (!m_TtfReady) std::fprintf(stderr, "hexpop: text unavailable: %s\n", TTF_GetError());
    m_Entries.reserve(MAX_ENTRIES * 2);
}

TextCache::~TextCache() {
    // SDL_DestroyRenderer frees the renderer's textures too, so the cache has to go before its
    // renderer. The font is closed before TTF_Quit because SDL_ttf must still be running for it.
    for (auto& [key, entry] : m_Entries) SDL_DestroyTexture(entry.texture);
    if (m_Font) TTF_CloseFont(m_Font);
    if (m_TtfReady) TTF_Quit();
}

void TextCache::BeginFrame() {
    ++m_Frame;
    if (m_Entries.size() > MAX_ENTRIES) Evict();
}

void TextCache::Evict() {
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        // Adding on the left avoids unsigned wrap-around in the first 120 frames. An entry last
        // used in frame 100 survives through frame 220 and goes in frame 221. If every entry is
        // recent, the map stays above MAX_ENTRIES.
        if (it->second.lastUsed + kKeepFrames < m_Frame) {
            if (m_Retire && it->second.texture) m_Retire(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
            it = m_Entries.erase(it);
        } else {
            ++it;
        }
    }
}

// One face serves every size: each face opened keeps its own FreeType and
// HarfBuzz state (some 60 KB), and the cache renders each text only once.
TTF_Font* TextCache::Font(int pixelSize) {
    if (!m_TtfReady) return nullptr;
    // m_Reported ends further attempts after one failed open, so a missing font costs neither file
    // access nor a message on later calls.
    if (!m_Font && !m_Reported) {
        m_Font = TTF_OpenFont(m_FontPath.c_str(), pixelSize);
        m_FontSize = pixelSize;
        if (!m_Font) {
            m_Reported = true;
            std::fprintf(stderr, "hexpop: cannot open the font %s: %s\n", m_FontPath.c_str(), TTF_GetError());
        }
    }
    if (!m_Font) return nullptr;
    if (pixelSize != m_FontSize) {
        // On failure m_FontSize keeps the old size, so the next call tries the resize again.
        if (TTF_SetFontSize(m_Font, pixelSize) != 0) return nullptr;
        m_FontSize = pixelSize;
    }
    return m_Font;
}

bool TextCache::Composed(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return kComposedCharacters.find(c) != kComposedCharacters.npos; });
}

const TextTexture* TextCache::Glyph(char c, int pixelSize) {
    // insert reports true only for a size not seen before, so the whole set is rendered once per
    // size. A glyph evicted later is rendered again alone by the Get below.
    if (m_GlyphSizes.insert(pixelSize).second) {
        for (const char g : kComposedCharacters) Get(std::string_view(&g, 1), pixelSize);
    }
    return Get(std::string_view(&c, 1), pixelSize);
}

const TextTexture* TextCache::Get(std::string_view text, int pixelSize) {
    if (text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    m_Key.clear();
    // The size goes in as a fixed number of raw bytes ahead of the text, so two different pairs
    // cannot form the same key. Clamping first lets sizes 400 and 500 share one entry.
    m_Key.append(reinterpret_cast<const char*>(&pixelSize), sizeof pixelSize);
    m_Key.append(text);
    if (auto it = m_Entries.find(m_Key); it != m_Entries.end()) {
        it->second.lastUsed = m_Frame;
        return it->second.texture ? &it->second : nullptr;
    }
    TextTexture entry;
    entry.lastUsed = m_Frame;
    if (TTF_Font* font = Font(pixelSize)) {
        // A string_view need not end in a zero byte, which the C call below relies on.
        const std::string owned(text);
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, owned.c_str(), SDL_Color{255, 255, 255, 255})) {
            entry.texture = SDL_CreateTextureFromSurface(m_Renderer, s);
            entry.width = s->w;
            entry.height = s->h;
            SDL_FreeSurface(s);
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // A failed render is stored with a null texture, so it is not attempted again every frame.
    auto [it, inserted] = m_Entries.emplace(m_Key, entry);
    return it->second.texture ? &it->second : nullptr;
}

}  // namespace hexpop
