/*
 * Translates the state of a game scene into a list of textured and filled rectangles, and draws
 * that list. Prepare stores the view's scales, then runs the Add methods from back to front; its
 * return value lets the caller skip Draw when nothing visible changed. World positions pass
 * through ToPixels, while panel and banner sizes are canvas units times m_CanvasScale. The static
 * backdrop is cached in a texture, and m_Instances is a scratch list that the pool walks share.
 * Draw uses what the last Prepare left, so Prepare comes first.
 */
#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "board/Board.h"
#include "board/CameraScaler.h"
#include "board/Wall.h"
#include "flow/FlyerBooster.h"
#include "flow/FlyerCoin.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/OrderCollect.h"
#include "objects/BoardObject.h"
#include "objects/BubbleConsumeMoveFly.h"
#include "objects/Effect.h"
#include "objects/FireFlyBubbleFly.h"
#include "objects/GreatEffect.h"
#include "objects/MagnetCollect.h"
#include "objects/PickupFlight.h"
#include "platform/Scene.h"
#include "platform/SimplePool.h"
#include "platform/sdl/ArtLibrary.h"
#include "platform/sdl/ObjectLook.h"
#include "shooting/Gun.h"
#include "shooting/PlayerBubble.h"

namespace hexpop {
namespace {

// The three counts take the named enumerator as the highest of its enum. A higher value would have
// no place in the picture tables, and AddBoardObjects would clamp it to the last one.
constexpr int kObjectKinds = ToInt(OBJECT_ID::BUBBLE_PLANE) + 1;
constexpr int kEffectKinds = ToInt(EFFECT_ID::ENERGY_DOT_2) + 1;
constexpr int kColours = ToInt(OBJECT_COLOR::YELLOW) + 1;

// World sizes of the pieces around the shooter.
constexpr float kShooterSize = 1.9f;
constexpr float kCharacterSize = 2.2f;
constexpr float kPetSize = 1.25f;
// Offsets from the gun's position in world units, with y up: both figures stand to its right and a
// little lower.
constexpr Vec2 kCharacterOffset{2.55f, -0.35f};
constexpr Vec2 kPetOffset{4.35f, -0.75f};
constexpr float kSwapHintSize = 1.5f;
// Walls show a sliver inside the field so its edge is always visible.
constexpr float kWallSliver = 0.08f;

// Preview looks.
constexpr float kDotSpacing = 0.42f;
constexpr float kDotSize = 0.2f;
constexpr float kDashSpeed = 1.1f;    // world units per second along the line
constexpr float kMuzzleClear = 0.9f;  // no dots over the loaded bubble
constexpr float kBounceMarkSize = 0.75f;
constexpr float kEndMarkSize = 0.6f;
constexpr float kGlowSize = 1.6f;
// Radians per second: a full pulse takes about 1.05 seconds.
constexpr float kMarkPulse = 6.0f;

// Counts on objects (thunder clouds, torpedoes), as a share of a cell.
constexpr float kObjectText = 0.5f;

// Flights: pickups and collectors, meteors and fire-flies.
constexpr float kPickupSize = 0.7f;
constexpr float kFlightSize = 1.2f;

// Tokens and flyers.
constexpr float kTokenSize = 1.1f;
constexpr float kCoinSize = 0.8f;
constexpr float kBoosterSize = 1.0f;

// Panel, in canvas units from the top of the screen.
constexpr float kTopBarHeight = 138;
constexpr float kOrderPictureSize = 0.85f;  // world units
constexpr float kSideMargin = 40;
constexpr float kRowA = 38;
constexpr float kRowB = 100;
constexpr float kLabelText = 28;
constexpr float kValueText = 44;
constexpr float kMovesText = 62;
constexpr float kBarLength = 310;  // the score bar at fill 1
constexpr float kBarThickness = 24;
constexpr float kStarSize = 46;
// Star centres as fractions of the bar's length, so the third sits at its right end.
constexpr std::array<float, 3> kStarAt{0.47f, 0.75f, 1.0f};
constexpr float kShadowOffset = 2.5f;  // canvas units

// Banner.
constexpr float kBannerHeight = 250;
constexpr float kBannerTitle = 70;
constexpr float kBannerSubtitle = 34;
// Notice line: height and text size in canvas units, centre as a fraction
// of the output's height (below the targets panel).
constexpr float kNoticeHeight = 64;
constexpr float kNoticeText = 30;
constexpr float kNoticeTop = 0.16f;

// Pictures are dropped only when they lie further than this outside the output.
constexpr float kCullMargin = 64;  // pixels

SDL_Color ToColor(Rgba c) {
    // Clamped before the conversion, so a tint above 1 becomes 255 and does not wrap round; 0.5
    // gives 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba SlotColour(int32_t slot) {
    const GameManager* gm = GameManager::Instance();
    // A slot outside the palette, or no manager yet, gives the default colour instead of reading
    // past the table.
    if (!gm || slot < 0 || static_cast<std::size_t>(slot) >= gm->m_BubbleColors.size()) return {};
    const GameManager::Color& c = gm->m_BubbleColors[static_cast<std::size_t>(slot)];
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1};
}

// How a pooled effect shows over its age: size in world units, how long it
// shows, how much it grows and rises meanwhile.
struct EffectLook {
    float size = 1.5f;
    float duration = 0.45f;
    float grow = 0.6f;
    float rise = 0;
};

// The values are size, duration, growth and rise in that order: a score is 0.5 units wide, shows
// for 0.9 seconds, does not grow and climbs 1.2 units. Effects not named here take the defaults of
// EffectLook.
EffectLook LookOf(EFFECT_ID id) {
    switch (id) {
        case EFFECT_ID::ADD_SCORE: return {0.5f, 0.9f, 0, 1.2f};
        case EFFECT_ID::GREAT: return {3.4f, 1.1f, 0.15f, 0.4f};
        case EFFECT_ID::MOVE_LEFT: return {1.2f, 1.0f, 0.2f, 1.0f};
        case EFFECT_ID::BUBBLE_IMPACT: return {1.2f, 0.25f, 0.4f, 0};
        case EFFECT_ID::METEOR_LINE:
        case EFFECT_ID::LIGHTING_EXPLODE2: return {2.4f, 0.5f, 0.1f, 0};
        case EFFECT_ID::BOMB_FIVE_EXPLODE:
        case EFFECT_ID::BOMB_THREE_EXPLODE:
        case EFFECT_ID::METEOR_EXPLODE:
        case EFFECT_ID::BLACK_HOLE_EXPLODE: return {3.0f, 0.6f, 0.5f, 0};
        default: return {};
    }
}

// Where a multi-cell picture sits relative to its object's anchor cell.
Vec2 PictureOffset(OBJECT_ID id) {
    // World units before rotation; AddBoardObjects turns the offset with the object so the picture
    // stays over its cells.
    switch (id) {
        case OBJECT_ID::BUBBLE_TRIANGLE:
        case OBJECT_ID::DINO_BUBBLE_TRIANGLE: return {0, -0.49f};
        case OBJECT_ID::DINO_BUBBLE_TRIANGLE_REVERSER: return {0, 0.49f};
        default: return {0, 0};
    }
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, ArtLibrary& art, std::string fontPath)
    : m_Renderer(renderer),
      m_Art(art),
      m_Texts(renderer, std::move(fontPath)) {
    // One row per kind and one column per colour, at kind * kColours + colour. The names are built
    // once here so that a frame only looks them up.
    m_KindPictures.resize(static_cast<std::size_t>(kObjectKinds * kColours));
    for (int k = 0; k < kObjectKinds; ++k) {
        const std::string base = "kind_" + EnumName(static_cast<OBJECT_ID>(k));
        for (int c = 0; c < kColours; ++c) {
            const std::string coloured = base + "_" + EnumName(static_cast<OBJECT_COLOR>(c));
            // Column 0 holds the plain name, and so does every colour without a picture of its
            // own; lookups therefore need no fallback.
            m_KindPictures[static_cast<std::size_t>(k * kColours + c)] =
                c > 0 && ArtLibrary::Has(coloured) ? coloured : base;
        }
    }
    for (int e = 0; e < kEffectKinds; ++e) {
        m_EffectPictures.push_back("effect_" + EnumName(static_cast<EFFECT_ID>(e)));
        // Same index as m_EffectPictures: the effect's enum value.
        m_EffectPools.push_back(GameManager::GetPoolNameByEffect(static_cast<EFFECT_ID>(e)));
    }
    for (std::size_t i = 0; i < m_OrderPictures.size(); ++i) m_OrderPictures[i] = "order_" + std::to_string(i);
    // Room for a busy board up front, so these containers seldom have to grow during play.
    m_Seen.reserve(1024);
    m_Sorted.reserve(2048);
    m_Instances.reserve(512);
}

uint64_t SceneRenderer::Prepare(const GameScene& game, const Banner& banner, SDL_Point output) {
    m_Game = &game;
    m_OutW = static_cast<float>(output.x);
    m_OutH = static_cast<float>(output.y);
    const CameraScaler& camera = *game.camera;
    m_ViewCentre = camera.Position().xy();
    // Half the camera's height covers half the output: with a half height of 5 and 1000 pixels,
    // one world unit is 100 pixels. Width plays no part, so a wider output shows more at the
    // sides.
    m_PixelsPerUnit = m_OutH / (2.0f * camera.HalfHeight());
    // A separate scale for panel and banner: a canvas 2000 units high on 1000 pixels gives 0.5.
    m_CanvasScale = m_OutH / std::max(camera.CanvasHeight(), 1.0f);
    m_Time = game.GetScene().Time().time;

    m_Texts.BeginFrame();
    m_List.Clear();
    // Width in the upper half and height in the lower, so 800 x 600 and 600 x 800 mix different
    // values.
    m_List.Mix(static_cast<uint64_t>(output.x) << 32 | static_cast<uint32_t>(output.y));
    // The order of these calls is the drawing order: each one covers what the earlier ones added.
    AddBackdrop();
    AddBottomWall();
    AddBoardObjects();
    AddShooter();
    AddPreview();
    AddEffects();
    AddTokens();
    AddPanel();
    AddBanner(banner);
    return m_List.Signature();
}

void SceneRenderer::Draw() {
    // The backdrop covers the whole output; without one, clear first.
    if (!m_Backdrop) {
        SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_Renderer);
    }
    // Items hold texture pointers, so the textures found during Prepare must still exist at this
    // point.
    m_List.Draw(m_Renderer);
}

