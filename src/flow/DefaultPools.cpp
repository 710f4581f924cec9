#include "flow/DefaultPools.h"

#include "flow/FlyerBooster.h"
#include "flow/FlyerCoin.h"
#include "flow/OrderCollect.h"
#include "objects/Balloon.h"
#include "objects/Balloon2HP.h"
#include "objects/Bat.h"
#include "objects/BlackHole.h"
#include "objects/BombFive.h"
#include "objects/BombThree.h"
#include "objects/Boomerang.h"
#include "objects/Bubble.h"
#include "objects/BubbleAdd5Move.h"
#include "objects/BubbleAddMove.h"
#include "objects/BubbleConsumeMove.h"
#include "objects/BubbleConsumeMoveFly.h"
#include "objects/BubbleHexa.h"
#include "objects/BubbleMagnet.h"
#include "objects/BubbleNoColor.h"
#include "objects/BubblePaperPlane.h"
#include "objects/BubbleSecret.h"
#include "objects/BubbleTree.h"
#include "objects/BubbleTriangle.h"
#include "objects/Diamond.h"
#include "objects/Dino.h"
#include "objects/DinoBubble.h"
#include "objects/DinoBubbleHexa.h"
#include "objects/DinoBubbleTriangle.h"
#include "objects/DinoBubbleTriangleReverser.h"
#include "objects/DinoColor.h"
#include "objects/DinoColorDiamond.h"
#include "objects/DinoInCage.h"
#include "objects/DinoRotate.h"
#include "objects/Effect.h"
#include "objects/EnergyDot.h"
#include "objects/FireFlyBubble.h"
#include "objects/FireFlyBubbleFly.h"
#include "objects/GreatEffect.h"
#include "objects/IronBoxBreak.h"
#include "objects/Lighting.h"
#include "objects/MagnetCollect.h"
#include "objects/Meteor.h"
#include "objects/MeteorLine.h"
#include "objects/Moss.h"
#include "objects/PoisonBubble.h"
#include "objects/RainbowThree.h"
#include "objects/Stone.h"
#include "objects/ThunderCloud.h"
#include "objects/Torpedo.h"
#include "shooting/PlayerBubble.h"

