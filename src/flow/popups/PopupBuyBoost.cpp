/*
 * Lays out the buy dialog for one booster and hands the buy click to a BoosterPurchase, whose
 * result decides whether the popup stays. Setup has to run before a showing, since it loads the
 * purchase and copies its name, icon, text and price to the controls; Update then follows the
 * player's gold. The purchase works on the level-info popup's own selection, so OnBuy has that
 * popup redraw its buttons before this one hides.
 */
#include "flow/popups/PopupBuyBoost.h"

#include <string>

#include "flow/GameManager.h"
#include "flow/PlayScene.h"
#include "flow/popups/FlowPopups.h"
#include "flow/popups/PopupLevelInfo.h"
#include "ui/UIButton.h"

namespace hexpop {

PopupBuyBoost::PopupBuyBoost(Scene& scene, PlayScene& playScene, PopupLevelInfo& levelInfo)
    : UIPopup(scene, PopupName::PopupBuyBoost),
      m_PlayScene(playScene),
      m_LevelInfo(levelInfo),
      m_Purchase(playScene.Manager(), &levelInfo.Selection()) {
    Build();
}

void PopupBuyBoost::Build() {
    UIControl& panel = AddControl(*this, UIVisual::Panel, {{0.5f, 0.5f}, {0, 0}, {520, 560}});
    m_Title = &AddControl(panel, UIVisual::Ribbon, {{0.5f, 0}, {0, 0}, {400, 96}});
    m_Icon = &AddControl(panel, UIVisual::Icon, {{0.5f, 0}, {0, 180}, {120, 120}});
    m_Desc = &AddControl(panel, UIVisual::Label, {{0.5f, 0}, {0, 282}, {470, 50}});
    m_Desc->m_TextSize = 28;
    m_Desc->m_Style = UIStyle::Dark;
    m_Coins = &AddControl(panel, UIVisual::Label, {{0.5f, 0}, {0, 340}, {470, 44}});
    m_Coins->m_TextSize = 28;
    m_Coins->m_Style = UIStyle::Dark;
    m_Buy = &AddFlowButton(panel, "OnBuy", "", 0, -80, 300, [this] { OnBuy(); });
    m_Buy->m_Image.picture = "coin";
    m_Buy->m_TextSize = 40;
    UIButton& close = AddChild<UIButton>(panel, ButtonName::ButtonClose);
    close.m_Rect = {{1, 0}, {-30, 30}, {80, 80}};
    close.m_Style = UIStyle::Red;
    close.m_Image.picture = "ui_icon_close";
}

void PopupBuyBoost::Setup(BOOSTER_TYPE id) {
    m_Purchase.Setup(id);
    m_Title->m_Text = m_Purchase.m_Name;
    m_Icon->m_Image.picture = m_Purchase.m_Icon;
    m_Desc->m_Text = m_Purchase.m_Desc;
    m_Buy->m_Text = std::to_string(m_Purchase.m_Price);
    // No balance of zero or more equals -1, so the next Update writes the coin label even if the
    // gold has not changed since the last showing.
    m_ShownCoins = -1;
}

// Bought, or nothing to buy in this showing: the popup goes; too few coins:
// it stays.
void PopupBuyBoost::OnBuy() {
    if (m_Purchase.OnBuy() == BoosterPurchase::Result::TooFewCoins) return;
    m_LevelInfo.RefreshPreboosts();
    m_PlayScene.HidePopup(PopupName::PopupBuyBoost);
}

void PopupBuyBoost::OnHide() {
    // Ending the purchase here rather than in OnBuy covers the close button as well.
    m_Purchase.Hide();
    UIPopup::OnHide();
}

void PopupBuyBoost::Update(float deltaTime) {
    UIPopup::Update(deltaTime);
    const int32_t coins = m_PlayScene.Manager().m_PlayerInfo.GetGold();
    // Short of coins the price shows red (and a buy does nothing).
    m_Buy->m_Style = coins >= m_Purchase.m_Price ? UIStyle::Green : UIStyle::Red;
    // The label's string is rebuilt only when the balance moves, not each frame.
    if (coins == m_ShownCoins) return;
    m_ShownCoins = coins;
    m_Coins->m_Text = "Your coins: " + std::to_string(coins);
}

}  // namespace hexpop
