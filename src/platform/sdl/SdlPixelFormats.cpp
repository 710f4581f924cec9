#include "platform/sdl/SdlPixelFormats.h"

#include <algorithm>

namespace hexpop {
namespace {

constexpr Uint32 kUnknown = SDL_PIXELFORMAT_UNKNOWN;
constexpr Uint32 kArgb = SDL_PIXELFORMAT_ARGB8888;

Uint32 OutputFormat(SDL_Renderer* renderer) {
    SDL_Window* window = renderer ? SDL_RenderGetWindow(renderer) : nullptr;
    return window ? SDL_GetWindowPixelFormat(window) : kUnknown;
}

// The 32-bit format with alpha whose colour channels lie where `output`'s do.
Uint32 WithAlpha(Uint32 output) {
    switch (output) {
        case SDL_PIXELFORMAT_BGR888:
        case SDL_PIXELFORMAT_ABGR8888: return SDL_PIXELFORMAT_ABGR8888;
        case SDL_PIXELFORMAT_RGBX8888:
        case SDL_PIXELFORMAT_RGBA8888: return SDL_PIXELFORMAT_RGBA8888;
        case SDL_PIXELFORMAT_BGRX8888:
        case SDL_PIXELFORMAT_BGRA8888: return SDL_PIXELFORMAT_BGRA8888;
        default: return SDL_PIXELFORMAT_ARGB8888;
    }
}

bool Takes(SDL_Renderer* renderer, Uint32 format) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return false;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == format) return true;
    return false;
}

// Converts and uploads `rgba` a band of rows at a time through a fixed
// buffer, so a picture made in play allocates nothing for it and no
// picture-sized buffer stays resident. False for rows wider than the band.
bool UploadConverted(SDL_Texture* texture, Uint32 format, const uint8_t* rgba, int w, int h) {
    static uint8_t band[64 * 1024];
    const int pitch = w * 4;
    if (pitch > static_cast<int>(sizeof band)) return false;
    const int rows = static_cast<int>(sizeof band) / pitch;
    for (int y = 0; y < h; y += rows) {
        const SDL_Rect part{0, y, w, std::min(rows, h - y)};
        const uint8_t* from = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch);
        if (SDL_ConvertPixels(w, part.h, SDL_PIXELFORMAT_RGBA32, from, pitch, format, band, pitch) != 0) return false;
        if (SDL_UpdateTexture(texture, &part, band, pitch) != 0) return false;
    }
    return true;
}

}  // namespace

Uint32 BlendedFormat(SDL_Renderer* renderer) {
    const Uint32 format = WithAlpha(OutputFormat(renderer));
    return Takes(renderer, format) ? format : kArgb;
}

SDL_Texture* TextureFromRgba(SDL_Renderer* renderer, const uint8_t* rgba, int w, int h) {
    const Uint32 format = BlendedFormat(renderer);
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    const bool loaded = format == SDL_PIXELFORMAT_RGBA32 ? SDL_UpdateTexture(texture, nullptr, rgba, w * 4) == 0
                                                         : UploadConverted(texture, format, rgba, w, h);
    if (!loaded) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

}  // namespace hexpop
