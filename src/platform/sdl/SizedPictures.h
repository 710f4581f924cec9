// The game's pictures at the pixel size they are drawn at, made once per
// size from the ArtLibrary's textures and kept, so a frame copies them 1:1.
// Scaling a picture on every draw costs the software renderer a stretch and
// a temporary surface per draw; a kept copy at the drawn size costs a plain
// blit. Sizes count in whole pixels; a copy may also be turned (clockwise,
// as the renderer turns, in hundredths of a degree): a turned copy is as
// large as the turned picture's bounding box, centred where the picture's
// centre is. Turning a picture as it draws costs SDL's software renderer a
// rotated surface (a dozen allocations) per draw.
//
// A tint (colour and alpha modulation) that repeats is baked into a copy of
// its own: modulating a texture whose last draw used another tint makes SDL
// remap the texture's blitter, which allocates, and a modulated blit is
// slower than a plain one. While only the alpha changes (a fade), the copy
// with the tint's colour at full alpha serves, its alpha modulated.
//
// A size or tint is kept once it was asked for in kRepeatFrames frames in a
// row, so one that changes within a few frames (a scale or colour animation,
// which holds a whole-pixel size for up to five frames as it eases in or
// out) makes no copy per step: it draws scaled or modulated from what there
// is. A screen that stops changing settles at once (BeginFrame's settle).
//
// A texture blitted in more than one way (1:1 and stretched, modulated and
// not, turned) is blitted each way from a copy of its own: SDL's software
// renderer remaps a surface's blitter, which allocates, whenever a blit
// differs in kind from the surface's last one.
//
// Entries unused for kForgetFrames drawn frames and kForgetSeconds are
// dropped (what only an opening or a popup showed does not stay for the
// rest of the level, while a screen at rest, drawn again after a long
// pause, keeps its copies), and those unused for kIdleFrames once more
// than kMaxEntries are kept; Clear drops them all (the output was resized,
// or the library's textures are about to go).
//
// A dropped copy's texture is kept as a spare (up to kSparePixels in all,
// the oldest destroyed first) and a copy made later at the same size draws
// into it, and the map entries of dropped copies are kept for the next
// ones (kSpareNodes of each kind are made up front): an animation or a
// popup shown again makes its copies again without allocating.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace hexpop {

class SizedPictures {
public:
    static constexpr std::size_t kMaxEntries = 1500;
    static constexpr uint64_t kIdleFrames = 120;
    static constexpr uint64_t kForgetFrames = 30;
    static constexpr double kForgetSeconds = 5;
    // Entries are looked over for kForgetFrames once per this many frames.
    static constexpr uint64_t kSweepFrames = 60;
    // Copies are kept up to kMaxEdge a side and as many pixels as a
    // 1024 x 1024 one (so a side wall as tall as the output is kept).
    static constexpr int kMaxEdge = 2048;
    static constexpr int kMaxPixels = 1024 * 1024;
    static constexpr SDL_Color kWhite{255, 255, 255, 255};
    static constexpr int kRepeatFrames = 6;
    // Spare textures of dropped copies: at most this many pixels in all
    // (1 MB), and this many textures; spare map entries of each kind.
    static constexpr long kSparePixels = 256 * 1024;
    static constexpr std::size_t kMaxSpares = 64;
    static constexpr std::size_t kSpareNodes = 256;

    // A kept copy and the modulation to draw it with: none when the asked
    // tint is baked in, the alpha alone when only its colour is, the whole
    // tint on the untinted copy. Without a texture, `pending` says a copy
    // is made if the same is asked for in the next frames.
    struct Copy {
        SDL_Texture* texture = nullptr;
        SDL_Color modulation = kWhite;
        bool pending = false;
        int w = 0, h = 0;  // the copy's size
    };

    // How a texture is blitted: at its own size, stretched (filtered
    // linearly or by the nearest pixel) or turned.
    enum class Stretch : uint8_t { None, Linear, Nearest, Turned };

    explicit SizedPictures(SDL_Renderer* renderer);
    ~SizedPictures();
    SizedPictures(const SizedPictures&) = delete;
    SizedPictures& operator=(const SizedPictures&) = delete;