// World y points up and pixel y down, hence the minus. With 100 pixels per unit, the view centred
// on 0, 0 and an output of 800 x 1000, the point 1, 2 lands on 500, 300.
SDL_FPoint SceneRenderer::ToPixels(Vec2 world) const {
    return {m_OutW * 0.5f + (world.x - m_ViewCentre.x) * m_PixelsPerUnit,
            m_OutH * 0.5f - (world.y - m_ViewCentre.y) * m_PixelsPerUnit};
}

// `size` is the width in world units and `world` the centre; the height follows from the texture's
// proportions.
void SceneRenderer::AddPicture(SDL_Texture* texture, Vec2 world, float size, float degrees, Rgba tint) {
    // Written as a negation so that a NaN size is rejected along with zero and negative ones.
    if (!texture || !(size > 0)) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float w = size * m_PixelsPerUnit;
    const float h = tw > 0 ? w * static_cast<float>(th) / static_cast<float>(tw) : w;
    const SDL_FPoint c = ToPixels(world);
    // The longer side is more than half the diagonal, so the test holds at any rotation without
    // working out the corners.
    const float reach = std::max(w, h);
    if (c.x + reach < -kCullMargin || c.x - reach > m_OutW + kCullMargin || c.y + reach < -kCullMargin ||
        c.y - reach > m_OutH + kCullMargin) {
        return;
    }
    // World angles run counterclockwise and a DrawItem's clockwise, so the sign changes here;
    // callers pass world degrees.
    m_List.Add({texture, {c.x - w * 0.5f, c.y - h * 0.5f, w, h}, -degrees, ToColor(tint)});
}

