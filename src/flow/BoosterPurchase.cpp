/*
 * Copies one booster's details in Setup and lets OnBuy complete a single purchase before Setup
 * must be called again. m_Shown is the gate between the two.
 */
#include "flow/BoosterPurchase.h"

#include "flow/GameManager.h"
#include "flow/PreboostSelection.h"

namespace hexpop {
namespace {

bool IsPreboost(BOOSTER_TYPE id) {
    return id == BOOSTER_TYPE::PREBOOST1 || id == BOOSTER_TYPE::PREBOOST2 || id == BOOSTER_TYPE::PREBOOST3;
}

}  // namespace

BoosterPurchase::BoosterPurchase(GameManager& manager, PreboostSelection* levelInfo)
    : m_Manager(manager),
      m_LevelInfo(levelInfo) {}

void BoosterPurchase::Setup(BOOSTER_TYPE id) {
    const int32_t index = ToInt(id);
    m_Id = id;
    m_Name = GameManager::GetBoosterName(index);
    m_Desc = GameManager::GetBoosterDesc(index);
    m_Price = GameManager::GetBoosterPrice(index);
    // An index with no sprite gives an empty icon name and does not by itself block the purchase.
    m_Icon = index >= 0 && static_cast<std::size_t>(index) < m_Manager.m_BoosterSprites.size()
                 ? m_Manager.m_BoosterSprites[static_cast<std::size_t>(index)]
                 : std::string();
    m_Shown = index >= 0 && index < PlayerInfo::BOOSTER_COUNT;
}

BoosterPurchase::Result BoosterPurchase::OnBuy() {
    if (!m_Shown) return Result::NotShown;
    // Coins equal to the price are enough: 100 coins buy a booster priced 100.
    if (m_Manager.m_PlayerInfo.GetGold() < m_Price) return Result::TooFewCoins;
    // Hidden first: whatever the purchase sets off cannot buy again.
    m_Shown = false;
    m_Manager.AddBooster(ToInt(m_Id), 1);
    m_Manager.AddGold(-m_Price);
    // Equipping comes last, when the new booster has already been added and paid for.
    if (IsPreboost(m_Id) && m_LevelInfo) m_LevelInfo->OnClick(m_Id);
    return Result::Bought;
}

}  // namespace hexpop
