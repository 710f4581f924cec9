/*
 * Serves pictures already scaled, turned and usually tinted, so that drawing one is a plain copy.
 * BeginFrame comes first in a frame, since its counter and clock stamp the entries and decide what
 * Evict drops. Get looks for a kept copy, and Make draws one into a render target once its key has
 * repeated for long enough or the frame settles. Turned and ForBlit keep maps of their own but
 * draw through the same Make. Dropped copies go through Destroy, which keeps smaller ones as
 * spares for Target, while Clear destroys them outright.
 */
#include "platform/sdl/SizedPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/sdl/SdlPixelFormats.h"

namespace hexpop {
namespace {

uint32_t Rgba(SDL_Color c) {
    return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 | static_cast<uint32_t>(c.b) << 8 | c.a;
}

// Equal to Rgba(kWhite), so a request with the default tint and a plain copy share one key.
constexpr uint32_t kUntinted = 0xFFFFFFFF;

// Rounds before wrapping, so that nearly equal angles share a key: -90 gives -9000 and then 27000,
// while 359.999 rounds to 36000 and wraps to 0.
int Hundredths(float degrees) {
    const long turn = std::lround(static_cast<double>(degrees) * 100.0) % 36000;
    return static_cast<int>(turn < 0 ? turn + 36000 : turn);
}

}  // namespace

SizedPictures::SizedPictures(SDL_Renderer* renderer)
    : m_Renderer(renderer),
      m_Targets(renderer && SDL_RenderTargetSupported(renderer)) {
    m_Entries.reserve(kMaxEntries * 2);
    m_Ways.reserve(kMaxEntries * 2);
    m_Spares.reserve(kMaxSpares);
    m_SpareEntries.reserve(kSpareNodes);
    m_SpareWays.reserve(kSpareNodes);
    // Made now, so the first copies (a level's opening) allocate no entries.
    for (std::size_t i = 0; i < kSpareNodes; ++i) {
        // Each node is extracted before the next emplace, so the repeated empty key never collides
        // and the map ends up empty.
        m_SpareEntries.push_back(m_Entries.extract(m_Entries.emplace(Key{}, Entry{}).first));
        m_SpareWays.push_back(m_Ways.extract(m_Ways.emplace(nullptr, Ways{}).first));
    }
}

SizedPictures::~SizedPictures() { Clear(); }

std::size_t SizedPictures::KeyHash::operator()(const Key& k) const {
    const std::size_t shape =
        static_cast<std::size_t>(k.turn) << 40 | static_cast<std::size_t>(k.w) << 20 | static_cast<std::size_t>(k.h);
    return std::hash<const void*>()(k.picture) ^ shape ^ (static_cast<std::size_t>(k.tint) * 0x9E3779B97F4A7C15ull);
}

void SizedPictures::BeginFrame(bool settle, double seconds) {
    ++m_Frame;
    m_Seconds = seconds;
    m_Settle = settle;
    // An entry goes only when it is past both limits: in a forget sweep at frame 120, one last
    // used in frame 89 goes if over 5 seconds have passed too, and one from frame 90 stays.
    if (m_Entries.size() > kMaxEntries) Evict(kIdleFrames, 0);
    else if (m_Frame % kSweepFrames == 0) Evict(kForgetFrames, kForgetSeconds);
}

// Tries the exact tint, then its colour at full alpha, then the untinted copy. For red at alpha
// 128 the keys are FF000080 and then FF0000FF, served with alpha 128; the second key stays the
// same through a fade, so it gathers the repeats the first cannot.
SizedPictures::Copy SizedPictures::Get(SDL_Texture* picture, int w, int h, float degrees, SDL_Color tint) {
    if (!m_Targets || !picture || !Copyable(w, h)) return {};
    const Key exact{picture, w, h, Hundredths(degrees), Rgba(tint)};
    if (const Entry* kept = FindOrMake(exact)) return Serve(*kept, kWhite);
    Key colour = exact;
    colour.tint = Rgba({tint.r, tint.g, tint.b, 255});
    if (colour.tint != exact.tint) {
        if (const Entry* kept = FindOrMake(colour)) return Serve(*kept, {255, 255, 255, tint.a});
    }
    Key untinted = exact;
    untinted.tint = kUntinted;
    // Skips a key already looked up above. Find is used rather than FindOrMake, so this step makes
    // no copy.
    if (untinted.tint != exact.tint && untinted.tint != colour.tint) {
        if (const Entry* plain = Find(untinted)) return Serve(*plain, tint);
    }
    return {.pending = true};
}

SizedPictures::Copy SizedPictures::Serve(const Entry& entry, SDL_Color modulation) {
    // An entry whose Make failed gives an empty copy with pending false, so the caller is not told
    // to expect one.
    if (!entry.texture) return {};
    return {entry.texture, modulation, false, entry.w, entry.h};
}

const SizedPictures::Entry* SizedPictures::Find(const Key& key) {
    const auto it = m_Entries.find(key);
    if (it == m_Entries.end()) return nullptr;
    it->second.lastUsed = m_Frame;
    it->second.lastSeconds = m_Seconds;
    return &it->second;
}

const SizedPictures::Entry* SizedPictures::FindOrMake(const Key& key) {
    if (const Entry* kept = Find(key)) return kept;
    if (!SeenBefore(key) && !m_Settle) return nullptr;
    Entry made = Make(key);
    // A failed Make returns zeroed stamps; left so, its entry would look long unused, be evicted
    // early and then be tried again.
    made.lastUsed = m_Frame;
    made.lastSeconds = m_Seconds;
    return &Insert(key, made);
}

// The key must not be in the map yet, which FindOrMake's miss ensures: inserting a node under an
// existing key would leave the old entry in place.
SizedPictures::Entry& SizedPictures::Insert(const Key& key, const Entry& entry) {
    if (m_SpareEntries.empty()) return m_Entries.emplace(key, entry).first->second;
    Entries::node_type node = std::move(m_SpareEntries.back());
    m_SpareEntries.pop_back();
    node.key() = key;
    node.mapped() = entry;
    return m_Entries.insert(std::move(node)).position->second;
}

SizedPictures::Ways& SizedPictures::WaysFor(SDL_Texture* texture) {
    if (const auto it = m_Ways.find(texture); it != m_Ways.end()) return it->second;
    if (m_SpareWays.empty()) return m_Ways[texture];
    WaysOf::node_type node = std::move(m_SpareWays.back());
    m_SpareWays.pop_back();
    node.key() = texture;
    // Needed because a recycled node still holds the copies of its former texture, which DropWays
    // has already passed to Destroy.
    node.mapped() = Ways{};
    return m_Ways.insert(std::move(node)).position->second;
}

template <typename Map, typename Nodes>
typename Map::iterator SizedPictures::Erase(Map& map, typename Map::iterator it, Nodes& spares) {
    const auto next = std::next(it);
    if (spares.size() < kSpareNodes) spares.push_back(map.extract(it));
    else map.erase(it);
    return next;
}

bool SizedPictures::SeenBefore(const Key& key) {
    const std::size_t hash = KeyHash()(key);
    // The top bits of a multiplicative mix: every field of the key moves them.
    Sighting& s = m_Sightings[(hash * 0x9E3779B97F4A7C15ull) >> (64 - kSightingBits)];
    if (s.hash == hash && s.frame == m_Frame) return s.streak >= kRepeatFrames;
    // Asked for in frames 10 to 15, a key counts from 1 to 6 and passes in frame 15; a skipped
    // frame, or another key taking the slot, starts it at 1 again.
    const int streak = s.hash == hash && m_Frame - s.frame == 1 ? s.streak + 1 : 1;
    s = {hash, m_Frame, streak};
    return streak >= kRepeatFrames;
}

// Copies the picture into a target as large as its turned box. A stretch
// of a modulated texture costs SDL's software renderer temporary surfaces,
// so a tinted picture at another size is stretched plain into a spare
// target first, which is then copied 1:1 tinted (the order SDL's own
// stretch takes).
SizedPictures::Entry SizedPictures::Make(const Key& key) {
    const double radians = key.turn * (M_PI / 18000.0);
    const double c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    // The small subtraction absorbs rounding error: a 100 x 50 picture turned by 90 degrees
    // computes a hair over 50 wide, which ceil would otherwise make 51.
    const int w = static_cast<int>(std::ceil(key.w * c + key.h * s - 1e-3));
    const int h = static_cast<int>(std::ceil(key.w * s + key.h * c - 1e-3));
    SDL_Texture* copy = Target(w, h);
    if (!copy) return {};
    int pw = 0, ph = 0;
    SDL_QueryTexture(key.picture, nullptr, nullptr, &pw, &ph);
    bool drawn = false;
    if (key.turn == 0 && key.tint != kUntinted && (pw != w || ph != h)) {
        SDL_Texture* plain = Target(w, h);
        drawn = plain && Draw(plain, {key.picture, w, h, 0, kUntinted}) && Draw(copy, {plain, w, h, 0, key.tint});
        Destroy(plain);
    } else {
        drawn = Draw(copy, key);
    }
    if (!drawn) {
        SDL_DestroyTexture(copy);
        return {};
    }
    // Set for new and reused targets alike, because Reuse does not reset the blend mode.
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    return {copy, m_Frame, m_Seconds, w, h};
}

SDL_Texture* SizedPictures::Target(int w, int h) {
    if (SDL_Texture* spare = Reuse(w, h)) return spare;
    SDL_Texture* made = SDL_CreateTexture(m_Renderer, BlendedFormat(m_Renderer), SDL_TEXTUREACCESS_TARGET, w, h);
    if (made) SDL_GetTextureScaleMode(made, &m_FreshScale);
    return made;
}

// The picture's pixels, tinted and turned about the target's centre,
// replace the target's (no blending), filtered linearly.
bool SizedPictures::Draw(SDL_Texture* into, const Key& key) {
    // Only the render target and the picture's blend mode are put back at the end; the picture
    // keeps this tint and linear filtering, and the renderer keeps a transparent black draw
    // colour.
    SDL_Texture* previous = SDL_GetRenderTarget(m_Renderer);
    if (SDL_SetRenderTarget(m_Renderer, into) != 0) return false;
    int w = 0, h = 0;
    SDL_QueryTexture(into, nullptr, nullptr, &w, &h);
    SDL_Texture* picture = key.picture;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(picture, &blend);
    // Wipes what a reused spare still shows, and leaves the corners around a turned picture
    // transparent.
    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_Renderer);
    // Blending here would multiply the colours by alpha now and again when the copy is drawn.
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(picture, key.tint >> 24, key.tint >> 16 & 0xFF, key.tint >> 8 & 0xFF);
    SDL_SetTextureAlphaMod(picture, key.tint & 0xFF);
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
    if (key.turn == 0) {
        SDL_RenderCopy(m_Renderer, picture, nullptr, nullptr);
    } else {
        // Centres the unturned rectangle: 100 x 50 turned by 90 degrees in a 50 x 100 target
        // starts at x -25, y 25, and overhangs the sides only until it is turned about its centre.
        const SDL_Rect at{(w - key.w) / 2, (h - key.h) / 2, key.w, key.h};
        SDL_RenderCopyEx(m_Renderer, picture, nullptr, &at, key.turn / 100.0, nullptr, SDL_FLIP_NONE);
    }
    SDL_SetTextureBlendMode(picture, blend);
    SDL_SetRenderTarget(m_Renderer, previous);
    return true;
}