void SceneRenderer::AddPictureAt(std::string_view picture, Vec2 world, float size, float degrees, Rgba tint) {
    AddPicture(m_Art.Get(picture), world, size, degrees, tint);
}

// For pieces placed in output pixels: neither converted from world units nor tested for being off
// screen.
void SceneRenderer::AddScreenPicture(std::string_view picture, SDL_FRect rect, Rgba tint) {
    m_List.Add({m_Art.Get(picture), rect, 0, ToColor(tint)});
}

void SceneRenderer::AddRect(SDL_FRect rect, SDL_Color color) { m_List.Add({nullptr, rect, 0, color}); }

// `y` is the vertical middle of the text, and `align` says which part of it `x` names. `scale`
// stretches the finished texture instead of asking for another font size, so an animated label
// keeps using one texture.
void SceneRenderer::AddText(std::string_view text, float canvasSize, float x, float y, Align align, SDL_Color color,
                            float scale) {
    const int pixels = static_cast<int>(std::lround(canvasSize * m_CanvasScale));
    const TextTexture* t = m_Texts.Get(text, pixels);
    if (!t) return;
    const float w = t->width * scale, h = t->height * scale;
    float left = x - w * 0.5f;
    if (align == Align::Left) left = x;
    if (align == Align::Right) left = x - w;
    const float shadow = kShadowOffset * m_CanvasScale * scale;
    // The shadow goes in first to lie under the text; its alpha follows the text's, so both fade
    // together.
    m_List.Add({t->texture,
                {left + shadow, y - h * 0.5f + shadow, w, h},
                0,
                SDL_Color{0, 0, 0, static_cast<Uint8>(color.a * 0.6f)}});
    m_List.Add({t->texture, {left, y - h * 0.5f, w, h}, 0, color});
}

// Seconds of scene time since this renderer first met the node in its present use. Pools hand the
// same node out again, so the address alone is not enough: a new generation restarts the count.
double SceneRenderer::Age(const Node& node) {
    Seen& seen = m_Seen[&node];
    if (seen.generation != node.Generation()) {
        seen.generation = node.Generation();
        seen.since = m_Time;
    }
    return m_Time - seen.since;
}

// Destroys a texture that belongs to the renderer, so this object has to go before the
// SDL_Renderer does.
SceneRenderer::~SceneRenderer() { InvalidateBackdrop(); }

void SceneRenderer::InvalidateBackdrop() {
    if (m_Backdrop) SDL_DestroyTexture(m_Backdrop);
    m_Backdrop = nullptr;
    // The key goes with the texture, so it never describes one that no longer exists.
    m_BackdropKey = {};
}

