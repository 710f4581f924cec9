/*
 * Hands an address to SDL; failure only prints to stderr.
 */
#include "platform/sdl/SdlDevice.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace hexpop {

void SdlDevice::OpenURL(std::string_view url) {
    // SDL needs a null-terminated string, which a view may not be.
    const std::string text(url);
    if (SDL_OpenURL(text.c_str()) != 0)
        std::fprintf(stderr, "hexpop: cannot open %s: %s\n", text.c_str(), SDL_GetError());
}

}  // namespace hexpop
