#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/sdl/ArtLibrary.h"
#include "platform/sdl/SdlPixelFormats.h"
#include "platform/sdl/SurfaceBlend.h"

namespace hexpop {
namespace {

SDL_FRect ToSdl(const DrawRect& r) { return {r.x, r.y, r.w, r.h}; }
SDL_Color ToSdl(DrawColour c) { return {c.r, c.g, c.b, c.a}; }
DrawColour FromSdl(SDL_Color c) { return {c.r, c.g, c.b, c.a}; }

// The rectangle's edges rounded to whole pixels.
SDL_Rect WholePixels(const DrawRect& r) {
    const int left = static_cast<int>(std::lround(r.x)), top = static_cast<int>(std::lround(r.y));
    return {left, top, static_cast<int>(std::lround(r.x + r.w)) - left, static_cast<int>(std::lround(r.y + r.h)) - top};
}

// Turns this close to a quarter turn move a picture's pixels by well under
// one pixel: they draw as that quarter turn.
constexpr float kStraightDegrees = 0.1f;

float Straightened(float angle) {
    const float quarters = std::round(angle / 90.0f) * 90.0f;
    return std::fabs(angle - quarters) <= kStraightDegrees ? quarters : angle;
}

// A copy of w x h pixels centred on `r`'s centre, on whole pixels.
SDL_Rect Centred(const DrawRect& r, int w, int h) {
    return {static_cast<int>(std::lround(r.x + (r.w - w) * 0.5f)),
            static_cast<int>(std::lround(r.y + (r.h - h) * 0.5f)), w, h};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, ArtLibrary& art, std::string fontPath)
    : m_Renderer(renderer),
      m_Art(art),
      m_Texts(renderer, std::move(fontPath)),
      m_Sized(renderer) {
    SDL_RendererInfo info{};
    m_Software = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && SDL_strcmp(info.name, "software") == 0;
    m_Art.SetRetireHook([this](SDL_Texture* picture) { m_Sized.Forget(picture); });
    m_Texts.SetRetireHook([this](SDL_Texture* text) { m_Sized.Forget(text); });
}

SdlRenderer::~SdlRenderer() {
    m_Art.SetRetireHook(nullptr);
    DropCopies();
}

void SdlRenderer::DropCopies() {
    m_Diff.Forget();
    m_Sized.Clear();
}

bool SdlRenderer::Draw(const DrawList& list) {
    const bool settle = m_Provisional && list.Signature() == m_ProvisionalSignature;
    m_Provisional = false;
    m_Texts.BeginFrame();
    m_Sized.BeginFrame(settle, static_cast<double>(SDL_GetTicks64()) / 1000.0);
    const std::size_t changed = m_Art.Usage().changed;
    m_Art.BeginFrame();
    // A picture made again at its settled size draws finer wherever it shows.
    if (m_Art.Usage().changed != changed) m_Diff.Forget();
    const auto commands = list.Commands();
    m_Bounds.resize(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) m_Bounds[i] = Bounds(list, commands[i]);
    // The list is kept for the next frame's comparison however this one is
    // drawn.
    const bool keeps = KeepsPixels();
    m_FillInto = FillSurface();
    const bool compared = m_Software && m_Diff.Compare(list, 0, m_Bounds) && keeps;
    const long all = static_cast<long>(list.Width()) * list.Height();
    if (compared && m_Diff.Area() * 10 < all * kMostRedrawnTenths) {
        for (const SDL_Rect& r : m_Diff.Rects()) DrawPart(list, r);
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        NoteChanged(m_Diff.Rects());
    } else {
        DrawWhole(list);
        m_ChangedWhole = true;
    }
    m_ProvisionalSignature = list.Signature();
    return m_Provisional;
}

void SdlRenderer::DrawWhole(const DrawList& list) {
    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_Renderer);
    const auto commands = list.Commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        m_Drawing = m_Bounds[i];
        Issue(list, commands[i]);
    }
}

void SdlRenderer::NoteChanged(std::span<const SDL_Rect> parts) {
    if (m_ChangedCount + parts.size() > m_Changed.size()) {
        m_ChangedWhole = true;
        return;
    }
    std::copy(parts.begin(), parts.end(), m_Changed.begin() + static_cast<std::ptrdiff_t>(m_ChangedCount));
    m_ChangedCount += parts.size();
}

void SdlRenderer::Presented() {
    m_ChangedWhole = false;
    m_ChangedCount = 0;
}

// `part` cleared and every command that reaches into it, each clipped to it.
void SdlRenderer::DrawPart(const DrawList& list, const SDL_Rect& part) {
    SDL_RenderSetClipRect(m_Renderer, &part);
    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
    SDL_RenderFillRect(m_Renderer, &part);
    const auto commands = list.Commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        m_Drawing = m_Bounds[i];
        if (!SDL_HasIntersection(&m_Drawing, &part)) continue;
        Issue(list, commands[i]);
        // Making a kept copy draws into another target, which may reset
        // the clip.
        SDL_RenderSetClipRect(m_Renderer, &part);
    }
}

