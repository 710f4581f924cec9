// The game's pictures as SDL textures: the art catalogue's pictures
// synthesised at the size they are drawn at and kept, one texture per
// picture (and per colour-blind variant), by picture id.
//
// Get never returns null while the renderer works: the fallback id (and a
// name the catalogue does not know) gives a magenta fallback picture with
// a "?" cross. A picture is made the first time it is asked for: at the
// size it is first drawn at (GetDrawn), no smaller than its catalogue size
// times Scale() and no larger than kFirstGrowth times its catalogue size
// (one drawn far larger, such as a side wall stretched over the output,
// is made at its catalogue size and scaled), or at the catalogue size times
// Scale() (Get). A picture drawn at one other size frame after frame
// (kSettleFrames) is made again at that size (edges up to kMaxEdge; never
// below its catalogue size times Scale(), so what shrinks in play, such as
// a pressed button, is not painted again), the largest drawn in each frame
// counting, except the level's pictures made by PrepareLevel: those stay
// at the size asked for there and the renderer scales them where they grow
// or shrink. A picture drawn much flatter than its aspect is made no more
// than twice as tall as it is drawn (nor below its catalogue size): a
// stretch shrinking it more skips rows; one drawn as wide as it is made
// and flatter frame after frame is kept squashed to the drawn box. A new
// Scale (the output was resized) drops every picture.
//
// Making the first library fixes glibc's threshold for allocations of their
// own pages, so the large temporary canvases of painting give their memory
// back when freed. Textures belong to the library and stay valid until it
// drops them: a
// picture made again, a new scale, a level that no longer shows it, or the
// library's end. The retire hook hears of each texture before it goes.
// Switching colour-blind mode keeps both variants. Entries of the
// catalogue painted alike share one texture. One board cell is
// kCellPixels wide in the catalogue: draw a picture PixelSize /
// kCellPixels cells wide. Multi-cell pictures: the hexagons
// ("kind_BUBBLE_HEXA", "kind_DINO_BUBBLE_HEXA") are centred on their anchor
// cell; the triangles are centred half a cell (0.49 world units) below
// their anchor cell, the reverser's half a cell above it.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "assets/art/ArtSynth.h"
#include "platform/sdl/SdlGlyphs.h"

#ifndef HEXPOP_FONT_PATH
#define HEXPOP_FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

struct SDL_Renderer;
struct SDL_Texture;

namespace hexpop {

class ArtLibrary {
public:
    static constexpr int kCellPixels = ArtSynth::kCellPixels;
    // Frames in a row a picture is drawn at one new size before it is made
    // again at that size (an animation's sizes never settle: a popup's
    // easing holds a whole-pixel size for up to five frames, and making a
    // picture again drops every kept copy of it).
    static constexpr int kSettleFrames = 6;
    // Longest edge a picture is made again at when it settles above its
    // catalogue size.
    static constexpr int kMaxEdge = 1024;
    // Most a picture is made larger than its catalogue size when first drawn
    // (twice its area).
    static constexpr float kFirstGrowth = 1.42f;

    struct Counts {
        std::size_t kept = 0;     // textures kept
        std::size_t bytes = 0;    // their pixels, 4 bytes each
        std::size_t made = 0;     // pictures synthesised so far
        std::size_t changed = 0;  // those and the pictures squashed in place: looks that changed
        double madeMs = 0;        // time spent on them
    };

    // The pictures' text comes from the font at `fontPath`.
    ArtLibrary(SDL_Renderer* renderer, bool colourBlind, const std::string& fontPath = HEXPOP_FONT_PATH);
    ~ArtLibrary();
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    // The picture `id` in the current mode, at the size it is kept at;
    // never null (see above).
    SDL_Texture* Get(PictureId id);
    // The same by name (tools and tests); unknown names are logged once
    // in debug mode.
    SDL_Texture* Get(std::string_view pictureName);
    // The picture `id` drawn at `width` x `height` pixels this frame (see
    // above); the texture may be of another size: query it.
    SDL_Texture* GetDrawn(PictureId id, int width, int height);

    // Width of the picture in the catalogue in pixels (its edge for the
    // square ones); the fallback's for an unknown name.
    int PixelSize(std::string_view name) const;
    // Height in the catalogue (differs from PixelSize for the walls and the
    // top bar).
    int PixelHeight(std::string_view name) const;
    // True when the catalogue knows `name`.
    static bool Has(std::string_view name);

    // Output pixels per catalogue pixel at the board's scale (a cell's drawn
    // width / kCellPixels), above 0; a change drops every picture.
    void SetScale(float scale);
    float Scale() const { return m_Scale; }

