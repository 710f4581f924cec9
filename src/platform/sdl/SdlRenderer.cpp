#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/sdl/ArtLibrary.h"

namespace hexpop {
namespace {

SDL_FRect ToSdl(const DrawRect& r) { return {r.x, r.y, r.w, r.h}; }

// The rectangle's edges rounded to whole pixels.
SDL_Rect WholePixels(const DrawRect& r) {
    const int left = static_cast<int>(std::lround(r.x)), top = static_cast<int>(std::lround(r.y));
    return {left, top, static_cast<int>(std::lround(r.x + r.w)) - left, static_cast<int>(std::lround(r.y + r.h)) - top};
}

// The quarter turns (0 to 3) `angle` makes, or -1 when it is none or would
// turn a picture that is not square.
int QuarterTurns(float angle, const SDL_Rect& r) {
    if (angle == 0) return 0;
    const float quarters = angle / 90.0f;
    if (quarters != std::floor(quarters)) return -1;
    const int q = ((static_cast<int>(quarters) % 4) + 4) % 4;
    return q % 2 == 1 && r.w != r.h ? -1 : q;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, ArtLibrary& art, std::string fontPath)
    : m_Renderer(renderer),
      m_Art(art),
      m_Texts(renderer, std::move(fontPath)),
      m_Sized(renderer) {
    m_Art.SetRetireHook([this](SDL_Texture* picture) { m_Sized.Forget(picture); });
}

SdlRenderer::~SdlRenderer() {
    m_Art.SetRetireHook(nullptr);
    InvalidateBackdrop();
}

void SdlRenderer::InvalidateBackdrop() {
    if (m_Backdrop) SDL_DestroyTexture(m_Backdrop);
    m_Backdrop = nullptr;
    m_Sized.Clear();
}

void SdlRenderer::Draw(const DrawList& list) {
    m_Texts.BeginFrame();
    m_Sized.BeginFrame();
    m_Art.BeginFrame();
    const auto commands = list.Commands();
    std::size_t first = 0;
    if (PrepareBackdrop(list)) {
        const SDL_FRect all{0, 0, static_cast<float>(list.Width()), static_cast<float>(list.Height())};
        SDL_SetTextureColorMod(m_Backdrop, 255, 255, 255);
        SDL_SetTextureAlphaMod(m_Backdrop, 255);
        SDL_RenderCopyF(m_Renderer, m_Backdrop, nullptr, &all);
        first = list.BackdropSize();
    } else {
        SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_Renderer);
    }
    for (std::size_t i = first; i < commands.size(); ++i) Issue(list, commands[i]);
}

bool SdlRenderer::PrepareBackdrop(const DrawList& list) {
    const int width = list.Width(), height = list.Height();
    if (list.BackdropSize() == 0 || width <= 0 || height <= 0) return false;
    if (m_Backdrop && list.BackdropKey() == m_BackdropKey && width == m_BackdropWidth && height == m_BackdropHeight)
        return true;
    InvalidateBackdrop();
    if (!SDL_RenderTargetSupported(m_Renderer)) return false;
    SDL_Texture* texture =
        SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(m_Renderer);
    if (SDL_SetRenderTarget(m_Renderer, texture) != 0) {
        SDL_DestroyTexture(texture);
        return false;
    }
    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_Renderer);
    const auto commands = list.Commands();
    for (std::size_t i = 0; i < list.BackdropSize(); ++i) Issue(list, commands[i]);
    // The backdrop's pictures live on in it: only one copy is kept.
    for (std::size_t i = 0; i < list.BackdropSize(); ++i)
        if (commands[i].kind == DrawCommand::Kind::Picture) m_Art.Release(commands[i].picture);
    SDL_SetRenderTarget(m_Renderer, previous);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    m_Backdrop = texture;
    m_BackdropKey = list.BackdropKey();
    m_BackdropWidth = width;
    m_BackdropHeight = height;
    return true;
}

void SdlRenderer::Issue(const DrawList& list, const DrawCommand& command) {
    const DrawColour& c = command.colour;
    switch (command.kind) {
        case DrawCommand::Kind::Rect: {
            const SDL_FRect rect = ToSdl(command.rect);
            SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(m_Renderer, &rect);
            return;
        }
        case DrawCommand::Kind::Picture: IssuePicture(command); return;
        case DrawCommand::Kind::Text: IssueText(list.TextOf(command), command.text); return;
    }
}

