#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace hexpop {
namespace {

constexpr float kDisplayShare = 0.9f;
constexpr int kAspectWidth = 9;
constexpr int kAspectHeight = 16;
// Used when the display cannot be asked (dummy drivers).
constexpr SDL_Point kFallbackSize{540, 960};
constexpr int kMinimumWidth = 180;
constexpr int kMinimumHeight = 320;

}  // namespace

SDL_Point SdlWindow::DefaultSize() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return kFallbackSize;
    int height = static_cast<int>(usable.h * kDisplayShare);
    int width = height * kAspectWidth / kAspectHeight;
    // A display narrower than 9:16 of its height (a portrait monitor)
    // limits the width instead.
    if (width > usable.w * kDisplayShare) {
        width = static_cast<int>(usable.w * kDisplayShare);
        height = width * kAspectHeight / kAspectWidth;
    }
    return {std::max(width, kMinimumWidth), std::max(height, kMinimumHeight)};
}

bool SdlWindow::UseSoftwareRenderer(RendererChoice choice) {
    switch (choice) {
        case RendererChoice::Software: return true;
        case RendererChoice::Accelerated: return false;
        case RendererChoice::Auto: break;
    }
    // A driver chosen in the environment wins; asking for SDL's software
    // renderer means its window surface is presented directly too.
    if (const char* driver = SDL_getenv("SDL_RENDER_DRIVER")) return SDL_strcasecmp(driver, "software") == 0;
    std::error_code ec;
    return !std::filesystem::exists("/dev/dri", ec);
}

std::unique_ptr<SdlWindow> SdlWindow::Create(const Options& options, std::string& error) {
    // The game reads keys but takes no typed text, so the X input method
    // SDL opens need not parse the locale's compose table (about 0.5 MB
    // kept for the whole run); a compose file the user names is still read.
    SDL_setenv("XCOMPOSEFILE", "/dev/null", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (options.requireDisplay && invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "no display to open the window on (set DISPLAY or WAYLAND_DISPLAY)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (UseSoftwareRenderer(options.renderer)) {
        // Without a graphics device, OpenGL would be emulated on the CPU by
        // a rasteriser that maps some 60 MB and draws no faster than SDL's
        // own software renderer; the window's surface is then presented
        // directly rather than through such a context.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Touches arrive as finger events only, so a finger is never counted
    // twice (once more as a mouse).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");

    std::unique_ptr<SdlWindow> w(new SdlWindow());
    const SDL_Point size =
        options.width > 0 && options.height > 0 ? SDL_Point{options.width, options.height} : DefaultSize();
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    w->m_Window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!w->m_Window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->m_Window, kMinimumWidth, kMinimumHeight);

    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    w->m_Renderer = SDL_CreateRenderer(w->m_Window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!w->m_Renderer) w->m_Renderer = SDL_CreateRenderer(w->m_Window, -1, SDL_RENDERER_SOFTWARE);
    if (!w->m_Renderer) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(w->m_Renderer, &info) == 0) {
        w->m_Accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        // SDL's software renderer reports vertical sync but presents at
        // once; the game then paces its frames itself.
        w->m_VSync = w->m_Accelerated && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        w->m_RendererName = info.name ? info.name : "";
    }
    SDL_SetRenderDrawBlendMode(w->m_Renderer, SDL_BLENDMODE_BLEND);
    return w;
}

SdlWindow::~SdlWindow() {
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_Window) SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

SDL_Point SdlWindow::OutputSize() const {
    SDL_Point p{0, 0};
    if (SDL_GetRendererOutputSize(m_Renderer, &p.x, &p.y) != 0 || p.x <= 0 || p.y <= 0) return WindowSize();
    return p;
}

SDL_Point SdlWindow::WindowSize() const {
    SDL_Point p{0, 0};
    SDL_GetWindowSize(m_Window, &p.x, &p.y);
    return p;
}

bool SdlWindow::ReadPixels(std::vector<uint8_t>& rgb, int& width, int& height) const {
    const SDL_Point size = OutputSize();
    if (size.x <= 0 || size.y <= 0) return false;
    rgb.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 3);
    if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), size.x * 3) != 0) return false;
    width = size.x;
    height = size.y;
    return true;
}

}  // namespace hexpop
