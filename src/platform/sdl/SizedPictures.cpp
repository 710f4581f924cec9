#include "platform/sdl/SizedPictures.h"

#include <functional>

namespace hexpop {

SizedPictures::SizedPictures(SDL_Renderer* renderer)
    : m_Renderer(renderer),
      m_Targets(renderer && SDL_RenderTargetSupported(renderer)) {
    m_Entries.reserve(kMaxEntries * 2);
}

SizedPictures::~SizedPictures() { Clear(); }

std::size_t SizedPictures::KeyHash::operator()(const Key& k) const {
    return std::hash<const void*>()(k.picture) ^ (static_cast<std::size_t>(k.quarters) << 40 |
                                                  static_cast<std::size_t>(k.w) << 20 | static_cast<std::size_t>(k.h));
}

void SizedPictures::BeginFrame() {
    ++m_Frame;
    if (m_Entries.size() > kMaxEntries) Evict();
}

SDL_Texture* SizedPictures::Get(SDL_Texture* picture, int w, int h, int quarterTurns) {
    if (!m_Targets || !picture || w <= 0 || h <= 0 || w > kMaxEdge || h > kMaxEdge) return nullptr;
    Entry& e = m_Entries[Key{picture, w, h, quarterTurns & 3}];
    if (!e.texture) e.texture = Make(picture, w, h, quarterTurns & 3);
    e.lastUsed = m_Frame;
    return e.texture;
}

// Copies the picture into a target of the new size: its pixels replace the
// target's (no blending), filtered linearly, turned as asked.
SDL_Texture* SizedPictures::Make(SDL_Texture* picture, int w, int h, int quarters) {
    SDL_Texture* sized = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!sized) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(m_Renderer);
    if (SDL_SetRenderTarget(m_Renderer, sized) != 0) {
        SDL_DestroyTexture(sized);
        return nullptr;
    }
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(picture, &blend);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(picture, &r, &g, &b);
    SDL_GetTextureAlphaMod(picture, &a);
    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_Renderer);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
    if (quarters == 0) SDL_RenderCopy(m_Renderer, picture, nullptr, nullptr);
    else SDL_RenderCopyEx(m_Renderer, picture, nullptr, nullptr, 90.0 * quarters, nullptr, SDL_FLIP_NONE);
    SDL_SetTextureBlendMode(picture, blend);
    SDL_SetTextureColorMod(picture, r, g, b);
    SDL_SetTextureAlphaMod(picture, a);
    SDL_SetRenderTarget(m_Renderer, previous);
    SDL_SetTextureBlendMode(sized, SDL_BLENDMODE_BLEND);
    return sized;
}

void SizedPictures::Evict() {
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        if (m_Frame - it->second.lastUsed <= kIdleFrames) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = m_Entries.erase(it);
    }
}

void SizedPictures::Forget(SDL_Texture* picture) {
    std::erase_if(m_Entries, [&](auto& entry) {
        if (entry.first.picture != picture) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

void SizedPictures::Clear() {
    for (auto& [key, e] : m_Entries)
        if (e.texture) SDL_DestroyTexture(e.texture);
    m_Entries.clear();
}

}  // namespace hexpop