SDL_Texture* SizedPictures::Turned(SDL_Texture* picture, int quarters) {
    quarters &= 3;
    if (!m_Targets || !picture || quarters == 0) return picture;
    // The size is left at 0 x 0 so that a lookup needs no texture query; the real size is read
    // only on a miss.
    const Key key{picture, 0, 0, quarters * 9000, kUntinted};
    if (const auto it = m_Turned.find(key); it != m_Turned.end()) return it->second;
    int w = 0, h = 0;
    SDL_QueryTexture(picture, nullptr, nullptr, &w, &h);
    SDL_Texture* turned = nullptr;
    if (Copyable(w, h)) turned = Make({picture, w, h, quarters * 9000, kUntinted}).texture;
    // A failure is stored as null too, so it is not retried and later calls return null as well.
    m_Turned.emplace(key, turned);
    return turned;
}

int SizedPictures::Way(Stretch stretch, SDL_Color m) {
    const int colour = m.r != 255 || m.g != 255 || m.b != 255 ? 1 : 0;
    const int alpha = m.a != 255 ? 2 : 0;
    // Linear with both modulations gives 4 | 1 | 2 = 7; the largest value is 15, which stays
    // inside the kWays slots.
    return static_cast<int>(stretch) << 2 | colour | alpha;
}

