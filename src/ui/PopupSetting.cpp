/*
 * Builds the settings panel once, in the constructor, and keeps pointers to its three switches.
 * OnShow brings the switches up to date each time the popup appears, and a touch on the
 * colour-blind switch runs ToggleColourBlind, which writes the store, the switch and then the
 * callback. The settings store, reached through the canvas, holds the true colour-blind state;
 * m_SwitchOn only displays it.
 */
#include "ui/PopupSetting.h"

#include "platform/SettingsStore.h"
#include "ui/UIButton.h"
#include "ui/UICanvas.h"

namespace hexpop {
namespace {

constexpr float kRowLabelX = 60;
constexpr float kToggleX = -110;
constexpr Vec2 kToggleSize{140, 68};
// Row i lies at kFirstRowY + kRowStep * i, so the three rows are at 175, 280 and 385. Labels and
// switches use the same formula, which keeps them level.
constexpr float kFirstRowY = 175;
constexpr float kRowStep = 105;

UIControl& RowLabel(UIControl& panel, const char* text, float y) {
    // The added 130 is half the label's width of 260, so kRowLabelX is the left edge and 60 + 130
    // = 190 the centre.
    UIControl& label = AddControl(panel, UIVisual::Label, {{0, 0}, {kRowLabelX + 130, y}, {260, 60}}, text);
    label.m_TextSize = 38;
    label.m_Style = UIStyle::Dark;
    return label;
}

}  // namespace

PopupSetting::PopupSetting(Scene& scene) : UIPopup(scene, PopupName::PopupSetting) { Build(); }

void PopupSetting::Build() {
    UIControl& panel = AddControl(*this, UIVisual::Panel, {{0.5f, 0.5f}, {0, 0}, {560, 610}});
    AddControl(panel, UIVisual::Ribbon, {{0.5f, 0}, {0, 0}, {380, 96}}, "Settings");
    UIButton& close = AddChild<UIButton>(panel, ButtonName::ButtonClose);
    close.m_Rect = {{1, 0}, {-28, 28}, {76, 76}};
    close.m_Style = UIStyle::Red;
    close.m_Image.picture = "ui_icon_close";

    const char* rows[] = {"Sound", "Music", "Colour-blind"};
    for (int i = 0; i < 3; ++i) RowLabel(panel, rows[i], kFirstRowY + kRowStep * i);
    auto placeSwitch = [&](UIControl& c, int row) {
        c.m_Rect = {{1, 0}, {kToggleX, kFirstRowY + kRowStep * row}, kToggleSize};
    };
    m_ButtonSound = &AddChild<UIButton>(panel, ButtonName::ButtonSound);
    placeSwitch(*m_ButtonSound, 0);
    m_ButtonMusic = &AddChild<UIButton>(panel, ButtonName::ButtonMusic);
    placeSwitch(*m_ButtonMusic, 1);
    // Created with an empty rectangle, since placeSwitch sets it on the next line.
    m_ColourBlind = &AddControl(panel, UIVisual::Toggle, {});
    placeSwitch(*m_ColourBlind, 2);
    m_ColourBlind->SetClickable("ColourBlind");
    m_ColourBlind->m_OnClick = [this](std::string_view) { ToggleColourBlind(); };

    UIButton& rate = AddChild<UIButton>(panel, ButtonName::ButtonRate);
    rate.m_Rect = {{0.5f, 1}, {-128, -80}, {230, 84}};
    rate.m_Style = UIStyle::Orange;
    rate.m_Text = "Rate us";
    UIButton& policy = AddChild<UIButton>(panel, ButtonName::ButtonPolicy);
    policy.m_Rect = {{0.5f, 1}, {128, -80}, {230, 84}};
    policy.m_Style = UIStyle::Blue;
    policy.m_Text = "Privacy";
}

void PopupSetting::OnShow() {
    UIPopup::OnShow();
    // The switch pointers are used unchecked here, which holds because the constructor has already
    // run Build.
    m_ButtonSound->RefreshSwitch();
    m_ButtonMusic->RefreshSwitch();
    m_ColourBlind->m_SwitchOn = ColourBlindStored();
}

// Reads as off when there is no canvas, no store or no saved value; any number but 0 is on.
bool PopupSetting::ColourBlindStored() const {
    const UICanvas* canvas = Canvas();
    return canvas && canvas->m_Store && canvas->m_Store->GetInt(KEY_COLOUR_BLIND, 0) != 0;
}

void PopupSetting::ToggleColourBlind() {
    // The new state is the opposite of the stored one, not of what the switch displays.
    const bool on = !ColourBlindStored();
    if (UICanvas* canvas = Canvas(); canvas && canvas->m_Store) canvas->m_Store->SetInt(KEY_COLOUR_BLIND, on ? 1 : 0);
    m_ColourBlind->m_SwitchOn = on;
    // Called last, so a callback that looks at the switch finds the new state.
    if (m_OnColourBlind) m_OnColourBlind(on);
}

}  // namespace hexpop
