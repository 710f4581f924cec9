#include "flow/DefaultPools.h"

#include "flow/FlyerBooster.h"
#include "flow/FlyerCoin.h"
#include "flow/MoveLeftEffect.h"
#include "flow/OrderCollect.h"
#include "objects/BubbleConsumeMoveFly.h"
#include "objects/Effect.h"
#include "objects/EnergyDot.h"
#include "objects/FireFlyBubbleFly.h"
#include "objects/GreatEffect.h"
#include "objects/IronBoxBreak.h"
#include "objects/KindCatalogue.h"
#include "objects/MagnetCollect.h"
#include "objects/MeteorLine.h"
#include "shooting/PlayerBubble.h"

namespace hexpop {
namespace {

struct EffectPool {
    EFFECT_ID id;
    int count;
};

// Effects that every popped, landed or falling bubble can show, the score
// popups (a big cascade shows hundreds within their life time) and the
// bonus bubbles of the moves left; and the effects no code of play shows
// (the bubbles' colour splashes and four blasts), whose pools preload
// nothing.
constexpr EffectPool kBusyEffects[] = {
    {EFFECT_ID::EXPLOSIVE, 300},
    {EFFECT_ID::ADD_SCORE, 300},
    {EFFECT_ID::BUBBLE_BLUE, 0},
    {EFFECT_ID::BUBBLE_GREEN, 0},
    {EFFECT_ID::BUBBLE_ORANGE, 0},
    {EFFECT_ID::BUBBLE_PINK, 0},
    {EFFECT_ID::BUBBLE_PURPLE, 0},
    {EFFECT_ID::BUBBLE_RED, 0},
    {EFFECT_ID::BUBBLE_YELLOW, 0},
    {EFFECT_ID::BAT_EXPLODE, 0},
    {EFFECT_ID::FIRE_FLY_BUBBLE_EXPLODE, 0},
    {EFFECT_ID::POISON_BUBBLE_EXPLODE, 0},
    {EFFECT_ID::BUBBLE_GLASS_EXPLODE, 0},
    {EFFECT_ID::STONE_EXPLODE, 60},
    {EFFECT_ID::MOSS_EXPLODE, 60},
    {EFFECT_ID::DIAMOND_EXPLODE, 40},
    {EFFECT_ID::SCRET_EXPLODE, 40},
    {EFFECT_ID::ENERGY_DOT, 30},
    {EFFECT_ID::ORDER_COLLECT, 40},
    {EFFECT_ID::METEOR_LINE, 60},
    {EFFECT_ID::METEOR_EXPLODE, 60},
    {EFFECT_ID::LIGHTING_EXPLODE, 30},
    {EFFECT_ID::LIGHTING_EXPLODE2, 30},
    {EFFECT_ID::BOMB_FIVE_EXPLODE, 30},
    {EFFECT_ID::BOMB_THREE_EXPLODE, 30},
    {EFFECT_ID::FLYER_COIN, 10},
    {EFFECT_ID::FLYER_BOOSTER, 7},
    {EFFECT_ID::RAINBOW_EXPLODE, 40},
    {EFFECT_ID::MOVE_LEFT, 40},
};
// Every other effect of play.
constexpr int kEffectCount = 20;
// Pooled effects return themselves after this long unless their template
// says otherwise.
constexpr float kEffectLifeTime = 3.0f;

// Effects with behaviour of their own; every other effect is a plain one
// that returns itself after its life time.
Prefab EffectPrefab(EFFECT_ID id, Scene& scene) {
    const std::string name = GameManager::GetPoolNameByEffect(id);
    using enum EFFECT_ID;
    switch (id) {
        case ORDER_COLLECT: return Prefab::Of<OrderCollect>(scene, name, name);
        case FLYER_COIN: return Prefab::Of<FlyerCoin>(scene, name, name);
        case FLYER_BOOSTER: return Prefab::Of<FlyerBooster>(scene, name, name);
        case METEOR_LINE: return Prefab::Of<MeteorLine>(scene, name);
        case FIRE_FLY_BUBBLE_FLY: return Prefab::Of<FireFlyBubbleFly>(scene, name);
        case BUBBLE_CONSUME_MOVE_FLY: return Prefab::Of<BubbleConsumeMoveFly>(scene, name);
        case ENERGY_DOT:
        case ENERGY_DOT_2: return Prefab::Of<EnergyDot>(scene, name, id);
        case MAGNET_COLLECT: return Prefab::Of<MagnetCollect>(scene, name);
        case GREAT: return Prefab::Of<GreatEffect>(scene, name, kEffectLifeTime);
        case MOVE_LEFT: return Prefab::Of<MoveLeftEffect>(scene, name);
        // The breaking stones and the torpedo's blast throw pieces.
        case STONE_EXPLODE:
        case TORPEDO_EXPLODE: return Prefab::Of<IronBoxBreak>(scene, name, id, kEffectLifeTime);
        default: return Prefab::Of<Effect>(scene, name, id, kEffectLifeTime);
    }
}

// The reward flyers belong to the game manager and credit on arrival, so
// starting a level leaves them flying.
PoolScope EffectScope(EFFECT_ID id) {
    return id == EFFECT_ID::FLYER_COIN || id == EFFECT_ID::FLYER_BOOSTER ? PoolScope::Session : PoolScope::Level;
}

int EffectCount(EFFECT_ID id) {
    for (const EffectPool& p : kBusyEffects) {
        if (p.id == id) return p.count;
    }
    return kEffectCount;
}

}  // namespace

void AddDefaultPools(GameManager& manager, Scene& scene) {
    for (const KindRow& kind : KindRows())
        manager.m_PoolBoardObjects.push_back({kind.id, kind.preload, kind.prefab(scene, KindPoolName(kind.id))});

    for (int32_t i = ToInt(EFFECT_ID::NONE) + 1; i <= ToInt(EFFECT_ID::ENERGY_DOT_2); ++i) {
        const auto id = static_cast<EFFECT_ID>(i);
        manager.m_PoolEffects.push_back({id, EffectCount(id), EffectPrefab(id, scene), EffectScope(id)});
    }

    for (const KindRow& kind : KindRows()) {
        if (kind.shots == 0) continue;
        const std::string name = GameManager::GetPlayerBubbePoolNameById(kind.id);
        manager.m_PoolPlayerBubbles.push_back({kind.id, kind.shots, Prefab::Of<PlayerBubble>(scene, name, name)});
    }
}

}  // namespace hexpop