SDL_Texture* SizedPictures::ForBlit(SDL_Texture* texture, Stretch stretch, SDL_Color modulation) {
    if (!m_Targets || !texture) return texture;
    const int way = Way(stretch, modulation);
    Ways& ways = WaysFor(texture);
    if (ways.own < 0) ways.own = way;
    if (ways.own == way) return texture;
    SDL_Texture*& copy = ways.copies[static_cast<std::size_t>(way)];
    if (!copy) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        // The copy is untinted: the modulation only picks the slot and is left to the blit itself.
        // After a failure the slot stays null and the next call tries again.
        if (Copyable(w, h)) copy = Make({texture, w, h, 0, kUntinted}).texture;
        if (!copy) return texture;
    }
    return copy;
}

void SizedPictures::Evict(uint64_t idle, double seconds) {
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        if (m_Frame - it->second.lastUsed <= idle || m_Seconds - it->second.lastSeconds <= seconds) {
            ++it;
            continue;
        }
        Destroy(it->second.texture);
        it = Erase(m_Entries, it, m_SpareEntries);
    }
}

void SizedPictures::Destroy(SDL_Texture* texture) {
    if (!texture) return;
    // Done before the texture becomes a spare, since these copies show its old pixels and the same
    // address may soon hold another picture.
    DropWays(texture);
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const long pixels = static_cast<long>(w) * h;
    if (pixels > kSparePixels) {
        SDL_DestroyTexture(texture);
        return;
    }
    // Ends at the latest with an empty list, as the new texture alone fits the budget. With 200000
    // pixels held, a 300 x 300 texture would make 290000, over 262144, so the oldest go first.
    while (!m_Spares.empty() && (m_Spares.size() == kMaxSpares || m_SparePixels + pixels > kSparePixels)) {
        m_SparePixels -= static_cast<long>(m_Spares.front().w) * m_Spares.front().h;
        SDL_DestroyTexture(m_Spares.front().texture);
        m_Spares.erase(m_Spares.begin());
    }
    m_Spares.push_back({texture, w, h});
    m_SparePixels += pixels;
}