// What SDL's software renderer drew last stays in its output (a window's
// surface, while the window keeps it) until drawn over.
bool SdlRenderer::KeepsPixels() {
    if (!m_Software || SDL_GetRenderTarget(m_Renderer)) return false;
    SDL_Window* window = SDL_RenderGetWindow(m_Renderer);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    const bool same = surface == m_Surface;
    m_Surface = surface;
    return same;
}

SDL_Surface* SdlRenderer::FillSurface() const {
    if (!m_Software || SDL_GetRenderTarget(m_Renderer)) return nullptr;
    // The list's coordinates are the output's pixels only unscaled, from
    // its corner.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(m_Renderer, &sx, &sy);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(m_Renderer, &viewport);
    if (sx != 1 || sy != 1 || viewport.x != 0 || viewport.y != 0) return nullptr;
    // KeepsPixels has just found a window's surface.
    SDL_Surface* surface = SDL_RenderGetWindow(m_Renderer) ? m_Surface : m_Output;
    return CanBlendFill(surface) ? surface : nullptr;
}

// The rectangle on the whole pixels SDL's software renderer fills for it,
// within the clip, blended into the output once what is queued is drawn.
void SdlRenderer::FillBlended(const DrawRect& r, DrawColour c) {
    SDL_RenderFlush(m_Renderer);
    SDL_Rect rect{static_cast<int>(r.x), static_cast<int>(r.y), std::max(static_cast<int>(r.w), 1),
                  std::max(static_cast<int>(r.h), 1)};
    if (SDL_RenderIsClipEnabled(m_Renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(m_Renderer, &clip);
        if (!SDL_IntersectRect(&rect, &clip, &rect)) return;
    }
    BlendFill(m_FillInto, rect, SDL_Color{c.r, c.g, c.b, c.a});
}

// The pixels a command can touch: its rectangle (turned, or placed on
// whole pixels at a kept copy's size) and a margin; a text run's box and
// its shadow's.
SDL_Rect SdlRenderer::Bounds(const DrawList& list, const DrawCommand& command) {
    constexpr float kMargin = 2;
    DrawRect r = command.rect;
    if (command.kind == DrawCommand::Kind::Text) {
        r = TextBox(list.TextOf(command), command.text);
    } else if (command.kind == DrawCommand::Kind::Picture && Straightened(command.angle) != 0) {
        const float half = std::sqrt(r.w * r.w + r.h * r.h) * 0.5f;
        r = {r.x + r.w * 0.5f - half, r.y + r.h * 0.5f - half, half * 2, half * 2};
    }
    if (r.w <= 0 || r.h <= 0) return {0, 0, 0, 0};
    const int left = static_cast<int>(std::floor(r.x - kMargin)), top = static_cast<int>(std::floor(r.y - kMargin));
    return {left, top, static_cast<int>(std::ceil(r.x + r.w + kMargin)) - left,
            static_cast<int>(std::ceil(r.y + r.h + kMargin)) - top};
}

void SdlRenderer::Issue(const DrawList& list, const DrawCommand& command) {
    const DrawColour& c = command.colour;
    switch (command.kind) {
        case DrawCommand::Kind::Rect: {
            if (c.a != 255 && m_FillInto) {
                FillBlended(command.rect, c);
                return;
            }
            const SDL_FRect rect = ToSdl(command.rect);
            SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
            // An opaque fill blended costs the software renderer a blend
            // per pixel for the same result as a plain fill.
            if (c.a == 255) SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
            SDL_RenderFillRectF(m_Renderer, &rect);
            if (c.a == 255) SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
            return;
        }
        case DrawCommand::Kind::Picture: IssuePicture(command); return;
        case DrawCommand::Kind::Text: IssueText(list.TextOf(command), command.text); return;
    }
}

// The library paints the picture at the size it is drawn at.
void SdlRenderer::IssuePicture(const DrawCommand& command) {
    const SDL_Rect whole = WholePixels(command.rect);
    if (SDL_Texture* texture = m_Art.GetDrawn(command.picture, whole.w, whole.h))
        CopyTexture(texture, command.rect, command.angle, command.colour);
}

// A texture at the drawn size (within a pixel) is copied 1:1, from its
// tinted copy when the tint repeats; any other comes from its copy at the
// drawn size and turn (with its tint when that repeats), placed on whole
// pixels, or is scaled and turned as it draws. A quarter turn draws the
// texture's turned copy unturned. An unturned one whose copy is not made
// yet draws with the nearest pixel (a linear stretch of a blended picture
// costs SDL's software renderer a temporary surface per draw) and makes
// the frame provisional.
void SdlRenderer::CopyTexture(SDL_Texture* texture, const DrawRect& drawn, float degrees, DrawColour c) {
    float angle = Straightened(degrees);
    DrawRect r = drawn;
    const float quarters = angle / 90.0f;
    if (angle != 0 && quarters == std::floor(quarters)) {
        const int q = ((static_cast<int>(quarters) % 4) + 4) % 4;
        if (SDL_Texture* turned = m_Sized.Turned(texture, q)) {
            texture = turned;
            angle = 0;
            // An odd quarter turn covers the rectangle's turned box.
            if (q % 2 == 1) r = {r.x + (r.w - r.h) * 0.5f, r.y + (r.h - r.w) * 0.5f, r.h, r.w};
        }
    }
    const SDL_Rect whole = WholePixels(r);
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    if (angle == 0 && std::abs(w - whole.w) <= 1 && std::abs(h - whole.h) <= 1) {
        CopyAsKept(texture, {whole.x, whole.y, w, h}, c);
        return;
    }
    const SizedPictures::Copy sized = m_Sized.Get(texture, whole.w, whole.h, angle, ToSdl(c));
    if (sized.texture) {
        const SDL_Rect at = angle == 0 ? whole : Centred(r, sized.w, sized.h);
        Blit(sized.texture, at, FromSdl(sized.modulation));
        return;
    }
    const bool provisional = sized.pending && angle == 0;
    m_Provisional = m_Provisional || provisional;
    // Drawn from its kept copy once there is one: what it covers is drawn
    // again next frame.
    m_Diff.MarkNext(m_Drawing);
    using Stretch = SizedPictures::Stretch;
    const Stretch stretch = angle != 0 ? Stretch::Turned : provisional ? Stretch::Nearest : Stretch::Linear;
    texture = m_Sized.ForBlit(texture, stretch, ToSdl(c));
    Modulate(texture, c);
    SDL_SetTextureScaleMode(texture, provisional ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const SDL_FRect rect = ToSdl(r);
    if (angle == 0) SDL_RenderCopyF(m_Renderer, texture, nullptr, &rect);
    else SDL_RenderCopyExF(m_Renderer, texture, nullptr, &rect, angle, nullptr, SDL_FLIP_NONE);
}

// A tinted texture at its own size: its copy with the tint baked in once
// the tint repeats, else the texture modulated (a 1:1 blit needs no
// temporary surface either way).
void SdlRenderer::CopyAsKept(SDL_Texture* texture, const SDL_Rect& at, DrawColour c) {
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
    const SizedPictures::Copy copy = tinted ? m_Sized.Get(texture, at.w, at.h, 0, ToSdl(c)) : SizedPictures::Copy{};
    if (copy.pending) m_Diff.MarkNext(m_Drawing);
    Blit(copy.texture ? copy.texture : texture, at, copy.texture ? FromSdl(copy.modulation) : c);
}

// A 1:1 copy, from the texture's copy for modulated or plain blits.
void SdlRenderer::Blit(SDL_Texture* texture, const SDL_Rect& at, DrawColour c) {
    SDL_Texture* drawn = m_Sized.ForBlit(texture, SizedPictures::Stretch::None, ToSdl(c));
    Modulate(drawn, c);
    SDL_RenderCopy(m_Renderer, drawn, nullptr, &at);
}

void SdlRenderer::Modulate(SDL_Texture* texture, DrawColour colour) {
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
}

// The run's box as IssueText places it, with its shadow's; empty when it
// draws nothing.
DrawRect SdlRenderer::TextBox(std::string_view text, const TextRun& run) {
    DrawRect box;
    float shadow = 0;
    if (!PlaceText(text, run, box, shadow)) return {};
    if (shadow == 0) return box;
    return {std::min(box.x, box.x + shadow), std::min(box.y, box.y + shadow), box.w + std::fabs(shadow),
            box.h + std::fabs(shadow)};
}

// Where the run goes: a run wider than its limit shrinks to it; `shadow`
// is the shadow's offset (0 for none).
bool SdlRenderer::PlaceText(std::string_view text, const TextRun& run, DrawRect& box, float& shadow) {
    int width = 0, height = 0;
    if (!MeasureText(text, run.pixels, width, height)) return false;
    float scale = run.scale;
    if (run.maxWidth > 0 && width > 0) scale = std::min(scale, run.maxWidth / static_cast<float>(width));
    const float w = width * scale, h = height * scale;
    if (w <= 0 || h <= 0) return false;
    float left = run.x - w * 0.5f;
    if (run.align == TextAlign::Left) left = run.x;
    if (run.align == TextAlign::Right) left = run.x - w;
    box = {left, run.y - h * 0.5f, w, h};
    const auto shadowAlpha = static_cast<uint8_t>(run.colour.a * 0.6f);
    shadow = run.shadow != 0 && shadowAlpha > 0 ? run.shadow * scale : 0;
    m_TextScale = scale;
    return true;
}

// The run's shadow first, then the run, each tinted.
void SdlRenderer::IssueText(std::string_view text, const TextRun& run) {
    DrawRect box;
    float shadow = 0;
    if (!PlaceText(text, run, box, shadow)) return;
    const DrawColour& c = run.colour;
    const SDL_FRect at{box.x, box.y, box.w, box.h};
    if (shadow != 0) {
        const auto shadowAlpha = static_cast<uint8_t>(c.a * 0.6f);
        CopyText(text, run.pixels, {at.x + shadow, at.y + shadow, at.w, at.h}, m_TextScale, {0, 0, 0, shadowAlpha});
    }
    CopyText(text, run.pixels, at, m_TextScale, c);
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
        CopyTexture(texture, {to.x, to.y, to.w, to.h}, 0, colour);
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
