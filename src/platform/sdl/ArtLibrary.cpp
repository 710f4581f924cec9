#include "platform/sdl/ArtLibrary.h"

#include <SDL.h>

#include "core/DebugLog.h"

namespace hexpop {

ArtLibrary::ArtLibrary(SDL_Renderer* renderer, bool colourBlind, const std::string& fontPath)
    : m_Renderer(renderer),
      m_ColourBlind(colourBlind),
      m_Glyphs(fontPath),
      m_Synth(&m_Glyphs),
      m_Plain(ArtSynth::Catalogue().size(), nullptr),
      m_Symbol(ArtSynth::Catalogue().size(), nullptr) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const auto& all = ArtSynth::Catalogue();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].flags & ArtSynth::kEager) Make(static_cast<int>(i), m_ColourBlind);
    }
    m_Fallback = Upload(m_Synth.PaintFallback());
    m_EagerMs = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                static_cast<double>(SDL_GetPerformanceFrequency());
}

ArtLibrary::~ArtLibrary() {
    for (SDL_Texture* t : m_Plain)
        if (t) SDL_DestroyTexture(t);
    for (SDL_Texture* t : m_Symbol)
        if (t) SDL_DestroyTexture(t);
    if (m_Fallback) SDL_DestroyTexture(m_Fallback);
}

SDL_Texture* ArtLibrary::Get(PictureId id) {
    if (id.index >= m_Plain.size()) return m_Fallback;
    SDL_Texture* t = Make(id.index, m_ColourBlind);
    return t ? t : m_Fallback;
}

SDL_Texture* ArtLibrary::Get(std::string_view pictureName) {
    const PictureId id = ArtSynth::Id(pictureName);
    if (id == ArtSynth::Fallback() && DebugLog::Enabled() && m_Reported.emplace(pictureName).second)
        DebugLog::LogWarning("ArtLibrary: no picture named \"", pictureName, "\"");
    return Get(id);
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

bool ArtLibrary::MakeMore(double budgetMs) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticks = budgetMs * static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    const auto& all = ArtSynth::Catalogue();
    for (std::size_t step = 0; step < all.size(); ++step) {
        const std::size_t i = (m_NextToMake + step) % all.size();
        const bool variant = m_ColourBlind && (all[i].flags & ArtSynth::kColourBlind) != 0;
        if ((variant ? m_Symbol : m_Plain)[i]) continue;
        if (static_cast<double>(SDL_GetPerformanceCounter() - start) >= ticks) {
            m_NextToMake = i;
            return false;
        }
        Make(static_cast<int>(i), m_ColourBlind);
    }
    return true;
}

SDL_Texture* ArtLibrary::Make(int index, bool colourBlind) {
    const auto& entry = ArtSynth::Catalogue()[static_cast<std::size_t>(index)];
    const bool variant = colourBlind && (entry.flags & ArtSynth::kColourBlind) != 0;
    SDL_Texture*& slot = (variant ? m_Symbol : m_Plain)[static_cast<std::size_t>(index)];
    if (!slot) slot = Upload(m_Synth.Paint(index, variant));
    return slot;
}

SDL_Texture* ArtLibrary::Upload(const ArtImage& image) {
    if (!m_Renderer || image.rgba.empty()) return nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        DebugLog::LogError("ArtLibrary: cannot wrap a picture: ", SDL_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        DebugLog::LogError("ArtLibrary: cannot make a texture: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace hexpop
