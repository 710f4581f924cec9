#include "platform/sdl/SurfacePresenter.h"

#include <algorithm>
#include <cmath>

namespace hexpop {
namespace {

bool LosesContent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: return true;
        default: return false;
    }
}

}  // namespace

SurfacePresenter::SurfacePresenter(SDL_Window* window, SDL_Renderer* renderer)
    : m_Window(window),
      m_Renderer(renderer) {
    SDL_RendererInfo info{};
    m_Software = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && SDL_strcmp(info.name, "software") == 0;
    SDL_AddEventWatch(Watch, this);
}

SurfacePresenter::~SurfacePresenter() { SDL_DelEventWatch(Watch, this); }

// Runs where the event is queued (the thread reading events, or one that
// pushes one).
int SurfacePresenter::Watch(void* self, SDL_Event* event) {
    auto* presenter = static_cast<SurfacePresenter*>(self);
    const bool lost = event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET ||
                      (event->type == SDL_WINDOWEVENT &&
                       event->window.windowID == SDL_GetWindowID(presenter->m_Window) && LosesContent(event->window));
    if (lost) presenter->m_Lost = true;
    return 1;
}

bool SurfacePresenter::DrawsIntoSurface() const {
    return m_Software && !SDL_GetRenderTarget(m_Renderer) && SDL_RenderGetWindow(m_Renderer) == m_Window;
}

void SurfacePresenter::Present(bool whole, std::span<const SDL_Rect> parts) {
    const bool lost = m_Lost.exchange(false);
    if (whole || lost || m_WholeLeft > 0 || parts.size() > kMostRects || !DrawsIntoSurface()) {
        PresentWhole();
        return;
    }
    m_SentWhole = false;
    m_SentCount = 0;
    SDL_Point size{0, 0};
    SDL_GetRendererOutputSize(m_Renderer, &size.x, &size.y);
    for (const SDL_Rect& part : parts) {
        const SDL_Rect r = ToSurface(part, size);
        if (!SDL_RectEmpty(&r)) m_Sent[m_SentCount++] = r;
    }
    // Besides updating the whole surface, SDL_RenderPresent flushes queued
    // drawing; it skips a hidden window only on mobile platforms, and waits
    // for a simulated vertical sync only on a renderer without one of its
    // own (the software renderer has one) or when presenting failed.
    SDL_RenderFlush(m_Renderer);
    if (m_SentCount == 0) return;
    if (SDL_UpdateWindowSurfaceRects(m_Window, m_Sent.data(), static_cast<int>(m_SentCount)) != 0) PresentWhole();
}

void SurfacePresenter::PresentWhole() {
    SDL_RenderPresent(m_Renderer);
    m_SentWhole = true;
    m_SentCount = 0;
    m_WholeLeft = std::max(m_WholeLeft - 1, 0);
}

// Drawing is scaled and offset by the renderer's scale and viewport; the
// viewport reads back in drawing units, rounded down, so a scaled
// rectangle is widened by a drawing unit each way. SDL's X11 update
// mishandles a rectangle reaching past the left or top edge, so each is
// clipped here.
SDL_Rect SurfacePresenter::ToSurface(const SDL_Rect& r, SDL_Point size) const {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(m_Renderer, &sx, &sy);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(m_Renderer, &viewport);
    const float spareX = sx == 1 ? 0.0f : std::ceil(sx), spareY = sy == 1 ? 0.0f : std::ceil(sy);
    const int left = static_cast<int>(std::floor((viewport.x + r.x) * sx - spareX));
    const int top = static_cast<int>(std::floor((viewport.y + r.y) * sy - spareY));
    const int right = static_cast<int>(std::ceil((viewport.x + r.x + r.w) * sx + spareX));
    const int bottom = static_cast<int>(std::ceil((viewport.y + r.y + r.h) * sy + spareY));
    const SDL_Rect scaled{left, top, right - left, bottom - top}, surface{0, 0, size.x, size.y};
    SDL_Rect clipped{0, 0, 0, 0};
    SDL_IntersectRect(&scaled, &surface, &clipped);
    return clipped;
}

}  // namespace hexpop