    // Starts a frame drawn at `seconds` of a steady clock (and drops idle
    // entries). A settling frame (the one drawn again after a provisional
    // one) makes every copy it asks for at once.
    void BeginFrame(bool settle = false, double seconds = 0);
    // `picture` at exactly w x h pixels turned by `degrees`, with `tint`
    // (see Copy), or no texture when no copy serves (no render targets, a
    // size out of range, or a size or turn first asked for now): then draw
    // it scaled and turned.
    Copy Get(SDL_Texture* picture, int w, int h, float degrees = 0, SDL_Color tint = kWhite);
    // `picture` turned clockwise by `quarters` quarter turns at its own
    // size (made once, kept until Clear), so a quarter-turned draw scales
    // a copy instead of rotating a surface; null without render targets.
    SDL_Texture* Turned(SDL_Texture* picture, int quarters);
    // The texture to blit `texture` from with `stretch` and `modulation`:
    // `texture` itself for the first way it is blitted, else its copy for
    // this way (made once; `texture` when it cannot be made).
    SDL_Texture* ForBlit(SDL_Texture* texture, Stretch stretch, SDL_Color modulation);
    void Clear();
    // Drops the copies made from `picture`, turned ones and those for ways
    // of blitting too (it is about to be destroyed).
    void Forget(SDL_Texture* picture);
    std::size_t Size() const { return m_Entries.size(); }
    // Spare textures kept for copies made later, and their pixels.
    std::size_t Spares() const { return m_Spares.size(); }
    long SparePixels() const { return m_SparePixels; }

private:
    struct Key {
        SDL_Texture* picture;
        int w, h, turn;  // turn: hundredths of a degree, 0 to 35999
        uint32_t tint;   // 0xRRGGBBAA
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    // A copy that could not be made is kept without a texture: it is not
    // tried again, and draws scaled.
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
        double lastSeconds = 0;
        int w = 0, h = 0;
    };
    static Copy Serve(const Entry& entry, SDL_Color modulation);
    static bool Copyable(int w, int h) {
        return w > 0 && h > 0 && w <= kMaxEdge && h <= kMaxEdge && w * h <= kMaxPixels;
    }
    // The frame a key's hash was last asked for without a copy, and in how
    // many frames in a row; a slot shared by two keys only delays a copy.
    struct Sighting {
        std::size_t hash = 0;
        uint64_t frame = 0;
        int streak = 0;
    };

    const Entry* Find(const Key& key);
    // The kept copy for `key`, made now when it was asked for in each of the
    // last kRepeatFrames frames (this one too); null otherwise.
    const Entry* FindOrMake(const Key& key);
    // Whether `key` was asked for in each of the last kRepeatFrames frames
    // (and notes this frame).
    bool SeenBefore(const Key& key);
    Entry Make(const Key& key);
    // A target of w x h pixels: a spare, or a new one; null when none can be
    // made.
    SDL_Texture* Target(int w, int h);
    // Draws `key`'s picture into `into` (see Make); false when `into`
    // cannot be drawn to.
    bool Draw(SDL_Texture* into, const Key& key);
    // Drops the entries unused for more than `idle` frames and `seconds`.
    void Evict(uint64_t idle, double seconds);
    // Keeps `texture` (a copy no entry holds any more) as a spare, or
    // destroys it when it is too large; the copies made of it for ways of
    // blitting go the same way.
    void Destroy(SDL_Texture* texture);
    void DropWays(SDL_Texture* texture);
    // A spare texture of w x h pixels, as a fresh one is; null when none.
    SDL_Texture* Reuse(int w, int h);
    void DestroySpares();
    // Erases `it` from `map`, keeping its node in `spares` while there are
    // fewer than kSpareNodes; the entry after it.
    template <typename Map, typename Nodes>
    static typename Map::iterator Erase(Map& map, typename Map::iterator it, Nodes& spares);
    // Drops the copies made of `picture` at drawn sizes.
    void ForgetCopies(SDL_Texture* picture);

    // The ways of blitting: a stretch, and whether colour and alpha are
    // modulated (each a flag of SDL's blitter).
    static constexpr int kWays = 16;
    static int Way(Stretch stretch, SDL_Color modulation);
    struct Ways {
        int own = -1;  // the way the texture itself is blitted
        std::array<SDL_Texture*, kWays> copies{};
    };

    using Entries = std::unordered_map<Key, Entry, KeyHash>;
    using WaysOf = std::unordered_map<SDL_Texture*, Ways>;
    // The entry for `key`, in a spare node when there is one.
    Entry& Insert(const Key& key, const Entry& entry);
    Ways& WaysFor(SDL_Texture* texture);

    struct Spare {
        SDL_Texture* texture;
        int w, h;
    };

    SDL_Renderer* m_Renderer;
    bool m_Targets;
    Entries m_Entries;
    std::unordered_map<Key, SDL_Texture*, KeyHash> m_Turned;  // size 0 x 0, untinted
    WaysOf m_Ways;
    std::vector<Spare> m_Spares;  // oldest first
    long m_SparePixels = 0;
    SDL_ScaleMode m_FreshScale = SDL_ScaleModeNearest;  // a new texture's
    std::vector<Entries::node_type> m_SpareEntries;
    std::vector<WaysOf::node_type> m_SpareWays;
    static constexpr int kSightingBits = 10;
    std::array<Sighting, std::size_t{1} << kSightingBits> m_Sightings{};
    uint64_t m_Frame = 1;
    double m_Seconds = 0;
    bool m_Settle = false;
};

}  // namespace hexpop