namespace hexpop {
namespace {

struct BoardPool {
    OBJECT_ID id;
    int count;
};

// Every kind a level can place, and the pools landed special shots come
// from. Plain bubbles fill whole tall levels (11 × 99 cells at most) with
// room for the shots that land on them; the other kinds appear a few dozen
// at a time.
constexpr BoardPool kBoardPools[] = {
    {OBJECT_ID::BUBBLE, 1200},
    {OBJECT_ID::DINO, 40},
    {OBJECT_ID::BUBBLE_NO_COLOR, 200},
    {OBJECT_ID::DINO_ROTATE, 2},
    {OBJECT_ID::DINO_COLOR, 40},
    {OBJECT_ID::STONE, 200},
    {OBJECT_ID::BUBBLE_SECRET, 100},
    {OBJECT_ID::DINO_IN_CAGE, 40},
    {OBJECT_ID::BOMB_FIVE, 40},
    {OBJECT_ID::BOMB_THREE, 40},
    {OBJECT_ID::BAT, 40},
    {OBJECT_ID::LIGHTING, 40},
    {OBJECT_ID::MOSS, 100},
    {OBJECT_ID::DIAMOND, 100},
    {OBJECT_ID::METEOR, 40},
    {OBJECT_ID::RAINBOW_THREE, 40},
    {OBJECT_ID::DINO_BUBBLE, 40},
    {OBJECT_ID::BOOMERANG, 10},
    {OBJECT_ID::BOMB_FIVE_BP, 10},
    {OBJECT_ID::LIGHTING_BP, 10},
    {OBJECT_ID::METEOR_BP, 10},
    {OBJECT_ID::FIRE_FLY_BUBBLE, 40},
    {OBJECT_ID::BUBBLE_CONSUME_MOVE, 40},
    {OBJECT_ID::BUBBLE_ADD_MOVE, 40},
    {OBJECT_ID::POISON_BUBBLE, 40},
    {OBJECT_ID::BUBBLE_TREE, 40},
    {OBJECT_ID::THUNDER_CLOUD, 40},
    {OBJECT_ID::BUBBLE_ADD_5_MOVE, 40},
    {OBJECT_ID::TORPEDO, 40},
    {OBJECT_ID::DINO_BUBBLE_HEXA, 20},
    {OBJECT_ID::DINO_BUBBLE_TRIANGLE, 20},
    {OBJECT_ID::BALLOON, 40},
    {OBJECT_ID::BLACK_HOLE, 40},
    {OBJECT_ID::BALLOON_2HP, 40},
    {OBJECT_ID::BUBBLE_HEXA, 20},
    {OBJECT_ID::BUBBLE_TRIANGLE, 20},
    {OBJECT_ID::DINO_COLOR_DIAMOND, 40},
    {OBJECT_ID::BUBBLE_MAGNET, 40},
    {OBJECT_ID::DINO_BUBBLE_TRIANGLE_REVERSER, 20},
    {OBJECT_ID::BUBBLE_PLANE, 40},
};

struct EffectPool {
    EFFECT_ID id;
    int count;
};

// Effects that every popped, landed or falling bubble can show, and the
// score popups: a big cascade shows hundreds within their life time.
constexpr EffectPool kBusyEffects[] = {
    {EFFECT_ID::EXPLOSIVE, 300},        {EFFECT_ID::ADD_SCORE, 300},        {EFFECT_ID::BUBBLE_BLUE, 60},
    {EFFECT_ID::BUBBLE_GREEN, 60},      {EFFECT_ID::BUBBLE_ORANGE, 60},     {EFFECT_ID::BUBBLE_PINK, 60},
    {EFFECT_ID::BUBBLE_PURPLE, 60},     {EFFECT_ID::BUBBLE_RED, 60},        {EFFECT_ID::BUBBLE_YELLOW, 60},
    {EFFECT_ID::STONE_EXPLODE, 60},     {EFFECT_ID::MOSS_EXPLODE, 60},      {EFFECT_ID::DIAMOND_EXPLODE, 40},
    {EFFECT_ID::SCRET_EXPLODE, 40},     {EFFECT_ID::ENERGY_DOT, 30},        {EFFECT_ID::ORDER_COLLECT, 40},
    {EFFECT_ID::METEOR_LINE, 60},       {EFFECT_ID::METEOR_EXPLODE, 60},    {EFFECT_ID::LIGHTING_EXPLODE, 30},
    {EFFECT_ID::LIGHTING_EXPLODE2, 30}, {EFFECT_ID::BOMB_FIVE_EXPLODE, 30}, {EFFECT_ID::BOMB_THREE_EXPLODE, 30},
    {EFFECT_ID::FLYER_COIN, 10},        {EFFECT_ID::FLYER_BOOSTER, 7},      {EFFECT_ID::RAINBOW_EXPLODE, 40},
};
// Every other effect of play.
constexpr int kEffectCount = 20;
// Pooled effects return themselves after this long unless their template
// says otherwise.
constexpr float kEffectLifeTime = 3.0f;

// The template of each board kind's pool: its class under the pool's name.
// The shot pools carry the class of the special whose landed shot they
// give.
Prefab BoardPrefab(OBJECT_ID id, Scene& scene) {
    const std::string name = GameManager::GetPoolNameById(id);
    using enum OBJECT_ID;
    switch (id) {
        case BUBBLE: return Prefab::Of<Bubble>(scene, name, name);
        case DINO: return Prefab::Of<Dino>(scene, name, name);
        case BUBBLE_NO_COLOR: return Prefab::Of<BubbleNoColor>(scene, name, name);
        case DINO_ROTATE: return Prefab::Of<DinoRotate>(scene, name, name);
        case DINO_COLOR: return Prefab::Of<DinoColor>(scene, name, name);
        case STONE: return Prefab::Of<Stone>(scene, name, name);
        case BUBBLE_SECRET: return Prefab::Of<BubbleSecret>(scene, name, name);
        case DINO_IN_CAGE: return Prefab::Of<DinoInCage>(scene, name, name);
        case BOMB_FIVE:
        case BOMB_FIVE_BP: return Prefab::Of<BombFive>(scene, name, name);
        case BOMB_THREE: return Prefab::Of<BombThree>(scene, name, name);
        case BAT: return Prefab::Of<Bat>(scene, name, name);
        case LIGHTING:
        case LIGHTING_BP: return Prefab::Of<Lighting>(scene, name, name);
        case MOSS: return Prefab::Of<Moss>(scene, name, name);
        case DIAMOND: return Prefab::Of<Diamond>(scene, name, name);
        case METEOR:
        case METEOR_BP: return Prefab::Of<Meteor>(scene, name, name);
        case RAINBOW_THREE: return Prefab::Of<RainbowThree>(scene, name, name);
        case DINO_BUBBLE: return Prefab::Of<DinoBubble>(scene, name, name);
        case BOOMERANG: return Prefab::Of<Boomerang>(scene, name, name);
        case FIRE_FLY_BUBBLE: return Prefab::Of<FireFlyBubble>(scene, name, name);
        case BUBBLE_CONSUME_MOVE: return Prefab::Of<BubbleConsumeMove>(scene, name, name);
        case BUBBLE_ADD_MOVE: return Prefab::Of<BubbleAddMove>(scene, name, name);
        case POISON_BUBBLE: return Prefab::Of<PoisonBubble>(scene, name, name);
        case BUBBLE_TREE: return Prefab::Of<BubbleTree>(scene, name, name);
        case THUNDER_CLOUD: return Prefab::Of<ThunderCloud>(scene, name, name);
        case BUBBLE_ADD_5_MOVE: return Prefab::Of<BubbleAdd5Move>(scene, name, name);
        case TORPEDO: return Prefab::Of<Torpedo>(scene, name, name);
        case DINO_BUBBLE_HEXA: return Prefab::Of<DinoBubbleHexa>(scene, name, name);
        case DINO_BUBBLE_TRIANGLE: return Prefab::Of<DinoBubbleTriangle>(scene, name, name);
        case BALLOON: return Prefab::Of<Balloon>(scene, name, name);
        case BLACK_HOLE: return Prefab::Of<BlackHole>(scene, name, name);
        case BALLOON_2HP: return Prefab::Of<Balloon2HP>(scene, name, name);
        case BUBBLE_HEXA: return Prefab::Of<BubbleHexa>(scene, name, name);
        case BUBBLE_TRIANGLE: return Prefab::Of<BubbleTriangle>(scene, name, name);
        case DINO_COLOR_DIAMOND: return Prefab::Of<DinoColorDiamond>(scene, name, name);
        case BUBBLE_MAGNET: return Prefab::Of<BubbleMagnet>(scene, name, name);
        case DINO_BUBBLE_TRIANGLE_REVERSER: return Prefab::Of<DinoBubbleTriangleReverser>(scene, name, name);
        case BUBBLE_PLANE: return Prefab::Of<BubblePaperPlane>(scene, name, name);
        default: return Prefab::Of<BoardObject>(scene, name, name);
    }
}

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
        // The breaking stones and the torpedo's blast throw pieces.
        case STONE_EXPLODE:
        case TORPEDO_EXPLODE: return Prefab::Of<IronBoxBreak>(scene, name, id, kEffectLifeTime);
        default: return Prefab::Of<Effect>(scene, name, id, kEffectLifeTime);
    }
}