SDL_Texture* SizedPictures::Reuse(int w, int h) {
    const auto it =
        std::find_if(m_Spares.begin(), m_Spares.end(), [&](const Spare& s) { return s.w == w && s.h == h; });
    if (it == m_Spares.end()) return nullptr;
    SDL_Texture* texture = it->texture;
    m_SparePixels -= static_cast<long>(w) * h;
    m_Spares.erase(it);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureScaleMode(texture, m_FreshScale);
    return texture;
}

void SizedPictures::DropWays(SDL_Texture* texture) {
    const auto it = m_Ways.find(texture);
    if (it == m_Ways.end()) return;
    // Copied out because Erase gives the node away and Destroy calls back into DropWays for each
    // copy.
    const Ways ways = it->second;
    Erase(m_Ways, it, m_SpareWays);
    for (SDL_Texture* copy : ways.copies) Destroy(copy);
}

void SizedPictures::DestroySpares() {
    for (const Spare& s : m_Spares) SDL_DestroyTexture(s.texture);
    m_Spares.clear();
    m_SparePixels = 0;
}

void SizedPictures::Forget(SDL_Texture* picture) {
    ForgetCopies(picture);
    // A picture made later may reuse the address: its turned copies (with
    // the copies made of them at drawn sizes, which a later turned copy at
    // the same address would otherwise show) and its copies for ways of
    // blitting go too.
    std::erase_if(m_Turned, [&](auto& entry) {
        if (entry.first.picture != picture) return false;
        if (entry.second) ForgetCopies(entry.second);
        Destroy(entry.second);
        return true;
    });
    // The picture itself is not destroyed here, only the copies made of it.
    DropWays(picture);
}

void SizedPictures::ForgetCopies(SDL_Texture* picture) {
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        if (it->first.picture != picture) {
            ++it;
            continue;
        }
        Destroy(it->second.texture);
        it = Erase(m_Entries, it, m_SpareEntries);
    }
}

void SizedPictures::Clear() {
    // Bypasses Destroy, which would fill the spares again and change m_Ways along the way. The
    // source pictures in the keys are left alone.
    for (auto& [key, e] : m_Entries)
        if (e.texture) SDL_DestroyTexture(e.texture);
    m_Entries.clear();
    for (auto& [key, texture] : m_Turned)
        if (texture) SDL_DestroyTexture(texture);
    m_Turned.clear();
    for (auto& [texture, ways] : m_Ways)
        for (SDL_Texture* copy : ways.copies)
            if (copy) SDL_DestroyTexture(copy);
    m_Ways.clear();
    DestroySpares();
}

}  // namespace hexpop
