#include "ui/PopupMainMenu.h"

#include <string>

#include "ui/SceneControl.h"
#include "ui/UIButton.h"
#include "ui/UICanvas.h"
#include "ui/UILabel.h"

namespace hexpop {

PopupMainMenu::PopupMainMenu(Scene& scene)
    : UIPopup(scene, PopupName::PopupMainMenu, Options{.animated = true, .modal = false}) {
    Build();
}

// It carries an animator like every popup; the canvas never plays it.
// Lives on the left (heart with the count, the countdown, "+"), coins in
// the middle (coin, count, "+"), the settings button on the right; the
// quest button below the bar, the Play button at the bottom.
void PopupMainMenu::Build() {
    UIControl& bar = AddControl(*this, UIVisual::Bar, {{0.5f, 0}, {0, 76}, {-24, 116}});
    AddControl(bar, UIVisual::Bar, {{0, 0.5f}, {190, 0}, {230, 64}}).m_Style = UIStyle::Dark;
    AddControl(bar, UIVisual::Icon, {{0, 0.5f}, {70, 0}, {96, 96}}).m_Image.picture = "ui_icon_heart";
    m_LabelLife = &AddControl(bar, UIVisual::Label, {{0, 0.5f}, {70, -2}, {80, 60}}, "5");
    m_LabelLife->m_TextSize = 38;
    m_LabelLifeCounter = &AddControl(bar, UIVisual::Label, {{0, 0.5f}, {200, 0}, {120, 56}}, "FULL");
    m_LabelLifeCounter->m_TextSize = 30;
    UIButton& addLife = AddChild<UIButton>(bar, ButtonName::ButtonAddLife);
    addLife.m_Rect = {{0, 0.5f}, {290, 0}, {58, 58}};
    addLife.m_Style = UIStyle::Green;
    addLife.m_Image.picture = "ui_icon_plus";

    AddControl(bar, UIVisual::Bar, {{0.5f, 0.5f}, {40, 0}, {210, 64}}).m_Style = UIStyle::Dark;
    m_CoinIcon = &AddControl(bar, UIVisual::Icon, {{0.5f, 0.5f}, {-50, 0}, {80, 80}});
    m_CoinIcon->m_Image.picture = "coin";
    m_LabelGold = &AddChild<UILabel>(bar, LabelName::LabelAllGold);
    m_LabelGold->m_Rect = {{0.5f, 0.5f}, {40, 0}, {110, 56}};
    m_LabelGold->m_TextSize = 34;
    UIButton& addCoin = AddChild<UIButton>(bar, ButtonName::ButtonRewardCoin);
    addCoin.m_Rect = {{0.5f, 0.5f}, {135, 0}, {58, 58}};
    addCoin.m_Style = UIStyle::Green;
    addCoin.m_Image.picture = "ui_icon_plus";

    UIButton& setting = AddChild<UIButton>(bar, ButtonName::ButtonSetting);
    setting.m_Rect = {{1, 0.5f}, {-64, 0}, {92, 92}};
    setting.m_Style = UIStyle::Blue;
    setting.m_Image.picture = "ui_icon_gear";

    // The quests, under the bar's left end.
    UIButton& quest = AddChild<UIButton>(*this, ButtonName::ButtonQuest);
    quest.m_Rect = {{0, 0}, {76, 210}, {104, 104}};
    quest.m_Style = UIStyle::Orange;
    quest.m_Image.picture = "ui_icon_quest";

    // The map's Play offers the newest unlocked level.
    UIButton& play = AddChild<UIButton>(*this, ButtonName::ButtonStart);
    play.m_Rect = {{0.5f, 1}, {0, -110}, {320, 116}};
    play.m_Style = UIStyle::Green;
    play.m_Text = "Play";
    play.m_TextSize = 52;
    play.m_Image.picture = "ui_icon_play";
}

void PopupMainMenu::Update(float deltaTime) {
    UIPopup::Update(deltaTime);
    const UICanvas* canvas = Canvas();
    const SceneControl* scene = canvas ? canvas->m_SceneControl : nullptr;
    if (!scene) return;
    if (m_LabelLife) m_LabelLife->m_Text = std::to_string(scene->GetCurrentLife());
    if (m_LabelLifeCounter) m_LabelLifeCounter->m_Text = scene->GetTimeToNextAddLife();
}

}  // namespace hexpop
