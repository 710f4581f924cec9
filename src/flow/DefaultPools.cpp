#include "flow/DefaultPools.h"

#include "flow/Effect.h"
#include "flow/FlyerBooster.h"
#include "flow/FlyerCoin.h"
#include "flow/OrderCollect.h"
#include "objects/Bubble.h"
#include "objects/BoardObject.h"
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
    {EFFECT_ID::EXPLOSIVE, 300},      {EFFECT_ID::ADD_SCORE, 300},     {EFFECT_ID::BUBBLE_BLUE, 60},
    {EFFECT_ID::BUBBLE_GREEN, 60},    {EFFECT_ID::BUBBLE_ORANGE, 60},  {EFFECT_ID::BUBBLE_PINK, 60},
    {EFFECT_ID::BUBBLE_PURPLE, 60},   {EFFECT_ID::BUBBLE_RED, 60},     {EFFECT_ID::BUBBLE_YELLOW, 60},
    {EFFECT_ID::STONE_EXPLODE, 60},   {EFFECT_ID::MOSS_EXPLODE, 60},   {EFFECT_ID::DIAMOND_EXPLODE, 40},
    {EFFECT_ID::SCRET_EXPLODE, 40},   {EFFECT_ID::ENERGY_DOT, 30},
};
// Every other effect of play.
constexpr int kEffectCount = 20;
// Pooled effects return themselves after this long unless their template
// says otherwise.
constexpr float kEffectLifeTime = 3.0f;

// Effects with a class of their own, pooled below.
bool HasOwnClass(EFFECT_ID id) {
    return id == EFFECT_ID::ORDER_COLLECT || id == EFFECT_ID::FLYER_COIN || id == EFFECT_ID::FLYER_BOOSTER;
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
    {OBJECT_ID::BUBBLE, 8},    {OBJECT_ID::BOMB_FIVE, 3}, {OBJECT_ID::LIGHTING, 3},
    {OBJECT_ID::METEOR, 3},    {OBJECT_ID::BOOMERANG, 3}, {OBJECT_ID::BUBBLE_PLANE, 3},
};

}  // namespace

void AddDefaultPools(GameManager& manager, Scene& scene) {
    for (const BoardPool& p : kBoardPools) {
        const std::string name = GameManager::GetPoolNameById(p.id);
        Prefab prefab = p.id == OBJECT_ID::BUBBLE ? Prefab::Of<Bubble>(scene, name, name)
                                                  : Prefab::Of<BoardObject>(scene, name, name);
        manager.m_PoolBoardObjects.push_back({p.id, p.count, std::move(prefab)});
    }

    for (int32_t i = ToInt(EFFECT_ID::NONE) + 1; i <= ToInt(EFFECT_ID::ENERGY_DOT_2); ++i) {
        const auto id = static_cast<EFFECT_ID>(i);
        if (HasOwnClass(id)) continue;
        manager.m_PoolEffects.push_back(
            {id, EffectCount(id), Prefab::Of<Effect>(scene, GameManager::GetPoolNameByEffect(id), id, kEffectLifeTime)});
    }
    const std::string orderCollect = GameManager::GetPoolNameByEffect(EFFECT_ID::ORDER_COLLECT);
    manager.m_PoolEffects.push_back(
        {EFFECT_ID::ORDER_COLLECT, 40, Prefab::Of<OrderCollect>(scene, orderCollect, orderCollect)});
    manager.m_PoolEffects.push_back(
        {EFFECT_ID::FLYER_COIN, 10, Prefab::Of<FlyerCoin>(scene, "FLYER_COIN", std::string("FLYER_COIN"))});
    manager.m_PoolEffects.push_back({EFFECT_ID::FLYER_BOOSTER, 7,
                                     Prefab::Of<FlyerBooster>(scene, "FLYER_BOOSTER", std::string("FLYER_BOOSTER"))});

    for (const BoardPool& p : kShooterPools) {
        const std::string name = GameManager::GetPlayerBubbePoolNameById(p.id);
        manager.m_PoolPlayerBubbles.push_back({p.id, p.count, Prefab::Of<PlayerBubble>(scene, name, name)});
    }
}

}  // namespace hexpop