// The background and the side walls change only with the output's size and
// scale: they are drawn once into a texture of the output's size, which
// each frame copies 1:1 without blending or filtering (far cheaper than
// scaling and blending the pictures again, above all on software renderers).
// Without render targets the pieces are drawn every frame.
void SceneRenderer::AddBackdrop() {
    // Only the horizontal view centre is part of the key: the pieces span the full height, so
    // moving the camera up or down does not change them.
    const BackdropKey key{static_cast<int>(m_OutW), static_cast<int>(m_OutH), m_PixelsPerUnit, m_ViewCentre.x};
    if (!(key == m_BackdropKey)) RebuildBackdrop(key);
    if (m_Backdrop) m_List.Add({m_Backdrop, {0, 0, m_OutW, m_OutH}, 0, SDL_Color{255, 255, 255, 255}});
    else AddBackdropPieces(m_List);
}

void SceneRenderer::RebuildBackdrop(const BackdropKey& key) {
    InvalidateBackdrop();
    // Stored before anything can fail, so an output for which no texture can be made is not tried
    // again in every frame; AddBackdrop then adds the pieces directly.
    m_BackdropKey = key;
    if (key.width <= 0 || key.height <= 0 || !SDL_RenderTargetSupported(m_Renderer)) return;
    SDL_Texture* texture =
        SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, key.width, key.height);
    if (!texture) return;
    // Remembered to be put back below; otherwise the rest of the frame would be drawn into the
    // texture.
    SDL_Texture* previous = SDL_GetRenderTarget(m_Renderer);
    if (SDL_SetRenderTarget(m_Renderer, texture) != 0) {
        SDL_DestroyTexture(texture);
        return;
    }
    // A list of its own, as these pieces are drawn at once and must not appear in the frame's
    // list.
    DrawList pieces;
    pieces.Clear();
    AddBackdropPieces(pieces);
    // A new target texture has undefined contents, so it is cleared to opaque black before the
    // pieces are blended in.
    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_Renderer);
    pieces.Draw(m_Renderer);
    SDL_SetRenderTarget(m_Renderer, previous);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    m_Backdrop = texture;
}

void SceneRenderer::AddBackdropPieces(DrawList& list) {
    const SDL_Color white{255, 255, 255, 255};
    list.Add({m_Art.Get("background"), {0, 0, m_OutW, m_OutH}, 0, white});
    // The inner edge lies a sliver inside the field and the outer one a wall's thickness beyond
    // it, both measured from the field's centre at x = 0.
    const float inner = Wall::INNER_X - kWallSliver;
    const float outer = Wall::INNER_X + Wall::THICKNESS;
    const float leftInner = ToPixels({-inner, 0}).x, leftOuter = ToPixels({-outer, 0}).x;
    const float rightInner = ToPixels({inner, 0}).x, rightOuter = ToPixels({outer, 0}).x;
    // Beyond the walls nothing of the field shows: the walls fill the rest.
    SDL_Texture* wall = m_Art.Get("wall");
    // On a wide output the wall is stretched to the screen's edge; on a narrow one it starts off
    // screen at its own outer edge.
    const float left = std::min(0.0f, leftOuter);
    list.Add({wall, {left, 0, leftInner - left, m_OutH}, 0, white});
    list.Add({wall, {rightInner, 0, std::max(m_OutW, rightOuter) - rightInner, m_OutH}, 0, white});
}

void SceneRenderer::AddBottomWall() {
    const Node* bot = m_Game->wallBot.get();
    if (!bot || !bot->ActiveInHierarchy()) return;
    const float left = ToPixels({-Wall::INNER_X, 0}).x, right = ToPixels({Wall::INNER_X, 0}).x;
    // The node's height is the wall's top edge; the picture reaches down from there by its
    // thickness and spans the field between the side walls.
    const SDL_FPoint top = ToPixels({0, bot->Position().y});
    AddScreenPicture("wall", {left, top.y, right - left, Wall::THICKNESS * m_PixelsPerUnit});
}

