/*
 * Draws the active nodes of two pools, coins first and booster icons over them. Both passes fetch
 * nodes through Active into the same vector, so the coin loop has to be done before the booster
 * pool is read.
 */
#include "view/FlyerView.h"

#include "assets/art/ArtSynth.h"
#include "flow/FlyerBooster.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "view/PictureCache.h"
#include "view/ViewFrame.h"

namespace hexpop {
namespace {

constexpr float kCoinSize = 0.8f;
constexpr float kBoosterSize = 1.0f;

}  // namespace

FlyerView::FlyerView(PictureCache& names)
    : m_Names(names),
      m_CoinPool(GameManager::GetPoolNameByEffect(EFFECT_ID::FLYER_COIN)),
      m_BoosterPool(GameManager::GetPoolNameByEffect(EFFECT_ID::FLYER_BOOSTER)),
      m_Coin(ArtSynth::Id("coin")) {
    m_Instances.reserve(32);
}

void FlyerView::Add(ViewFrame& frame) {
    AddCoins(frame);
    AddBoosters(frame);
}

const std::vector<Node*>& FlyerView::Active(PoolRef& pool) {
    // Cleared before the count is checked, so an empty pool yields no nodes left over from the
    // other pool.
    m_Instances.clear();
    if (SimplePool::GetActiveCount(pool) > 0) SimplePool::GetActiveInstances(pool, m_Instances);
    return m_Instances;
}

void FlyerView::AddCoins(ViewFrame& frame) {
    for (const Node* n : Active(m_CoinPool))
        if (n->ActiveInHierarchy()) frame.Picture(m_Coin, n->Position().xy(), kCoinSize * n->LossyScale().x);
}

void FlyerView::AddBoosters(ViewFrame& frame) {
    for (const Node* n : Active(m_BoosterPool)) {
        const auto* flyer = dynamic_cast<const FlyerBooster*>(n);
        if (!flyer || !flyer->ActiveInHierarchy()) continue;
        // Looked up for each flyer, as boosters differ in picture while the coins share one.
        const PictureId picture = m_Names.Of(frame.Game().manager.GetBoosterSprite(flyer->Picture()));
        frame.Picture(picture, flyer->Position().xy(), kBoosterSize * flyer->LossyScale().x);
    }
}

}  // namespace hexpop
