// The game's pictures at the pixel size they are drawn at, made once per
// size from the ArtLibrary's textures and kept, so a frame copies them 1:1.
// Scaling a picture on every draw costs the software renderer a stretch and
// a temporary surface per draw; a kept copy at the drawn size costs a plain
// blit. Sizes count in whole pixels; a copy may also be turned by quarter
// turns (clockwise, as the renderer turns).
//
// Entries unused for kIdleFrames frames are dropped once more than
// kMaxEntries are kept; Clear drops them all (the output was resized, or
// the library's textures are about to go).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

namespace hexpop {

class SizedPictures {
public:
    static constexpr std::size_t kMaxEntries = 1500;
    static constexpr uint64_t kIdleFrames = 120;
    static constexpr int kMaxEdge = 1024;

    explicit SizedPictures(SDL_Renderer* renderer);
    ~SizedPictures();
    SizedPictures(const SizedPictures&) = delete;
    SizedPictures& operator=(const SizedPictures&) = delete;

    // Starts a frame (and drops idle entries when there are too many).
    void BeginFrame();
    // `picture` at exactly w x h pixels, or null when no copy can be made
    // (no render targets, a size out of range): then draw it scaled.
    SDL_Texture* Get(SDL_Texture* picture, int w, int h, int quarterTurns = 0);
    void Clear();
    // Drops the copies made from `picture` (it is about to be destroyed).
    void Forget(SDL_Texture* picture);
    std::size_t Size() const { return m_Entries.size(); }

private:
    struct Key {
        SDL_Texture* picture;
        int w, h, quarters;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };

    SDL_Texture* Make(SDL_Texture* picture, int w, int h, int quarters);
    void Evict();

    SDL_Renderer* m_Renderer;
    bool m_Targets;
    std::unordered_map<Key, Entry, KeyHash> m_Entries;
    uint64_t m_Frame = 0;
};

}  // namespace hexpop
