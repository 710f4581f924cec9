// Shows each drawn frame in the window. On SDL's software renderer drawing
// into the window's own surface, only the rectangles the frame changed are
// sent to the display (SDL_UpdateWindowSurfaceRects): a frame where one
// bubble flies sends a few kilobytes instead of the whole 3.5 MB surface,
// and the display copies and acknowledges only those.
//
// The whole surface is presented (SDL_RenderPresent) when the frame was
// drawn whole, for the first frames, after the window was shown, uncovered,
// restored, maximised or resized, or its renderer reset (the display may
// have lost what it showed), and on any other renderer.
#pragma once

#include <SDL.h>

#include <array>
#include <atomic>
#include <span>

namespace hexpop {

class SurfacePresenter {
public:
    // Presents that send the whole surface after the window opens.
    static constexpr int kWholeAtStart = 3;
    // Rectangles sent by one present; a frame of more is presented whole.
    static constexpr std::size_t kMostRects = 32;

    // Watches `window`'s events (while it lives) for the display losing
    // what it shows.
    SurfacePresenter(SDL_Window* window, SDL_Renderer* renderer);
    ~SurfacePresenter();
    SurfacePresenter(const SurfacePresenter&) = delete;
    SurfacePresenter& operator=(const SurfacePresenter&) = delete;

    // Shows the renderer's output: all of it, or only `parts` (the
    // rectangles drawn since the last present, in the renderer's drawing
    // coordinates; none sends nothing) where the software renderer draws
    // into the window's surface.
    void Present(bool whole, std::span<const SDL_Rect> parts);

    // What the last Present sent: the whole output, or these rectangles of
    // the window's surface, in its pixels (maybe none).
    bool SentWhole() const { return m_SentWhole; }
    std::span<const SDL_Rect> Sent() const { return {m_Sent.data(), m_SentCount}; }

private:
    static int Watch(void* self, SDL_Event* event);
    // Whether the renderer draws into the window's surface, which keeps
    // what is drawn until presented.
    bool DrawsIntoSurface() const;
    void PresentWhole();
    // `r` in the surface's pixels, clipped to it (empty when outside).
    SDL_Rect ToSurface(const SDL_Rect& r, SDL_Point size) const;

    SDL_Window* m_Window;
    SDL_Renderer* m_Renderer;
    bool m_Software = false;
    int m_WholeLeft = kWholeAtStart;
    std::atomic<bool> m_Lost{false};
    bool m_SentWhole = false;
    std::array<SDL_Rect, kMostRects> m_Sent{};
    std::size_t m_SentCount = 0;
};

}  // namespace hexpop
