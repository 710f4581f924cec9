// The game's window and its 2D renderer.
//
// The window is portrait, resizable and high-DPI aware: the game draws in
// the renderer's output pixels, which may be more than the window's points.
// Without a requested size it opens at 9:16 and about 90 % of the usable
// display height. The renderer is accelerated with vertical sync when the
// platform has one and falls back to the software renderer otherwise, so
// the game also runs under Xvfb or SDL_VIDEODRIVER=offscreen/dummy.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hexpop {

class SdlWindow {
public:
    // Auto: accelerated where the machine has a graphics device, SDL's
    // software renderer where OpenGL would only be emulated.
    enum class RendererChoice { Auto, Accelerated, Software };

    struct Options {
        int width = 0;  // points; 0 with height 0: fit the display
        int height = 0;
        bool vsync = true;
        // Refuse SDL's invisible drivers (offscreen, dummy) unless they were
        // asked for with SDL_VIDEODRIVER: a player could not see the window.
        bool requireDisplay = true;
        std::string title = "hexpop";
        RendererChoice renderer = RendererChoice::Auto;
    };

    static bool UseSoftwareRenderer(RendererChoice choice);

    // Initialises SDL's video and opens the window with its renderer. Null
    // with a message in `error` when neither renderer can be made.
    static std::unique_ptr<SdlWindow> Create(const Options& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Window() const { return m_Window; }
    SDL_Renderer* Renderer() const { return m_Renderer; }
    // Drawable size in pixels, and the window's size in points.
    SDL_Point OutputSize() const;
    SDL_Point WindowSize() const;
    bool Accelerated() const { return m_Accelerated; }
    bool VSync() const { return m_VSync; }
    const char* RendererName() const { return m_RendererName.c_str(); }

    // The pixels of the current back buffer, RGB, top row first. False when
    // the renderer cannot read them back.
    bool ReadPixels(std::vector<uint8_t>& rgb, int& width, int& height) const;

    // Portrait 9:16 window of ~90 % of the usable height of display 0.
    static SDL_Point DefaultSize();

private:
    SdlWindow() = default;

    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    bool m_Accelerated = false;
    bool m_VSync = false;
    std::string m_RendererName;
};

}  // namespace hexpop
