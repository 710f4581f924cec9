// The map's menu bar: lives with their refill countdown, the coins, and the
// settings, add-life and coin-reward buttons, the quest button under it and
// the Play button at the bottom. Never animated in or out and
// not modal: touches beside its controls reach the map. Every frame
// m_LabelLife shows the current lives and m_LabelLifeCounter the refill
// text of the life counter, both asked of the scene controller.
#pragma once

#include "ui/UIPopup.h"

namespace hexpop {

class UILabel;

class PopupMainMenu : public UIPopup {
public:
    explicit PopupMainMenu(Scene& scene);

    void Update(float deltaTime) override;

    UIControl* m_LabelLife = nullptr;
    UIControl* m_LabelLifeCounter = nullptr;
    UILabel* m_LabelGold = nullptr;
    UIControl* m_CoinIcon = nullptr;  // beside m_LabelGold: where won coins land

private:
    void Build();
};

}  // namespace hexpop
