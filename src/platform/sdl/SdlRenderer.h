// Issues the view's draw commands on an SDL_Renderer: one loop over the
// frame's list, pictures from the ArtLibrary's textures, rectangles filled,
// text rasterised by the TextCache (with its shadow, aligned and shrunk as
// the run asks).
//
// The list's backdrop is drawn once into a texture of the output's size
// and copied 1:1 each frame without blending or filtering (far cheaper than
// scaling and blending its pictures again, above all on software
// renderers); it is painted again when the list's backdrop key changes or
// after InvalidateBackdrop. Without render targets the backdrop's commands
// are issued every frame.
//
// Pictures come from the ArtLibrary at the size they are drawn at and are
// copied 1:1; a picture drawn at another size than the library keeps it
// (an animation's sizes), turned, or with a repeating tint, and text come
// from a kept copy at the drawn size in whole pixels, with the tint baked
// in (SizedPictures), made once the size and tint repeat.
#pragma once

#include <SDL.h>

#include <cstdint>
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

    // Clears the output (or covers it with the backdrop) and issues every
    // command of `list`; the caller presents. True when the frame is
    // provisional: some picture drew before its copy at that size was made,
    // so the same list drawn again next frame looks finer (that drawing
    // makes every copy it needs, so it is not provisional again).
    bool Draw(const DrawList& list);

    // Drops the kept backdrop and the pictures kept at their drawn size (the
    // renderer lost its targets, or the output changed); the next Draw
    // paints them again.
    void InvalidateBackdrop();

    TextCache& Texts() { return m_Texts; }

private:
    // Redrawn in part while the dirty area is below this many tenths of the
    // output; a frame that changes more is drawn whole.
    static constexpr long kMostRedrawnTenths = 6;

    // True when the backdrop texture is ready (painted again if needed).
    bool PrepareBackdrop(const DrawList& list);
    void DrawWhole(const DrawList& list, std::size_t first, bool backdrop);
    void DrawPart(const DrawList& list, std::size_t first, const SDL_Rect& part);
    // The backdrop's `part` (all of it for null), copied 1:1.
    void CopyBackdrop(const SDL_Rect* part);
    // Whether the output still holds the last frame drawn.
    bool KeepsPixels();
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
    SDL_Texture* m_Backdrop = nullptr;
    uint64_t m_BackdropKey = 0;
    bool m_PaintingBackdrop = false;
    bool m_Provisional = false;
    uint64_t m_ProvisionalSignature = 0;  // of the last list drawn
    int m_BackdropWidth = 0, m_BackdropHeight = 0;
    // What a frame's commands after its backdrop are drawn over.
    struct Ground {
        bool backdrop = false;
        uint64_t key = 0;
        std::size_t first = 0;
        bool operator==(const Ground&) const = default;
    };
    Ground m_Ground;
    bool m_Software = false;
    SDL_Surface* m_Surface = nullptr;  // the output KeepsPixels last saw
    FrameDiff m_Diff;
    std::vector<SDL_Rect> m_Bounds;  // of the list's commands after its backdrop
    SDL_Rect m_Drawing{};            // the bounds of the command being issued
    float m_TextScale = 1;           // of the run PlaceText placed last
};

}  // namespace hexpop
