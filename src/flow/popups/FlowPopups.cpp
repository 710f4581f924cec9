#include "flow/popups/FlowPopups.h"

#include <string>

#include "ui/ShellPopups.h"
#include "ui/UIButton.h"
#include "ui/UICanvas.h"

namespace hexpop {
namespace {

UIButton& AddButton(UIControl& parent, ButtonName name, UIRect rect, UIStyle style, std::string text,
                    std::string icon = {}) {
    UIButton& button = AddChild<UIButton>(parent, name);
    button.m_Rect = rect;
    button.m_Style = style;
    button.m_Text = std::move(text);
    button.m_Image.picture = std::move(icon);
    return button;
}

UIRect Row(float y) { return {{0.5f, 1}, {0, y}, {320, 92}}; }

void AddIngame(UICanvas& canvas) {
    UIPopup& popup =
        AddChild<UIPopup>(canvas, PopupName::PopupIngame, UIPopup::Options{.animated = false, .modal = false});
    UIControl& corner = AddControl(popup, UIVisual::None, {{0, 1}, {64, -64}, {96, 96}});
    AddButton(corner, ButtonName::ButtonPause, {{0.5f, 0.5f}, {0, 0}, {84, 84}}, UIStyle::Blue, "", "ui_icon_pause");
}

void AddPause(UICanvas& canvas) {
    UIPopup& popup = AddChild<UIPopup>(canvas, PopupName::PopupPause);
    UIControl& panel = AddDialog(popup, {560, 620}, "Paused", "");
    UIButton& resume = AddButton(panel, ButtonName::ButtonResume, Row(-330), UIStyle::Green, "Resume", "ui_icon_play");
    resume.m_OnClick = [&canvas](std::string_view) { canvas.HidePopup(PopupName::PopupPause); };
    AddButton(panel, ButtonName::ButtonHomeRetry, Row(-215), UIStyle::Orange, "Restart", "ui_icon_retry");
    AddButton(panel, ButtonName::ButtonHome, Row(-100), UIStyle::Red, "Home", "ui_icon_home");
}

void AddLoseLife(UICanvas& canvas) {
    UIPopup& popup = AddChild<UIPopup>(canvas, PopupName::PopupLoseLife);
    UIControl& panel = AddDialog(popup, {560, 460}, "Leave level?", "You will lose a life");
    AddControl(panel, UIVisual::Icon, {{0.5f, 0.5f}, {0, 0}, {110, 110}}).m_Image.picture = "ui_icon_heart_broken";
    AddButton(panel, ButtonName::ButtonHomeConfirm, Row(-80), UIStyle::Red, "Leave");
    AddButton(panel, ButtonName::ButtonClose, {{1, 0}, {-28, 28}, {76, 76}}, UIStyle::Red, "", "ui_icon_close");
}

void AddPreplay(UICanvas& canvas) {
    UIPopup& popup = AddChild<UIPopup>(canvas, PopupName::PopupPreplay, UIPopup::Options{.modal = false});
    AddControl(popup, UIVisual::Ribbon, {{0.5f, 0.5f}, {0, 0}, {520, 110}}, "Get ready!");
}

void AddResult(UICanvas& canvas) {
    UIPopup& popup = AddChild<UIPopup>(canvas, PopupName::PopupResult);
    UIControl& panel = AddDialog(popup, {580, 560}, "Result", "");
    for (int i = 0; i < 3; ++i)
        AddControl(panel, UIVisual::StarSlot,
                   {{0.5f, 0.5f}, {-130.0f + 130 * i, i == 1 ? -50.0f : -30.0f}, {110, 110}});
    AddButton(panel, ButtonName::ButtonRetry, Row(-80), UIStyle::Green, "Retry", "ui_icon_retry");
}

}  // namespace

void AddFlowPopups(UICanvas& canvas) {
    AddIngame(canvas);
    AddPreplay(canvas);
    AddResult(canvas);
    AddPause(canvas);
    AddLoseLife(canvas);
}

}  // namespace hexpop
