// Text drawn with SDL_ttf, one texture per (pixel size, string) kept
// between frames, so unchanged text costs no texture work. Textures are
// rendered white; the renderer tints them. Entries unused for a while are
// dropped once the cache grows past its limit.
//
// Runs of digits and a few signs (scores, moves, counters: texts that change
// while play runs) are drawn glyph by glyph from one texture per character
// instead, so a counter that counts up makes no texture per value.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace hexpop {

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
};

class TextCache {
public:
    static constexpr std::size_t MAX_ENTRIES = 256;

    // `fontPath` is opened on first use and set to each pixel size asked
    // for; a font that cannot be opened draws no text (reported once on
    // stderr).
    TextCache(SDL_Renderer* renderer, std::string fontPath);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Starts a frame: entries not used for a while go when the cache is
    // above MAX_ENTRIES.
    void BeginFrame();
    // The texture of `text` at `pixelSize`; null for empty text or no font.
    const TextTexture* Get(std::string_view text, int pixelSize);
    // Whether `text` is drawn from per-character textures (Glyph).
    static bool Composed(std::string_view text);
    // The texture of one character of a composed run. The first glyph asked
    // for at a size renders every composed character at that size, so a
    // counter that counts down makes no texture as it reaches a new digit.
    const TextTexture* Glyph(char c, int pixelSize);
    std::size_t Size() const { return m_Entries.size(); }
    // `hook` is called with each texture just before an eviction drops it
    // (copies made from it must go too); not at the cache's end.
    void SetRetireHook(std::function<void(SDL_Texture*)> hook) { m_Retire = std::move(hook); }

private:
    TTF_Font* Font(int pixelSize);
    void Evict();

    SDL_Renderer* m_Renderer;
    std::string m_FontPath;
    bool m_TtfReady = false;
    bool m_Reported = false;
    TTF_Font* m_Font = nullptr;
    int m_FontSize = 0;
    std::set<int> m_GlyphSizes;  // sizes whose composed characters are rendered
    std::unordered_map<std::string, TextTexture> m_Entries;
    std::string m_Key;  // reused lookup key
    uint64_t m_Frame = 0;
    std::function<void(SDL_Texture*)> m_Retire;
};

}  // namespace hexpop
