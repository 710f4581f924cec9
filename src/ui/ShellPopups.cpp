/*
 * Creates the shell's popups as children of the canvas. AddShellPopups adds the menu bar and the
 * settings popup, which build themselves, then three small dialogs put together here. Each of
 * those starts from AddDialog, which makes the panel with its title and message, and two of them
 * then add buttons to the panel it returns.
 */
#include "ui/ShellPopups.h"

#include "ui/PopupMainMenu.h"
#include "ui/PopupSetting.h"
#include "ui/UIButton.h"
#include "ui/UICanvas.h"

namespace hexpop {
namespace {

UIButton& AddWideButton(UIControl& panel, ButtonName name, std::string text, UIStyle style, float y) {
    UIButton& button = AddChild<UIButton>(panel, name);
    // The anchor is the middle of the panel's bottom edge, so y is negative to move up: -80 puts
    // the centre 80 above that edge.
    button.m_Rect = {{0.5f, 1}, {0, y}, {300, 92}};
    button.m_Style = style;
    button.m_Text = std::move(text);
    return button;
}

UIButton& AddCloseButton(UIControl& panel) {
    UIButton& close = AddChild<UIButton>(panel, ButtonName::ButtonClose);
    close.m_Rect = {{1, 0}, {-28, 28}, {76, 76}};
    close.m_Style = UIStyle::Red;
    close.m_Image.picture = "ui_icon_close";
    return close;
}

void AddFillLife(UICanvas& canvas) {
    UIPopup& popup = AddChild<UIPopup>(canvas, PopupName::PopupFillLife);
    UIControl& panel = AddDialog(popup, {560, 540}, "More lives", "Watch a video to refill your lives");
    AddControl(panel, UIVisual::Icon, {{0.5f, 0.5f}, {0, -20}, {150, 150}}).m_Image.picture = "ui_icon_heart";
    AddWideButton(panel, ButtonName::ButtonRewadLife, "Refill", UIStyle::Green, -80).m_Image.picture = "ui_icon_video";
    AddCloseButton(panel);
}

void AddMessage(UICanvas& canvas) {
    UIPopup& popup = AddChild<UIPopup>(canvas, PopupName::PopupMessage);
    UIControl& panel = AddDialog(popup, {540, 380}, "Sorry", "No video is available right now");
    // The OK button carries the ButtonClose name, so it acts as the close button and no cross is
    // added.
    AddWideButton(panel, ButtonName::ButtonClose, "OK", UIStyle::Green, -70);
}

void AddWaiting(UICanvas& canvas) {
    UIPopup& popup = AddChild<UIPopup>(canvas, PopupName::PopupWaiting, UIPopup::Options{.animated = false});
    // The empty title leaves the ribbon out, and no button is added, so the player gets no control
    // here to close it.
    AddDialog(popup, {420, 220}, "", "Please wait...");
}

}  // namespace

UIControl& AddDialog(UIPopup& popup, Vec2 size, std::string title, std::string message) {
    UIControl& panel = AddControl(popup, UIVisual::Panel, {{0.5f, 0.5f}, {0, 0}, size});
    if (!title.empty()) AddControl(panel, UIVisual::Ribbon, {{0.5f, 0}, {0, 0}, {380, 96}}, std::move(title));
    // The label is 80 narrower than the panel and centred, which leaves 40 on either side: a 560
    // panel gets a 480 label.
    UIControl& text = AddControl(panel, UIVisual::Label, {{0.5f, 0}, {0, 150}, {size.x - 80, 60}}, std::move(message));
    text.m_TextSize = 32;
    text.m_Style = UIStyle::Dark;
    return panel;
}

void AddShellPopups(UICanvas& canvas) {
    AddChild<PopupMainMenu>(canvas);
    AddChild<PopupSetting>(canvas);
    AddFillLife(canvas);
    AddMessage(canvas);
    AddWaiting(canvas);
}

}  // namespace hexpop
