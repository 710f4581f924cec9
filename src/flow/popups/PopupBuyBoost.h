// The buy popup of a booster: its name, icon, description and price, the
// player's coins, the buy control (OnBuy) and the close button. Opened by
// a tap on a booster button with no stock (in-game or pre-game). A
// purchase happens at most once per showing (BoosterPurchase); with too few
// coins nothing is bought and the popup stays; a purchase hides it, and a
// pre-game booster bought is equipped on the level-info popup at once.
#pragma once

#include <cstdint>

#include "core/Enums.h"
#include "flow/BoosterPurchase.h"
#include "ui/UIPopup.h"

namespace hexpop {

class PlayScene;
class PopupLevelInfo;

class PopupBuyBoost : public UIPopup {
public:
    PopupBuyBoost(Scene& scene, PlayScene& playScene, PopupLevelInfo& levelInfo);

    void Setup(BOOSTER_TYPE id);
    void OnBuy();
    void OnHide() override;
    void Update(float deltaTime) override;

    const BoosterPurchase& Purchase() const { return m_Purchase; }

    UIControl* m_Title = nullptr;
    UIControl* m_Icon = nullptr;
    UIControl* m_Desc = nullptr;
    UIControl* m_Buy = nullptr;
    UIControl* m_Coins = nullptr;

private:
    void Build();

    PlayScene& m_PlayScene;
    PopupLevelInfo& m_LevelInfo;
    BoosterPurchase m_Purchase;
    int32_t m_ShownCoins = -1;
};

}  // namespace hexpop
