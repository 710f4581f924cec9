#include "flow/DefaultPools.h"

#include "flow/FlyerBooster.h"
#include "flow/FlyerCoin.h"
#include "objects/BoardObject.h"

namespace hexpop {
namespace {

struct BoardPool {
    OBJECT_ID id;
    int count;
};

// Every kind a level can place. Plain bubbles fill whole tall levels
// (11 × 99 cells at most); the other kinds appear a few dozen at a time.
constexpr BoardPool kBoardPools[] = {
    {OBJECT_ID::BUBBLE, 1100},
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
};

}  // namespace

void AddDefaultPools(GameManager& manager, Scene& scene) {
    for (const BoardPool& p : kBoardPools) {
        const std::string name = GameManager::GetPoolNameById(p.id);
        manager.m_PoolBoardObjects.push_back({p.id, p.count, Prefab::Of<BoardObject>(scene, name, name)});
    }
    manager.m_PoolEffects.push_back(
        {EFFECT_ID::FLYER_COIN, 10, Prefab::Of<FlyerCoin>(scene, "FLYER_COIN", std::string("FLYER_COIN"))});
    manager.m_PoolEffects.push_back({EFFECT_ID::FLYER_BOOSTER, 7,
                                     Prefab::Of<FlyerBooster>(scene, "FLYER_BOOSTER", std::string("FLYER_BOOSTER"))});
}

}  // namespace hexpop