int EffectCount(EFFECT_ID id) {
    for (const EffectPool& p : kBusyEffects) {
        if (p.id == id) return p.count;
    }
    return kEffectCount;
}

// Shooter bubbles: the queue holds three, one is in flight, and the
// slots are refilled while the last shot still lands.
constexpr BoardPool kShooterPools[] = {
    {OBJECT_ID::BUBBLE, 8}, {OBJECT_ID::BOMB_FIVE, 3}, {OBJECT_ID::LIGHTING, 3},
    {OBJECT_ID::METEOR, 3}, {OBJECT_ID::BOOMERANG, 3}, {OBJECT_ID::BUBBLE_PLANE, 3},
};

}  // namespace

void AddDefaultPools(GameManager& manager, Scene& scene) {
    for (const BoardPool& p : kBoardPools)
        manager.m_PoolBoardObjects.push_back({p.id, p.count, BoardPrefab(p.id, scene)});

    for (int32_t i = ToInt(EFFECT_ID::NONE) + 1; i <= ToInt(EFFECT_ID::ENERGY_DOT_2); ++i) {
        const auto id = static_cast<EFFECT_ID>(i);
        manager.m_PoolEffects.push_back({id, EffectCount(id), EffectPrefab(id, scene)});
    }

    for (const BoardPool& p : kShooterPools) {
        const std::string name = GameManager::GetPlayerBubbePoolNameById(p.id);
        manager.m_PoolPlayerBubbles.push_back({p.id, p.count, Prefab::Of<PlayerBubble>(scene, name, name)});
    }
}

}  // namespace hexpop