void SceneRenderer::AddBoardObjects() {
    const Board& board = *m_Game->board;
    m_Sorted.clear();
    int64_t index = 0;
    for (const Node* child : board.bubbleGroup->Children()) {
        ++index;
        if (!child->ActiveInHierarchy()) continue;
        const auto* obj = dynamic_cast<const BoardObject*>(child);
        if (!obj) continue;
        // The sprite order fills the upper 32 bits and the running child index the lower ones.
        // Objects of equal order thus keep their order among the children, which std::sort alone
        // would not promise, and negative orders still sort first.
        m_Sorted.emplace_back(static_cast<int64_t>(obj->m_Sprite.order) << 32 | index, obj);
    }
    std::sort(m_Sorted.begin(), m_Sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // World units per catalogue pixel: times a picture's PixelSize it gives the width in the
    // world, so pictures of several cells come out larger.
    const float cell = board.tileSize / ArtLibrary::kCellPixels;
    for (const auto& [key, obj] : m_Sorted) {
        const ObjectLook look = LookOfObject(*obj);
        if (!look.visible) continue;
        // Clamped so that an unexpected id or colour cannot index outside the table.
        const int kind = std::clamp(ToInt(obj->m_Id), 0, kObjectKinds - 1);
        const int colour = std::clamp(ToInt(obj->m_Color), 0, kColours - 1);
        const std::string_view picture =
            !look.picture.empty()
                ? look.picture
                : std::string_view(m_KindPictures[static_cast<std::size_t>(kind * kColours + colour)]);
        // A look with its own rotation replaces the node's, and the picture's offset below turns
        // by the same angle.
        const float degrees = look.ownRotation ? look.degrees : obj->Rotation();
        const Vec2 at = obj->Position().xy() + Rotate(PictureOffset(obj->m_Id), degrees);
        const float scale = obj->LossyScale().x * look.scale;
        const float size = m_Art.PixelSize(picture) * cell * scale;
        Rgba tint = obj->m_Sprite.color;
        tint.a *= look.alpha;
        AddPicture(m_Art.Get(picture), at, size, degrees, tint);
        if (!look.overlay.empty()) {
            // Up and to the right of the centre, scaled with the object but not turned with it, so
            // the mark stays upright in the same corner.
            const Vec2 mark = obj->Position().xy() + Vec2{0.28f, 0.28f} * scale;
            AddPictureAt(look.overlay, mark, board.tileSize * look.overlayScale * scale, 0, tint);
        }
        if (!look.text.empty()) {
            const SDL_FPoint p = ToPixels(obj->Position().xy() + Vec2{0, -0.05f});
            // Divided by the canvas scale because AddText multiplies by it again: for a tile of 1
            // unit at 100 pixels the text is 50 pixels high, whatever the canvas scale is.
            const float canvas = kObjectText * board.tileSize * m_PixelsPerUnit / std::max(m_CanvasScale, 1e-3f);
            AddText(look.text, canvas, p.x, p.y, Align::Centre, SDL_Color{255, 255, 255, 255}, scale);
        }
    }
}

void SceneRenderer::AddBubble(const PlayerBubble& bubble) {
    if (!bubble.ActiveInHierarchy() || !bubble.m_Sprite.enabled) return;
    // Without a picture on its sprite the bubble takes the uncoloured entry of its kind. The id is
    // not clamped here, so it must be below kObjectKinds.
    const std::string& picture = bubble.m_Sprite.picture.empty()
                                     ? m_KindPictures[static_cast<std::size_t>(ToInt(bubble.m_Id) * kColours)]
                                     : bubble.m_Sprite.picture;
    const float size =
        m_Art.PixelSize(picture) * m_Game->board->tileSize / ArtLibrary::kCellPixels * bubble.LossyScale().x;
    AddPicture(m_Art.Get(picture), bubble.Position().xy(), size, bubble.Rotation(), bubble.m_Sprite.color);
}

void SceneRenderer::AddShooter() {
    const Gun& gun = *m_Game->gun;
    if (!gun.ActiveInHierarchy()) return;
    const Vec2 at = gun.Position().xy();
    // The swap zone is marked while there is a next bubble to swap with.
    if (gun.bigCircle && gun.playerBubble2)
        AddPictureAt("swap_hint", gun.bigCircle->Position().xy(), kSwapHintSize, 0, {1, 1, 1, 0.8f});
    AddPictureAt("character", at + kCharacterOffset, kCharacterSize);
    AddPictureAt("pet", at + kPetOffset, kPetSize);
    AddPictureAt("shooter", at, kShooterSize, gun.AimAngle());
    // Back to front, with playerBubble last so that it lies on top of the two waiting ones.
    for (const PlayerBubble* b : {gun.playerBubble3, gun.playerBubble2, gun.playerBubble})
        if (b) AddBubble(*b);
    // Bubbles in flight have left the gun's slots and are looked for in the pools; the count
    // spares that walk while none flies.
    if (PlayerBubble::FlyingCount() > 0) {
        const GameManager& manager = m_Game->manager;
        for (const PoolPlayerBubbleModel& m : manager.m_PoolPlayerBubbles) {
            SimplePool::GetActiveInstances(GameManager::GetPlayerBubbePoolNameById(m.id), m_Instances);
            for (const Node* n : m_Instances)
                if (const auto* b = dynamic_cast<const PlayerBubble*>(n); b && b->IsFlying()) AddBubble(*b);
        }
    }
}

void SceneRenderer::AddPreviewLine(const PreviewLine& line, double& shownSince, float clear) {
    if (!line.shown || line.points.size() < 2) {
        // -1 stands for not shown, so the dots start afresh when the line next appears.
        shownSince = -1;
        return;
    }
    if (shownSince < 0) shownSince = m_Time;
    const Vec2 from = line.points[0].xy(), to = line.points[1].xy();
    const float length = Distance(from, to);
    if (!(length > 0)) return;
    const Vec2 unit = (to - from) / length;
    // The dots move towards the line's end at kDashSpeed, from a start set by the line's scroll
    // speed. The remainder by the spacing keeps the first dot near the start: with scroll speed 0,
    // after one second the offset is 1.1 and the phase 0.26, so dots lie at 0.26, 0.68, 1.10 and
    // so on. With a clear distance of 0.9 the one at 1.10 is the first drawn.
    const float offset = -line.scrollSpeed * kDotSpacing + static_cast<float>(m_Time - shownSince) * kDashSpeed;
    const float phase = std::fmod(offset, kDotSpacing);
    SDL_Texture* dot = m_Art.Get("preview_dot");
    const Rgba tint = SlotColour(line.textureSlot);
    // The phase can be negative, as fmod keeps the sign of the offset; the test against `clear`
    // drops such dots, which would lie behind the start.
    for (float d = phase; d <= length; d += kDotSpacing)
        if (d >= clear) AddPicture(dot, from + unit * d, kDotSize, 0, tint);
}

void SceneRenderer::AddMark(const PreviewMark& mark, const char* picture, float size) {
    if (!mark.shown) return;
    // Swings between 0 and 1, so the mark's tint moves back and forth between its two colours.
    const float t = 0.5f + 0.5f * static_cast<float>(std::sin(m_Time * kMarkPulse));
    AddPictureAt(picture, mark.position.xy(), size, 0, Mix(mark.colorMin, mark.colorMax, t));
}

void SceneRenderer::AddPreview() {
    const Gun& gun = *m_Game->gun;
    if (!gun.ActiveInHierarchy()) {
        // Both timers are reset, so neither line resumes in mid-pattern when the gun returns.
        m_Line1Since = m_Line2Since = -1;
        return;
    }
    if (gun.effectLooking.shown) {
        Rgba glow = gun.effectLooking.colorMin;
        glow.a *= 0.8f;
        AddPictureAt("mark_glow", gun.effectLooking.position.xy(), kGlowSize, 0, glow);
    }
    if (gun.snap && gun.snap->ActiveInHierarchy())
        AddPictureAt("marker_landing", gun.snap->Position().xy(), m_Game->board->tileSize);
    for (const Node* marker : gun.futureObjects)
        if (marker->ActiveInHierarchy())
            AddPictureAt("marker_future", marker->Position().xy(), m_Game->board->tileSize);
    // Dots near the gun are left out because they would cover the loaded bubble; the second leg
    // starts at a bounce and needs no gap.
    AddPreviewLine(gun.playerDirectLine, m_Line1Since, kMuzzleClear);
    // The second leg belongs to the first: hidden with it.
    if (gun.playerDirectLine.shown) AddPreviewLine(gun.playerDirectLine2, m_Line2Since, 0);
    else m_Line2Since = -1;
    AddMark(gun.effectCoverDirectLeft, "mark_bounce", kBounceMarkSize);
    AddMark(gun.effectCoverDirectRight, "mark_bounce", kBounceMarkSize);
    AddMark(gun.effectCoverDirect2, "mark_bounce", kEndMarkSize);
}

void SceneRenderer::AddEffects() {
    for (int e = 1; e < kEffectKinds; ++e) {
        const auto id = static_cast<EFFECT_ID>(e);
        // These three are drawn by AddTokens, after all the others.
        if (id == EFFECT_ID::ORDER_COLLECT || id == EFFECT_ID::FLYER_COIN || id == EFFECT_ID::FLYER_BOOSTER) continue;
        const std::string& pool = m_EffectPools[static_cast<std::size_t>(e)];
        if (SimplePool::GetActiveCount(pool) == 0) continue;
        // The list is shared by the pool walks of this class and is not cleared here, so the call
        // has to replace its contents, and nothing called inside the loop may fill it again.
        SimplePool::GetActiveInstances(pool, m_Instances);
        const EffectLook look = LookOf(id);
        for (const Node* n : m_Instances) {
            const auto* effect = dynamic_cast<const Effect*>(n);
            if (!effect || !effect->ActiveInHierarchy()) continue;
            // Such an effect has no lifetime to fade over; it is shown until it goes back to its
            // pool.
            if (effect->LifeTime() == Effect::kUntilReturned) {
                AddFlight(*effect);
                continue;
            }
            const float t = static_cast<float>(Age(*effect)) / look.duration;
            // The effect can stay active longer than its look lasts; it is then simply not drawn.
            if (t >= 1) continue;
            Vec2 at = effect->Position().xy() + Vec2{0, look.rise * t};
            // Wide effects stay between the walls.
            const float reach = std::max(Wall::INNER_X - look.size * 0.5f, 0.0f);
            at.x = std::clamp(at.x, -reach, reach);
            // Full strength for the first half, then a straight fade: 0.5 at three quarters and 0
            // at the end.
            const float fade = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
            if (!effect->m_Text.empty()) {
                const SDL_FPoint p = ToPixels(at);
                // The size is in world units and AddText expects canvas units; its multiplication
                // by the canvas scale cancels this division.
                const float canvasSize = look.size * m_PixelsPerUnit / m_CanvasScale;
                AddText(effect->m_Text, canvasSize, p.x, p.y, Align::Centre,
                        SDL_Color{255, 255, 255, static_cast<Uint8>(255 * fade)});
                continue;
            }
            const float size = look.size * (1 + look.grow * t) * effect->LossyScale().x;
            const auto* great = dynamic_cast<const GreatEffect*>(effect);
            // A GreatEffect brings its own picture, while the others use the one named after their
            // enum value.
            const std::string& picture =
                great ? great->m_Sprite.picture : m_EffectPictures[static_cast<std::size_t>(e)];
            AddPictureAt(picture, at, size, effect->Rotation(), {1, 1, 1, fade});
        }
    }
}

// Effects that fly until they arrive: pickups show the bubble they carry
// (and the move icon), collectors the bubble they bring, meteors and
// fire-flies their own picture; all at full strength until they land.
void SceneRenderer::AddFlight(const Effect& effect) {
    const Vec2 at = effect.Position().xy();
    const EFFECT_ID id = effect.Id();
    // The scale may be negative, and AddPicture drops sizes that are not positive, so only its
    // magnitude is used.
    const float scale = std::abs(effect.LossyScale().x);
    if (const auto* pickup = dynamic_cast<const PickupFlight*>(&effect)) {
        // A pickup that is not moving is not drawn.
        if (!pickup->IsMoving) return;
        AddPictureAt(pickup->m_SpritePicture, at, kPickupSize * scale, 0, {1, 1, 1, 1});
        // Added after the bubble so that the icon lies on it, at four fifths of its size.
        if (const auto* icon = dynamic_cast<const BubbleConsumeMoveFly*>(&effect); icon && !icon->m_IconPicture.empty())
            AddPictureAt(icon->m_IconPicture, at, kPickupSize * 0.8f * scale);
        return;
    }
    if (const auto* collector = dynamic_cast<const MagnetCollect*>(&effect)) {
        if (collector->m_Sprite.enabled && !collector->m_Sprite.picture.empty())
            AddPictureAt(collector->m_Sprite.picture, at, kPickupSize * scale, 0, collector->m_Sprite.color);
        return;
    }
    // A flight whose sprite node has been switched off stays hidden although the effect itself is
    // active.
    if (const auto* fly = dynamic_cast<const FireFlyBubbleFly*>(&effect);
        fly && fly->m_Sprite && !fly->m_Sprite->ActiveSelf())
        return;
    AddPictureAt(m_EffectPictures[static_cast<std::size_t>(ToInt(id))], at, kFlightSize * scale, effect.Rotation());
}

void SceneRenderer::AddTokens() {
    const std::string& tokens = m_EffectPools[ToInt(EFFECT_ID::ORDER_COLLECT)];
    if (SimplePool::GetActiveCount(tokens) > 0) {
        SimplePool::GetActiveInstances(tokens, m_Instances);
        for (const Node* n : m_Instances) {
            const auto* token = dynamic_cast<const OrderCollect*>(n);
            if (!token || !token->ActiveInHierarchy() || token->m_Picture.empty()) continue;
            const std::string& p = token->m_Picture;
            // Names that match nothing below keep the first order picture. The dino shapes have
            // none of their own and borrow the uncoloured board picture.
            std::string_view picture = m_OrderPictures[0];
            if (p == "DinoRotate") picture = m_OrderPictures[1];
            else if (p == "DinoColor") picture = m_OrderPictures[2];
            else if (p == "Ruby") picture = m_OrderPictures[3];
            else if (p == "DinoHexa") picture = m_KindPictures[ToInt(OBJECT_ID::DINO_BUBBLE_HEXA) * kColours];
            else if (p == "DinoTriangle") picture = m_KindPictures[ToInt(OBJECT_ID::DINO_BUBBLE_TRIANGLE) * kColours];
            else if (p == "DinoTriangleReverser")
                picture = m_KindPictures[ToInt(OBJECT_ID::DINO_BUBBLE_TRIANGLE_REVERSER) * kColours];
            AddPictureAt(picture, token->Position().xy(), kTokenSize * token->LossyScale().x);
        }
    }
    const std::string& coins = m_EffectPools[ToInt(EFFECT_ID::FLYER_COIN)];
    if (SimplePool::GetActiveCount(coins) > 0) {
        SimplePool::GetActiveInstances(coins, m_Instances);
        // Position and scale are all a coin needs, so its nodes are used without a cast, unlike
        // the tokens and boosters.
        for (const Node* n : m_Instances)
            if (n->ActiveInHierarchy()) AddPictureAt("coin", n->Position().xy(), kCoinSize * n->LossyScale().x);
    }
    const std::string& boosters = m_EffectPools[ToInt(EFFECT_ID::FLYER_BOOSTER)];
    if (SimplePool::GetActiveCount(boosters) > 0) {
        SimplePool::GetActiveInstances(boosters, m_Instances);
        for (const Node* n : m_Instances) {
            const auto* flyer = dynamic_cast<const FlyerBooster*>(n);
            if (!flyer || !flyer->ActiveInHierarchy()) continue;
            AddPictureAt(m_Game->manager.GetBoosterSprite(flyer->Picture()), flyer->Position().xy(),
                         kBoosterSize * flyer->LossyScale().x);
        }
    }
}

void SceneRenderer::AddPanel() {
    const UIOrder& order = *m_Game->uiOrder;
    const CameraScaler& camera = *m_Game->camera;
    const float k = m_CanvasScale;
    // Panel positions are pixels made from canvas units; the offset moves the whole panel down,
    // and the bar's picture still starts at the top of the screen.
    const float top = camera.m_TopBarOffset * k;
    const float right = m_OutW - kSideMargin * k;
    // Fades the bar's picture only; the texts and the score bar keep their own alpha.
    const float alpha = std::clamp(m_Game->gun->topbarAlpha, 0.0f, 1.0f);
    AddScreenPicture("topbar", {0, 0, m_OutW, top + kTopBarHeight * k}, {1, 1, 1, alpha});
    if (order.m_LevelText.empty()) return;  // no level set up yet

    const SDL_Color white{255, 255, 255, 255};
    const SDL_Color label{255, 236, 170, 255};
    AddText(order.m_LevelText, kLabelText, kSideMargin * k, top + kRowA * k, Align::Left, label);

    // The label's own scale carries its animation and enlarges picture and text together.
    const float pop = order.m_OrderLabel.LocalScale().x;
    if (order.m_OrderImage) {
        const int picture = std::clamp(order.m_OrderPicture, 0, 3);
        // The picture sits at a world position, unlike the rest of the panel, so the text beside
        // it is placed by converting that point to pixels.
        const Vec2 at = order.m_OrderImage->Position().xy();
        AddPictureAt(m_OrderPictures[static_cast<std::size_t>(picture)], at, kOrderPictureSize * pop);
        const SDL_FPoint p = ToPixels(at);
        AddText(order.m_OrderText, kValueText, p.x + kOrderPictureSize * 0.6f * m_PixelsPerUnit, p.y, Align::Left,
                white, pop);
    }

    AddText("Moves", kLabelText, m_OutW * 0.5f, top + kRowA * k, Align::Centre, label);
    AddText(order.m_MovesText, kMovesText, m_OutW * 0.5f, top + kRowB * k, Align::Centre, white);

    const float scorePop = order.m_ScoreLabel.LocalScale().x;
    AddText(order.m_ScoreText, kValueText, right, top + kRowA * k, Align::Right, white, scorePop);
    // The bar is laid out back from the right margin, so its right end lines up with the
    // right-aligned score above it.
    const float barLeft = right - kBarLength * k;
    const float barTop = top + kRowB * k - kBarThickness * k * 0.5f;
    AddRect({barLeft, barTop, kBarLength * k, kBarThickness * k}, SDL_Color{20, 24, 48, 170});
    // The fill is a length in canvas units, not a fraction: 155 fills half of the bar, and larger
    // values stop at its end.
    const float fill = std::clamp(order.m_BarWidth, 0.0f, kBarLength);
    AddRect({barLeft, barTop, fill * k, kBarThickness * k}, SDL_Color{255, 196, 40, 255});
    for (std::size_t i = 0; i < kStarAt.size(); ++i) {
        const bool shown = order.m_StarShown[i];
        // A star that is shown follows its animated scale, with negative values held at 0; an
        // empty one keeps its full size. Both stay centred on their point of the bar.
        const float scale = shown ? std::max(order.m_StarScale[i], 0.0f) : 1.0f;
        const float size = kStarSize * k * scale;
        const float x = barLeft + kStarAt[i] * kBarLength * k, y = barTop + kBarThickness * k * 0.5f;
        AddScreenPicture(shown ? "star" : "star_empty", {x - size * 0.5f, y - size * 0.5f, size, size});
    }
}

void SceneRenderer::AddNotice(std::string_view notice) {
    if (notice.empty()) return;
    const float h = kNoticeHeight * m_CanvasScale;
    const float y = m_OutH * kNoticeTop;
    AddRect({0, y - h * 0.5f, m_OutW, h}, SDL_Color{60, 16, 16, 210});
    // A long notice shrinks to the width of the output.
    const TextTexture* t = m_Texts.Get(notice, static_cast<int>(std::lround(kNoticeText * m_CanvasScale)));
    // Measured at the same pixel size that AddText will ask for. On an output 1000 pixels wide, a
    // text of 1880 pixels gets scale 0.5 and so takes up 940; a short one is never enlarged.
    const float scale = t && t->width > 0 ? std::min(1.0f, m_OutW * 0.94f / static_cast<float>(t->width)) : 1.0f;
    AddText(notice, kNoticeText, m_OutW * 0.5f, y, Align::Centre, SDL_Color{255, 220, 200, 255}, scale);
}

void SceneRenderer::AddBanner(const Banner& banner) {
    // Comes before the test below: a notice shows even when there is no banner, and a banner lies
    // over it.
    AddNotice(banner.notice);
    if (!banner.shown) return;
    const float k = m_CanvasScale;
    const float h = kBannerHeight * k;
    const float y = m_OutH * 0.5f;
    AddRect({0, y - h * 0.5f, m_OutW, h}, SDL_Color{12, 16, 40, 200});
    // At scale 1 the band is 250 pixels high, with the title 35 pixels above its middle and the
    // subtitle 67.5 below.
    AddText(banner.title, kBannerTitle, m_OutW * 0.5f, y - h * 0.14f, Align::Centre);
    AddText(banner.subtitle, kBannerSubtitle, m_OutW * 0.5f, y + h * 0.27f, Align::Centre,
            SDL_Color{255, 236, 170, 255});
}

}  // namespace hexpop
