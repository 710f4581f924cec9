// Issues the view's draw commands on an SDL_Renderer: one loop over the
// frame's list, pictures from the ArtLibrary's textures, rectangles filled,
// text rasterised by the TextCache (with its shadow, aligned and shrunk as
// the run asks). Opaque rectangles are filled without blending; on the
// software renderer translucent ones blend straight into the output
// (SurfaceBlend), SDL's own blend being one pixel at a time.
//
// On SDL's software renderer, whose output keeps its pixels between
// frames, only the parts where the list differs from the last frame's are
// cleared and drawn again, clipped (FrameDiff).
//
// Pictures come from the ArtLibrary at the size they are drawn at and are
// copied 1:1; a picture drawn at another size than the library keeps it
// (an animation's sizes), turned, or with a repeating tint, and text come
// from a kept copy at the drawn size in whole pixels, with the tint baked
// in (SizedPictures), made once the size and tint repeat.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/sdl/FrameDiff.h"
#include "platform/sdl/SizedPictures.h"
#include "platform/sdl/TextCache.h"
#include "view/DrawList.h"

namespace hexpop {

class ArtLibrary;

class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, ArtLibrary& art, std::string fontPath);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output and issues every command of `list`; the caller
    // presents. True when the frame is
    // provisional: some picture drew before its copy at that size was made,
    // so the same list drawn again next frame looks finer (that drawing
    // makes every copy it needs, so it is not provisional again).
    bool Draw(const DrawList& list);

    // What the Draws since the last Presented changed in the output: all
    // of it (`whole`), or the parts listed, in drawing coordinates (none
    // when nothing differed).
    struct Changes {
        bool whole = true;
        std::span<const SDL_Rect> parts;
    };
    Changes Changed() const { return {m_ChangedWhole, {m_Changed.data(), m_ChangedCount}}; }
    // The output was shown: what changes is counted from here.
    void Presented();

    // Drops the pictures kept at their drawn size (the renderer lost its
    // targets, or the output changed); the next Draw makes them again.
    void DropCopies();

    TextCache& Texts() { return m_Texts; }

    // The surface a software renderer made by SDL_CreateSoftwareRenderer
    // draws into, so translucent fills blend straight into it (a window's
    // renderer finds its window's surface).
    void SetOutputSurface(SDL_Surface* surface) { m_Output = surface; }

private:
    // Redrawn in part while the dirty area is below this many tenths of the
    // output; a frame that changes more is drawn whole.
    static constexpr long kMostRedrawnTenths = 6;

    void DrawWhole(const DrawList& list);
    void NoteChanged(std::span<const SDL_Rect> parts);
    void DrawPart(const DrawList& list, const SDL_Rect& part);
    // Whether the output still holds the last frame drawn.
    bool KeepsPixels();
    // The output translucent fills blend into directly (SurfaceBlend), or
    // null where SDL fills them (another renderer, a render target); asked
    // right after KeepsPixels, whose window surface it takes.
    SDL_Surface* FillSurface() const;
    void FillBlended(const DrawRect& r, DrawColour c);
    SDL_Rect Bounds(const DrawList& list, const DrawCommand& command);
    void Issue(const DrawList& list, const DrawCommand& command);
    void IssuePicture(const DrawCommand& command);
    void CopyTexture(SDL_Texture* texture, const DrawRect& drawn, float degrees, DrawColour colour);
    void CopyAsKept(SDL_Texture* texture, const SDL_Rect& at, DrawColour colour);
    void Blit(SDL_Texture* texture, const SDL_Rect& at, DrawColour colour);
    static void Modulate(SDL_Texture* texture, DrawColour colour);
    void IssueText(std::string_view text, const TextRun& run);
    DrawRect TextBox(std::string_view text, const TextRun& run);
    bool PlaceText(std::string_view text, const TextRun& run, DrawRect& box, float& shadow);
    // The run's unscaled size: one texture's, or its glyphs' side by side.
    bool MeasureText(std::string_view text, int pixels, int& width, int& height);
    // Copies the run (or its glyphs) to `at`, tinted.
    void CopyText(std::string_view text, int pixels, const SDL_FRect& at, float scale, DrawColour colour);

    SDL_Renderer* m_Renderer;
    ArtLibrary& m_Art;
    TextCache m_Texts;
    SizedPictures m_Sized;
    bool m_Provisional = false;
    uint64_t m_ProvisionalSignature = 0;  // of the last list drawn
    bool m_Software = false;
    SDL_Surface* m_Surface = nullptr;   // the output KeepsPixels last saw
    SDL_Surface* m_Output = nullptr;    // see SetOutputSurface
    SDL_Surface* m_FillInto = nullptr;  // this frame's FillSurface
    FrameDiff m_Diff;
    // Changed since the last Presented: two frames' rectangles are kept
    // (a screenshot draws a provisional frame again before presenting).
    bool m_ChangedWhole = true;
    std::array<SDL_Rect, FrameDiff::kMaxRects * 2> m_Changed{};
    std::size_t m_ChangedCount = 0;
    std::vector<SDL_Rect> m_Bounds;  // of the list's commands
    SDL_Rect m_Drawing{};            // the bounds of the command being issued
    float m_TextScale = 1;           // of the run PlaceText placed last
};

}  // namespace hexpop
