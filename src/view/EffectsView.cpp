/*
 * Draws the active nodes of the effect pools: fading effects and flights through AddEffects,
 * target tokens through AddTokens. Both passes read a pool with Active, which refills one shared
 * vector, so a loop over it must end before the next call. An effect that lasts until it is
 * returned goes to AddFlight and is shown at its node's position; the others go to AddAging, which
 * moves and fades them by the age that m_Seen tracks.
 */
#include "view/EffectsView.h"

#include <algorithm>
#include <cmath>

#include "assets/art/ArtSynth.h"
#include "board/Wall.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/OrderCollect.h"
#include "objects/BubbleConsumeMoveFly.h"
#include "objects/Effect.h"
#include "objects/FireFlyBubbleFly.h"
#include "objects/GreatEffect.h"
#include "objects/MagnetCollect.h"
#include "objects/PickupFlight.h"
#include "platform/SimplePool.h"
#include "view/ViewFrame.h"
#include "view/looks/EffectLook.h"
#include "view/looks/KindLook.h"

namespace hexpop {
namespace {

// Sizes the tables indexed by EFFECT_ID, with ENERGY_DOT_2 taken as the highest value.
constexpr int kEffectKinds = ToInt(EFFECT_ID::ENERGY_DOT_2) + 1;

// Flights: pickups and collectors, meteors and fire-flies.
constexpr float kPickupSize = 0.7f;
constexpr float kFlightSize = 1.2f;
// Tokens.
constexpr float kTokenSize = 1.1f;

}  // namespace

EffectsView::EffectsView(PictureCache& names, const KindPictures& kinds) : m_Names(names), m_Kinds(kinds) {
    // Pushed in id order from 0, so an id's value is its index in both vectors.
    for (int e = 0; e < kEffectKinds; ++e) {
        const auto id = static_cast<EFFECT_ID>(e);
        m_EffectPictures.push_back(ArtSynth::Id("effect_" + EnumName(id)));
        m_EffectPools.emplace_back(GameManager::GetPoolNameByEffect(id));
    }
    for (std::size_t i = 0; i < m_OrderPictures.size(); ++i)
        m_OrderPictures[i] = ArtSynth::Id("order_" + std::to_string(i));
    m_Seen.reserve(1024);
    m_Instances.reserve(512);
}

const std::vector<Node*>& EffectsView::Active(EFFECT_ID id) {
    m_Instances.clear();
    PoolRef& pool = m_EffectPools[static_cast<std::size_t>(ToInt(id))];
    if (SimplePool::GetActiveCount(pool) > 0) SimplePool::GetActiveInstances(pool, m_Instances);
    return m_Instances;
}

double EffectsView::Age(const Node& node, double now) {
    // A node not met before gets an entry here. Pooled nodes are reused, so the address alone
    // can't tell two showings apart; a changed generation restarts the clock. First drawn at 10.0
    // gives age 0, at 10.5 gives 0.5, and after a new placement 0 again.
    Seen& seen = m_Seen[&node];
    if (seen.generation != node.Generation()) {
        seen.generation = node.Generation();
        seen.since = now;
    }
    return now - seen.since;
}

void EffectsView::AddEffects(ViewFrame& frame) {
    // Starts at 1, so the id with value 0 has table entries but is not drawn.
    for (int e = 1; e < kEffectKinds; ++e) {
        const auto id = static_cast<EFFECT_ID>(e);
        if (DrawnAsToken(id)) continue;
        const EffectLook look = EffectLookOf(id);
        for (const Node* n : Active(id)) {
            const auto* effect = dynamic_cast<const Effect*>(n);
            if (!effect || !effect->ActiveInHierarchy()) continue;
            if (effect->LifeTime() == Effect::kUntilReturned) AddFlight(frame, *effect);
            else AddAging(frame, *effect, look, m_EffectPictures[static_cast<std::size_t>(e)]);
        }
    }
}

// Grows, rises and fades out over the look's duration; a text effect
// shows its text instead of its picture.
void EffectsView::AddAging(ViewFrame& frame, const Effect& effect, const EffectLook& look, PictureId picture) {
    // Share of the duration gone: at age 0.6 of 0.8 seconds t is 0.75, the fade 0.5 and a text's
    // alpha 127. From 1 on nothing is drawn, even while the node is still active.
    const float t = static_cast<float>(Age(effect, frame.Time())) / look.duration;
    if (t >= 1) return;
    Vec2 at = effect.Position().xy() + Vec2{0, look.rise * t};
    // Wide effects stay between the walls.
    const float reach = std::max(Wall::INNER_X - look.size * 0.5f, 0.0f);
    // The floor of 0 on reach keeps the bounds in order; an effect wider than the field is centred
    // at x 0.
    at.x = std::clamp(at.x, -reach, reach);
    const float fade = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
    if (!effect.m_Text.empty()) {
        const PixelPoint p = frame.ToPixels(at);
        // Frame text is sized in canvas units: a size of 1 at 60 pixels per unit and a canvas
        // scale of 0.5 gives 120.
        const float canvasSize = look.size * frame.PixelsPerUnit() / frame.CanvasScale();
        frame.Text(effect.m_Text, canvasSize, p.x, p.y, TextAlign::Centre,
                   DrawColour{255, 255, 255, static_cast<uint8_t>(255 * fade)});
        return;
    }
    const float size = look.size * (1 + look.grow * t) * effect.LossyScale().x;
    frame.Picture(PictureOf(effect, picture), at, size, effect.Rotation(), {1, 1, 1, fade});
}

// The "great" banner shows the picture it picked when it was shown; every
// other effect its kind's.
PictureId EffectsView::PictureOf(const Effect& effect, PictureId own) {
    if (effect.Id() != EFFECT_ID::GREAT) return own;
    const auto* great = dynamic_cast<const GreatEffect*>(&effect);
    return great ? m_Names.Of(great->m_Sprite.picture) : own;
}

// Flights show at full strength until they land.
void EffectsView::AddFlight(ViewFrame& frame, const Effect& effect) {
    const Vec2 at = effect.Position().xy();
    const EFFECT_ID id = effect.Id();
    // A mirrored node has a negative x scale, which must not turn the size negative.
    const float scale = std::abs(effect.LossyScale().x);
    // A pickup or collector of the expected class is finished in its case; a failed cast falls to
    // the kind's own picture below.
    switch (FlightLookOf(id)) {
        case FlightLook::Pickup:
            if (const auto* pickup = dynamic_cast<const PickupFlight*>(&effect)) {
                if (!pickup->IsMoving) return;
                frame.Picture(m_Names.Of(pickup->m_SpritePicture), at, kPickupSize * scale, 0, {1, 1, 1, 1});
                // The icon goes over the pickup at 0.8 of its size: 0.56 against 0.7 at scale 1.
                if (const auto* icon = dynamic_cast<const BubbleConsumeMoveFly*>(&effect);
                    icon && !icon->m_IconPicture.empty())
                    frame.Picture(m_Names.Of(icon->m_IconPicture), at, kPickupSize * 0.8f * scale);
                return;
            }
            break;
        case FlightLook::Collector:
            if (const auto* collector = dynamic_cast<const MagnetCollect*>(&effect)) {
                if (collector->m_Sprite.enabled && !collector->m_Sprite.picture.empty())
                    frame.Picture(m_Names.Of(collector->m_Sprite.picture), at, kPickupSize * scale, 0,
                                  collector->m_Sprite.color);
                return;
            }
            break;
        case FlightLook::FireFly:
            // Hidden only while it has a sprite node that is inactive; a fly without one is still
            // drawn.
            if (const auto* fly = dynamic_cast<const FireFlyBubbleFly*>(&effect);
                fly && fly->m_Sprite && !fly->m_Sprite->ActiveSelf())
                return;
            break;
        case FlightLook::OwnPicture: break;
    }
    frame.Picture(m_EffectPictures[static_cast<std::size_t>(ToInt(id))], at, kFlightSize * scale, effect.Rotation());
}

// The token's picture by the name it carries; a dino's for any other.
PictureId EffectsView::TokenPicture(std::string_view token) const {
    if (token == "DinoRotate") return m_OrderPictures[1];
    if (token == "DinoColor") return m_OrderPictures[2];
    if (token == "Ruby") return m_OrderPictures[3];
    if (token == "DinoHexa") return m_Kinds.Of(OBJECT_ID::DINO_BUBBLE_HEXA, OBJECT_COLOR::NONE);
    if (token == "DinoTriangle") return m_Kinds.Of(OBJECT_ID::DINO_BUBBLE_TRIANGLE, OBJECT_COLOR::NONE);
    if (token == "DinoTriangleReverser")
        return m_Kinds.Of(OBJECT_ID::DINO_BUBBLE_TRIANGLE_REVERSER, OBJECT_COLOR::NONE);
    return m_OrderPictures[0];
}

void EffectsView::AddTokens(ViewFrame& frame) {
    for (const Node* n : Active(EFFECT_ID::ORDER_COLLECT)) {
        const auto* token = dynamic_cast<const OrderCollect*>(n);
        if (!token || !token->ActiveInHierarchy() || token->m_Picture.empty()) continue;
        // Kept in a cache of its own, so a token's name can't be taken for a picture name spelled
        // alike.
        const PictureId picture =
            m_TokenNames.Of(token->m_Picture, [this](std::string_view name) { return TokenPicture(name); });
        frame.Picture(picture, token->Position().xy(), kTokenSize * token->LossyScale().x);
    }
}

}  // namespace hexpop
