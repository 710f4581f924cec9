// What the buy popup (PopupBuyBoost) does: Setup(id) begins a showing for
// one booster with its name, description, price and icon; OnBuy() buys one
// for its price in coins, at most once per showing, so a double tap never
// spends twice. A pre-game booster bought is equipped at once on the
// level-info popup (when one is given); an in-game one waits for the
// player to tap its button again.
#pragma once

#include <cstdint>
#include <string>

#include "core/Enums.h"

namespace hexpop {

class GameManager;
class PreboostSelection;

class BoosterPurchase {
public:
    enum class Result { Bought, TooFewCoins, NotShown };

    BoosterPurchase(GameManager& manager, PreboostSelection* levelInfo);

    void Setup(BOOSTER_TYPE id);
    // Bought: one more in stock, the price spent, the popup hidden.
    // TooFewCoins: nothing happens and the popup stays. NotShown: the popup
    // is hidden (already bought in this showing, or never set up).
    Result OnBuy();
    // The popup closes without buying.
    void Hide() { m_Shown = false; }
    bool IsShown() const { return m_Shown; }

    BOOSTER_TYPE m_Id = BOOSTER_TYPE::NONE;
    std::string m_Name;
    std::string m_Desc;
    int32_t m_Price = 0;
    std::string m_Icon;

private:
    GameManager& m_Manager;
    PreboostSelection* m_LevelInfo;
    bool m_Shown = false;
};

}  // namespace hexpop
