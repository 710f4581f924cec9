/*
 * Keeps the player's picks of pre-level boosters for one level and turns them into a list when
 * asked. Setup sets the level and clears the picks, OnClick toggles them, and TakeEquipped pays
 * for them. Access at the current level steers both: locked boosters are refused, free ones cost
 * nothing, and the others need stock in the profile.
 */
#include "flow/PreboostSelection.h"

#include "flow/GameManager.h"

namespace hexpop {

PreboostSelection::PreboostSelection(GameManager& manager) : m_Manager(manager) {
    const BOOSTER_TYPE types[] = {BOOSTER_TYPE::PREBOOST1, BOOSTER_TYPE::PREBOOST2, BOOSTER_TYPE::PREBOOST3};
    for (std::size_t i = 0; i < m_Prebooster.size(); ++i)
        m_Prebooster[i] = {types[i], DefaultLevelToUnlock(types[i]), false};
}

void PreboostSelection::Setup(int32_t level) {
    m_Level = level;
    for (UIButtonPrebooster& b : m_Prebooster) b.m_Equiped = false;
}

PreboostSelection::Tap PreboostSelection::OnClick(BOOSTER_TYPE type) {
    UIButtonPrebooster* button = Find(type);
    if (!button) return Tap::Nothing;
    const BoosterAccess access = button->Access(m_Level);
    if (access == BoosterAccess::Locked) return Tap::Nothing;
    // With no stock left the tap only asks for a purchase; the pick itself is not toggled here.
    if (access == BoosterAccess::Stock && Stock(type) <= 0) {
        if (onBuyRequest) onBuyRequest(type);
        return Tap::BuyPopup;
    }
    button->m_Equiped = !button->m_Equiped;
    return Tap::Toggled;
}

bool PreboostSelection::IsEquipped(BOOSTER_TYPE type) const {
    const UIButtonPrebooster* button = Find(type);
    return button && button->m_Equiped;
}

BoosterMarks PreboostSelection::Marks(BOOSTER_TYPE type) const {
    const UIButtonPrebooster* button = Find(type);
    return button ? button->Marks(m_Level, Stock(type)) : BoosterMarks{};
}

BOOSTER_TYPE PreboostSelection::IntroducedBooster() const {
    for (const UIButtonPrebooster& b : m_Prebooster)
        if (b.m_LevelToUnlock == m_Level) return b.m_Id;
    return BOOSTER_TYPE::NONE;
}

// True at a level that introduces a booster until that booster is picked; false at other levels.
bool PreboostSelection::PlayHidden() const {
    const BOOSTER_TYPE introduced = IntroducedBooster();
    return introduced != BOOSTER_TYPE::NONE && !IsEquipped(introduced);
}

// Picking costs nothing; the stock is charged here. The picks stay set, so a second call without
// Setup charges again.
std::vector<BOOSTER_TYPE> PreboostSelection::TakeEquipped() {
    std::vector<BOOSTER_TYPE> taken;
    for (const UIButtonPrebooster& b : m_Prebooster) {
        if (!b.m_Equiped) continue;
        const BoosterAccess access = b.Access(m_Level);
        if (access == BoosterAccess::Locked) continue;
        if (access == BoosterAccess::Stock) {
            // Stock is read anew because it can have changed since the tap; a pick without stock
            // is dropped, not charged.
            if (Stock(b.m_Id) <= 0) continue;
            m_Manager.ConsumeBooster(ToInt(b.m_Id), 1);
        }
        taken.push_back(b.m_Id);
    }
    return taken;
}

UIButtonPrebooster* PreboostSelection::Find(BOOSTER_TYPE type) {
    for (UIButtonPrebooster& b : m_Prebooster)
        if (b.m_Id == type) return &b;
    return nullptr;
}

const UIButtonPrebooster* PreboostSelection::Find(BOOSTER_TYPE type) const {
    for (const UIButtonPrebooster& b : m_Prebooster)
        if (b.m_Id == type) return &b;
    return nullptr;
}

int32_t PreboostSelection::Stock(BOOSTER_TYPE type) const { return m_Manager.m_PlayerInfo.GetBoostAmount(type); }

}  // namespace hexpop