// An unturned picture the library keeps at its drawn size is copied 1:1;
// one kept at another size, or a square one turned by quarter turns, comes
// from its copy at the drawn size, placed on whole pixels; any other (or
// one without a copy) is scaled and turned as it draws.
void SdlRenderer::IssuePicture(const DrawCommand& command) {
    const DrawRect& r = command.rect;
    const SDL_Rect whole = WholePixels(r);
    SDL_Texture* texture = m_Art.GetDrawn(command.picture, whole.w, whole.h);
    if (!texture) return;
    const DrawColour& c = command.colour;
    const int quarters = QuarterTurns(command.angle, whole);
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const bool asKept = quarters == 0 && std::abs(w - whole.w) <= 1 && std::abs(h - whole.h) <= 1;
    SDL_Texture* sized = !asKept && quarters >= 0 ? m_Sized.Get(texture, whole.w, whole.h, quarters) : nullptr;
    SDL_Texture* drawn = sized ? sized : texture;
    SDL_SetTextureColorMod(drawn, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(drawn, c.a);
    const SDL_FRect rect = ToSdl(r);
    const SDL_Rect kept{whole.x, whole.y, w, h};
    if (asKept) SDL_RenderCopy(m_Renderer, texture, nullptr, &kept);
    else if (sized) SDL_RenderCopy(m_Renderer, sized, nullptr, &whole);
    else if (command.angle == 0) SDL_RenderCopyF(m_Renderer, texture, nullptr, &rect);
    else SDL_RenderCopyExF(m_Renderer, texture, nullptr, &rect, command.angle, nullptr, SDL_FLIP_NONE);
}

// The run's shadow first, then the run, each tinted; a run wider than its
// limit shrinks to it.
void SdlRenderer::IssueText(std::string_view text, const TextRun& run) {
    int width = 0, height = 0;
    if (!MeasureText(text, run.pixels, width, height)) return;
    float scale = run.scale;
    if (run.maxWidth > 0 && width > 0) scale = std::min(scale, run.maxWidth / static_cast<float>(width));
    const float w = width * scale, h = height * scale;
    if (w <= 0 || h <= 0) return;
    float left = run.x - w * 0.5f;
    if (run.align == TextAlign::Left) left = run.x;
    if (run.align == TextAlign::Right) left = run.x - w;
    const DrawColour& c = run.colour;
    const auto shadowAlpha = static_cast<uint8_t>(c.a * 0.6f);
    if (run.shadow != 0 && shadowAlpha > 0) {
        const float shadow = run.shadow * scale;
        CopyText(text, run.pixels, {left + shadow, run.y - h * 0.5f + shadow, w, h}, scale, {0, 0, 0, shadowAlpha});
    }
    CopyText(text, run.pixels, {left, run.y - h * 0.5f, w, h}, scale, c);
}

bool SdlRenderer::MeasureText(std::string_view text, int pixels, int& width, int& height) {
    if (!TextCache::Composed(text)) {
        const TextTexture* t = m_Texts.Get(text, pixels);
        if (!t) return false;
        width = t->width;
        height = t->height;
        return true;
    }
    width = height = 0;
    for (const char ch : text) {
        const TextTexture* g = m_Texts.Glyph(ch, pixels);
        if (!g) return false;
        width += g->width;
        height = std::max(height, g->height);
    }
    return true;
}

void SdlRenderer::CopyText(std::string_view text, int pixels, const SDL_FRect& at, float scale, DrawColour colour) {
    auto copy = [&](SDL_Texture* texture, const SDL_FRect& to) {
        const SDL_Rect whole = WholePixels({to.x, to.y, to.w, to.h});
        SDL_Texture* sized = m_Sized.Get(texture, whole.w, whole.h);
        SDL_Texture* drawn = sized ? sized : texture;
        SDL_SetTextureColorMod(drawn, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(drawn, colour.a);
        if (sized) SDL_RenderCopy(m_Renderer, sized, nullptr, &whole);
        else SDL_RenderCopyF(m_Renderer, texture, nullptr, &to);
    };
    if (!TextCache::Composed(text)) {
        if (const TextTexture* t = m_Texts.Get(text, pixels)) copy(t->texture, at);
        return;
    }
    float x = at.x;
    for (const char ch : text) {
        const TextTexture* g = m_Texts.Glyph(ch, pixels);
        if (!g) return;
        const float w = g->width * scale;
        copy(g->texture, {x, at.y, w, g->height * scale});
        x += w;
    }
}

}  // namespace hexpop