    // Starts a drawn frame: pictures settled at a new drawn size are made
    // again.
    void BeginFrame();

    // A picture a level shows, `width` pixels wide (within the catalogue's
    // width and no less than it times Scale(); 0 for that least).
    struct Wanted {
        PictureId id;
        int width = 0;
    };
    // A level starts that shows `first` and `later`: frees the previous
    // level's pictures that this one does not show and every other picture
    // not asked for since the previous level started, makes `first`
    // (current mode) and queues `later` for MakePending (one asked for
    // before its turn is made at once, at its drawn size).
    void PrepareLevel(std::span<const Wanted> first, std::span<const Wanted> later);
    // Makes queued pictures until about `budgetMs` has passed (one at
    // least); true when none is left.
    bool MakePending(double budgetMs);

    // `hook` is called with each texture just before it is dropped (copies
    // made from it must go too); not at the library's end.
    void SetRetireHook(std::function<void(SDL_Texture*)> hook) { m_Retire = std::move(hook); }

    // Colour-blind mode adds each colour's symbol to coloured pictures.
    void SetColourBlind(bool on) { m_ColourBlind = on; }
    bool ColourBlind() const { return m_ColourBlind; }

    // Makes pictures not made yet (current mode) until about `budgetMs` has
    // passed; true when none is left to make.
    bool MakeMore(double budgetMs);

    // What the library keeps and has made so far.
    Counts Usage() const;

private:
    struct Kept {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;            // the texture's
        int drawnWidth = 0, drawnHeight = 0;  // the largest drawn this frame
        int settleWidth = 0, settleHeight = 0;
        int settled = 0;         // frames in a row drawn at settleWidth
        uint32_t usedLevel = 0;  // level count when last asked for
        bool level = false;      // made by PrepareLevel: keeps its size
        bool touched = false;    // drawn this frame
    };

    // The first catalogue entry painted exactly like `index` (the same
    // painter, parameter, size and flags): entries painted alike share one
    // texture, as "kind_BUBBLE_<colour>" and "bubble_<colour>" do.
    static std::size_t FirstPaintedAlike(std::size_t index);
    Kept& Slot(std::size_t index, bool colourBlind);
    // Makes `wanted` for the current level (current mode) unless it is kept.
    void MakeForLevel(const Wanted& wanted);
    // Paints width x height and keeps it squashed to keptHeight when that
    // is less (0: as painted).
    SDL_Texture* Make(std::size_t index, bool colourBlind, int width, int height, int keptHeight = 0);
    void SquashKept(Kept& kept, int height);
    // `picture` (destroyed) squashed to width x height; `picture` itself
    // when no target can be made.
    SDL_Texture* Squash(SDL_Texture* picture, int width, int height);
    SDL_Texture* MakeScaled(std::size_t index, bool colourBlind);
    // The size a picture is made at when drawn at `width` (its catalogue
    // aspect kept); `settled` allows sizes above the catalogue's.
    void MadeSize(std::size_t index, int width, bool settled, int& madeWidth, int& madeHeight) const;
    // The width to make a picture drawn in a width x height box at: the
    // box's, or less (down to the catalogue width) where the box is much
    // flatter than the picture.
    int FittedWidth(std::size_t index, int width, int height) const;
    // The height to keep a picture made madeWidth x madeHeight at: the
    // drawn box's where the box is as wide and flatter (down to
    // madeHeight / kMostShrink), so no second copy at the drawn size is
    // needed; else madeHeight.
    static int KeptHeight(int madeWidth, int madeHeight, int drawnWidth, int drawnHeight);
    void Settle(std::size_t slot);
    void Drop(Kept& kept);
    SDL_Texture* Upload(const ArtImage& image);

    SDL_Renderer* m_Renderer;
    bool m_ColourBlind;
    float m_Scale = 1;
    SdlGlyphs m_Glyphs;
    ArtSynth m_Synth;
    std::vector<Kept> m_Kept;         // per catalogue entry: plain, then colour-blind
    std::vector<uint32_t> m_Same;     // per catalogue entry: FirstPaintedAlike
    std::vector<uint32_t> m_Touched;  // slots drawn this frame
    std::vector<Wanted> m_Pending;    // the level's pictures still to make
    std::size_t m_NextPending = 0;
    SDL_Texture* m_Fallback = nullptr;
    std::unordered_set<std::string> m_Reported;  // unknown names already logged
    std::function<void(SDL_Texture*)> m_Retire;
    uint32_t m_Levels = 0;
    std::size_t m_Made = 0;
    std::size_t m_Squashed = 0;
    double m_MadeMs = 0;
    std::size_t m_NextToMake = 0;  // MakeMore's position in the catalogue
};

}  // namespace hexpop
