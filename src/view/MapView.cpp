/*
 * Composes the map screen from back to front: ground, scenery, stones, level buttons, avatar, home
 * button, then either the play scene's UI and reward flights or a plain status bar, and the notice
 * on top. Build sets the camera first because the helpers place things through m_Frame, then finds
 * the blocks in view and has scenery and path drawn just for those. Scenery is computed from the
 * block number by Hash, so it needs no storage and looks the same on each visit.
 */
#include "view/MapView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/art/ArtSynth.h"
#include "core/GlobalConfig.h"
#include "flow/GameScene.h"
#include "progress/PlayerInfo.h"
#include "progress/ProgressMap.h"

namespace hexpop {
namespace {

constexpr float kCanvasHeight = 1920;
constexpr int kGroundBands = 16;
constexpr int kDecosPerPage = 14;
constexpr int kStonesBetween = 3;
constexpr float kButtonSize = 1.22f;
constexpr float kCurrentSize = 1.45f;
constexpr float kLevelText = 40;      // canvas units
constexpr float kStarSeconds = 0.3f;  // one star filling in

struct Landscape {
    DrawColour low, high;  // the ground's two shades
    Rgba hill;
    // One of the three is picked by hash, so a repeated index doubles its share: the desert's {4,
    // 3, 4} gives two cacti to one rock on average.
    std::array<int, 3> decos;  // indices into the deco pictures
    Rgba decoTint;
};

// Meadow, forest, desert, snow, autumn.
constexpr std::array<Landscape, 5> kLandscapes{{
    {{120, 196, 84, 255}, {156, 214, 110, 255}, {0.55f, 0.9f, 0.45f, 1}, {0, 2, 3}, {1, 1, 1, 1}},
    {{58, 128, 66, 255}, {84, 156, 84, 255}, {0.3f, 0.6f, 0.35f, 1}, {1, 5, 0}, {1, 1, 1, 1}},
    {{226, 190, 120, 255}, {240, 210, 152, 255}, {1, 0.85f, 0.55f, 1}, {4, 3, 4}, {1, 1, 1, 1}},
    {{206, 226, 240, 255}, {236, 244, 250, 255}, {1, 1, 1, 1}, {1, 3, 1}, {0.75f, 0.9f, 1, 1}},
    {{214, 150, 84, 255}, {232, 182, 112, 255}, {1, 0.7f, 0.4f, 1}, {0, 5, 2}, {1, 0.62f, 0.3f, 1}},
}};

// A fixed mix of two numbers: equal inputs give equal scenery in each frame. Unsigned overflow
// wraps by definition.
uint32_t Hash(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// Maps the low 24 bits to 0 up to but not including 1; a float holds 24 bits exactly, so nothing
// rounds up to 1.
float Unit(uint32_t h) { return static_cast<float>(h & 0xFFFFFF) / 16777216.0f; }

// For t from 0 to 1 the result stays between a and b: 120 and 156 at 0.5 give 138.
uint8_t MixByte(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
}

DrawColour Mix(DrawColour a, DrawColour b, float t) {
    return {MixByte(a.r, b.r, t), MixByte(a.g, b.g, t), MixByte(a.b, b.b, t), 255};
}

// The page (block) a world height lies in, as a real number.
float BlockAt(float y) { return (y - ProgressMap::ANCHOR_MIN + Map::HEIGHT * 0.5f) / Map::HEIGHT; }

// The ground's colour at a world height: the landscape's shades, blended
// into the next landscape over the last part of its last page.
DrawColour GroundAt(float y) {
    // Heights below the first page count as its start, which keeps the table index from going
    // negative.
    const float landscape = std::max(BlockAt(y), 0.0f) / MapView::PAGES_PER_LANDSCAPE;
    const int base = static_cast<int>(landscape);
    const float into = landscape - static_cast<float>(base);
    // 0 until nine tenths of the landscape, 0.5 at 0.95 and 1 at the end, where the next one
    // starts unblended, so the colour has no jump.
    const float blend = std::clamp((into - 0.9f) / 0.1f, 0.0f, 1.0f);
    const Landscape& from = kLandscapes[static_cast<std::size_t>(base % 5)];
    const Landscape& to = kLandscapes[static_cast<std::size_t>((base + 1) % 5)];
    const float shade = 0.5f + 0.2f * std::sin(y * 0.35f);
    return Mix(Mix(from.low, from.high, shade), Mix(to.low, to.high, shade), blend);
}

}  // namespace

MapView::MapView() {
    // Listed in the order of the struct's members; the decos' order is the one the indices in
    // kLandscapes count in.
    m_Pictures = {ArtSynth::Id("map_button_done"),
                  ArtSynth::Id("map_button_current"),
                  ArtSynth::Id("map_button_locked"),
                  ArtSynth::Id("map_lock"),
                  ArtSynth::Id("map_crown"),
                  ArtSynth::Id("map_chest"),
                  ArtSynth::Id("map_stone"),
                  ArtSynth::Id("map_avatar"),
                  ArtSynth::Id("map_home"),
                  ArtSynth::Id("map_hill"),
                  ArtSynth::Id("star"),
                  ArtSynth::Id("star_empty"),
                  ArtSynth::Id("coin"),
                  {ArtSynth::Id("map_tree"), ArtSynth::Id("map_pine"), ArtSynth::Id("map_bush"),
                   ArtSynth::Id("map_rock"), ArtSynth::Id("map_cactus"), ArtSynth::Id("map_mushroom")}};
}

const DrawList& MapView::Build(const ProgressMap& map, int width, int height, uint64_t look, const GameScene* game,
                               std::string_view notice) {
    const float camera = map.CameraHeight();
    m_Frame.BeginCamera({0, camera}, ProgressMap::HALF_HEIGHT, kCanvasHeight, 0, static_cast<float>(width),
                        static_cast<float>(height));
    m_List.Clear(width, height);
    // Puts the caller's value into the signature, so a changed look gives a new signature even
    // with the same commands.
    m_List.Mix(look);
    // The 1.5 units beyond the screen's edges catch things centred outside that still reach into
    // view.
    const float reach = ProgressMap::HALF_HEIGHT + 1.5f;
    AddGround(camera - reach, camera + reach);
    const int32_t lowBlock = std::max(static_cast<int32_t>(std::floor(BlockAt(camera - reach))), 0);
    const int32_t highBlock = static_cast<int32_t>(std::floor(BlockAt(camera + reach)));
    for (int32_t block = lowBlock; block <= highBlock; ++block) AddScenery(block);
    AddPath(lowBlock * Map::LEVELS + 1, (highBlock + 1) * Map::LEVELS);
    AddButtons(map);
    AddAvatar(map);
    AddHome(map);
    if (game) {
        m_UI.Add(m_Frame, *game->playScene);
        // The flights live in the play scene's world, so they need a frame begun on its camera,
        // not the map's.
        m_PlayFrame.Begin(*game, static_cast<float>(width), static_cast<float>(height));
        m_Flyers.Add(m_PlayFrame);
    } else {
        AddHud(map);
    }
    m_Notice.Add(m_Frame, notice, false);
    return m_List;
}

void MapView::AddGround(float bottom, float top) {
    const float band = (top - bottom) / kGroundBands;
    for (int i = 0; i < kGroundBands; ++i) {
        const float y0 = bottom + band * static_cast<float>(i);
        const PixelPoint a = m_Frame.ToPixels({0, y0 + band}), b = m_Frame.ToPixels({0, y0});
        // Rounded outwards so bands overlap instead of leaving a gap: with a shared edge at 100.4
        // the upper band ends at 101 and the lower starts at 100.
        m_Frame.Rect({0, std::floor(a.y), m_Frame.Width(), std::ceil(b.y) - std::floor(a.y)},
                     GroundAt(y0 + band * 0.5f));
    }
}

void MapView::AddScenery(int32_t block) {
    const Landscape& land = kLandscapes[static_cast<std::size_t>(LandscapeOf(block))];
    const float centre = ProgressMap::ANCHOR_MIN + static_cast<float>(block) * Map::HEIGHT;
    const auto seed = static_cast<uint32_t>(block);
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        // 100 and 101 lie clear of the decos' numbers 0 to 13, so hills don't repeat their hashes.
        // x lands 2 to 4 units from the middle.
        const float x = side * (2.0f + 2.0f * Unit(Hash(seed, 100 + i)));
        m_Frame.Picture(m_Pictures.hill, {x, centre - 5 + 9 * static_cast<float>(i)}, 9, 0, land.hill);
    }
    for (int i = 0; i < kDecosPerPage; ++i) {
        const uint32_t h = Hash(seed, static_cast<uint32_t>(i));
        const float y =
            centre - Map::HEIGHT * 0.5f + Map::HEIGHT * (static_cast<float>(i) + Unit(h >> 3)) / kDecosPerPage;
        // A sine with one turn per page stands for the path here; the deco goes to the side the
        // sine is not on.
        const float pathX = 2.6f * std::sin(6.2831853f * (y - centre + Map::HEIGHT * 0.5f) / Map::HEIGHT - 0.26f);
        const float side = pathX > 0 ? -1.0f : 1.0f;
        const float x = side * (3.0f + 1.8f * Unit(h >> 7));
        const int deco = land.decos[(h >> 11) % 3];
        const float size = 0.9f + 0.9f * Unit(h >> 13);
        m_Frame.Picture(m_Pictures.decos[static_cast<std::size_t>(deco)], {x, y}, size, 0, land.decoTint);
    }
}

void MapView::AddPath(int32_t firstLevel, int32_t lastLevel) {
    lastLevel = std::min(lastLevel, GlobalConfig::MAX_LEVEL - 1);
    // Starts one level early to draw the stretch that enters from the block below; level 1 has
    // none before it.
    for (int32_t level = std::max(firstLevel - 1, 1); level <= lastLevel; ++level) {
        const Vec2 a = ProgressMap::LevelPosition(level), b = ProgressMap::LevelPosition(level + 1);
        for (int i = 1; i <= kStonesBetween; ++i) {
            // Three stones at 0.25, 0.5 and 0.75 leave the ends to the buttons.
            const float t = static_cast<float>(i) / (kStonesBetween + 1);
            m_Frame.Picture(m_Pictures.stone, a + (b - a) * t, 0.38f);
        }
    }
}

void MapView::AddButtons(const ProgressMap& map) {
    for (const Map* page : map.m_Maps) {
        if (!page->m_Active) continue;
        for (const LevelButton& button : page->m_LevelButtons) AddButton(map, button, page->m_Height);
    }
}

void MapView::AddButton(const ProgressMap& map, const LevelButton& button, float pageHeight) {
    if (button.m_LevelId < 1 || button.m_LevelId > GlobalConfig::MAX_LEVEL) return;
    const Vec2 at = Vec2{0, pageHeight} + button.m_LocalPosition;
    const PixelPoint centre = m_Frame.ToPixels(at);
    // Skips buttons centred more than 200 pixels outside the output, a margin for the parts around
    // the centre.
    if (centre.y < -200 || centre.y > m_Frame.Height() + 200) return;
    const bool locked = button.Locked(map.m_Context);
    const bool current = button.m_LevelId == map.m_Context.profile->m_CurrentLevel;
    const PictureId pad = current ? m_Pictures.current : locked ? m_Pictures.locked : m_Pictures.done;
    m_Frame.Picture(pad, at, current ? kCurrentSize : kButtonSize);
    const DrawColour ink = locked ? DrawColour{225, 228, 235, 255} : kWhite;
    m_Frame.Text(button.m_TextLevel, kLevelText, centre.x, centre.y, TextAlign::Centre, ink);
    if (locked && !button.m_ChestIcon) m_Frame.Picture(m_Pictures.lock, at + Vec2{0.45f, -0.45f}, 0.5f);
    // Chest and crown sit outside the path's bend, clear of the next button.
    const float outside = at.x < 0 ? -1.0f : 1.0f;
    if (button.m_ChestIcon) m_Frame.Picture(m_Pictures.chest, at + Vec2{outside, 0.1f}, 0.85f);
    if (!locked) AddStars(button, at);
    if (button.m_CrownIcon && button.m_CrownScale > 0) {
        m_Frame.Picture(m_Pictures.crown, at + Vec2{outside * 0.95f, 0.1f}, 0.62f * button.m_CrownScale);
    }
}

void MapView::AddStars(const LevelButton& button, Vec2 at) {
    int32_t shown = button.m_Star;
    const std::string_view anim = button.Animation();
    if (anim.starts_with("0-") || anim == "unlock") {
        // Stars appear one by one: 0.65 seconds into the track gives 2, but no more than the level
        // has.
        shown = std::min(shown, static_cast<int32_t>(button.m_Anim.TrackTime(0) / kStarSeconds));
    }
    static constexpr std::array<Vec2, 3> kPlaces{{{-0.46f, 0.5f}, {0, 0.66f}, {0.46f, 0.5f}}};
    for (int32_t i = 0; i < 3; ++i) {
        const PictureId star = i < shown ? m_Pictures.star : m_Pictures.starEmpty;
        m_Frame.Picture(star, at + kPlaces[static_cast<std::size_t>(i)], i == 1 ? 0.44f : 0.38f);
    }
}

void MapView::AddAvatar(const ProgressMap& map) {
    if (!map.m_PlayerAvatar.m_Shown) return;
    m_Frame.Picture(m_Pictures.avatar, map.m_PlayerAvatar.m_Position + Vec2{0, 0.35f}, 1.3f);
}

void MapView::AddHome(const ProgressMap& map) {
    if (!map.HomeButtonShown()) return;
    const Vec2 c = map.HomeButtonCentre();
    const float r = map.HomeButtonRadius();
    // The centre's y counts up from the bottom, the list's down from the top: 200 in a height of
    // 1920 becomes 1720.
    const float y = m_Frame.Height() - c.y;
    m_List.AddPicture(m_Pictures.home, {c.x - r, y - r, 2 * r, 2 * r}, map.HomeIsAbove() ? 0.0f : 180.0f, kWhite);
}

void MapView::AddHud(const ProgressMap& map) {
    const PlayerInfo& profile = *map.m_Context.profile;
    int32_t stars = 0;
    // Stored values outside 0 to 3 are clamped, so a 5 adds 3 and a -1 adds nothing.
    for (int32_t s : profile.m_LevelStars) stars += std::clamp(s, 0, 3);
    const float h = m_Frame.Height() * 0.055f, w = m_Frame.Width();
    m_Frame.Rect({0, 0, w, h}, DrawColour{20, 40, 70, 170});
    // Sizes follow the bar's height; the counters' text starts 1.25 icons from the icon's left
    // edge, leaving a quarter as gap.
    const float icon = h * 0.7f, mid = h * 0.5f;
    m_Frame.ScreenPicture(m_Pictures.star, {w * 0.04f, mid - icon * 0.5f, icon, icon});
    m_Frame.Text(std::to_string(stars), 40, w * 0.04f + icon * 1.25f, mid, TextAlign::Left);
    m_Frame.Text("Level " + std::to_string(profile.m_CurrentLevel), 40, w * 0.5f, mid, TextAlign::Centre);
    m_Frame.ScreenPicture(m_Pictures.coin, {w * 0.70f, mid - icon * 0.5f, icon, icon});
    m_Frame.Text(std::to_string(profile.m_Gold), 40, w * 0.70f + icon * 1.25f, mid, TextAlign::Left);
}

}  // namespace hexpop
