/*
 * Builds the popups of the play scene and hands back pointers to the parts that are needed later.
 * Simple dialogs are put together here from small helpers, while the larger ones have classes of
 * their own. Buttons come in two kinds: named ones carry a ButtonName and get no action here, and
 * flow buttons carry an operation name with a callback. The rating callbacks hold the scene by
 * reference, so it must outlive their controls.
 */
#include "flow/popups/FlowPopups.h"

#include <charconv>
#include <utility>

#include "flow/PlayScene.h"
#include "flow/popups/PopupBuyBoost.h"
#include "flow/popups/PopupIngame.h"
#include "flow/popups/PopupLevelInfo.h"
#include "flow/popups/PopupLoseLife.h"
#include "flow/popups/PopupResult.h"
#include "ui/ShellPopups.h"
#include "ui/UIButton.h"

namespace hexpop {
namespace {

constexpr float kButtonHeight = 92;

// The offset is taken from the middle of the parent's bottom edge, so a negative y moves the
// button up. The pause rows at -300, -190 and -80 are 110 apart, leaving 18 between buttons 92
// high.
UIButton& AddNamedButton(UIControl& parent, ButtonName name, std::string text, UIStyle style, Vec2 offset,
                         float width) {
    UIButton& button = AddChild<UIButton>(parent, name);
    button.m_Rect = {{0.5f, 1}, offset, {width, kButtonHeight}};
    button.m_Style = style;
    button.m_Text = std::move(text);
    return button;
}

// Returns the ribbon rather than the popup, so its text can be changed later.
UIControl* AddPreplay(PlayScene& scene) {
    UIPopup& popup = AddChild<UIPopup>(scene, PopupName::PopupPreplay);
    return &AddControl(popup, UIVisual::Ribbon, {{0.5f, 0.45f}, {0, 0}, {560, 120}}, "Get ready!");
}

// A dialog that says one thing and closes with its one button; returns its
// panel.
UIControl& AddNote(PlayScene& scene, PopupName name, Vec2 size, std::string title, std::string message,
                   std::string button) {
    UIPopup& popup = AddChild<UIPopup>(scene, name);
    UIControl& panel = AddDialog(popup, size, std::move(title), std::move(message));
    AddNamedButton(panel, ButtonName::ButtonClose, std::move(button), UIStyle::Green, {0, -80}, 300);
    return panel;
}

void AddPause(PlayScene& scene) {
    UIPopup& popup = AddChild<UIPopup>(scene, PopupName::PopupPause);
    UIControl& panel = AddDialog(popup, {520, 500}, "Paused", "");
    AddNamedButton(panel, ButtonName::ButtonClose, "Resume", UIStyle::Green, {0, -300}, 340);
    AddNamedButton(panel, ButtonName::ButtonHomeRetry, "Restart", UIStyle::Blue, {0, -190}, 340);
    AddNamedButton(panel, ButtonName::ButtonHome, "Home", UIStyle::Orange, {0, -80}, 340);
}

void AddRateUs(PlayScene& scene) {
    UIPopup& popup = AddChild<UIPopup>(scene, PopupName::PopupRateUs);
    UIControl& panel = AddDialog(popup, {580, 560}, "Enjoying hexpop?", "Tell us how you like it");
    // The offsets run -192, -96, 0, 96, 192, which centres the row and leaves 12 between stars 84
    // wide. The stars are only shown: they get no click action here.
    for (int i = 0; i < 5; ++i)
        AddControl(panel, UIVisual::StarSlot, {{0.5f, 0}, {(i - 2) * 96.0f, 260}, {84, 84}}).m_SwitchOn = true;
    // Each way out passes OnRate its own number: 5 here, 4 for "Not now" and 0 for the closing
    // cross.
    AddFlowButton(panel, "OnRateFive", "5 stars!", -135, -80, 240, [&scene] { scene.OnRate(5); }).m_Style =
        UIStyle::Green;
    AddFlowButton(panel, "OnRateLess", "Not now", 135, -80, 240, [&scene] { scene.OnRate(4); }).m_Style = UIStyle::Blue;
    UIControl& close = AddControl(panel, UIVisual::Button, {{1, 0}, {-30, 30}, {80, 80}});
    close.m_Style = UIStyle::Red;
    close.m_Image.picture = "ui_icon_close";
    close.SetClickable("OnClose");
    close.m_OnClick = [&scene](std::string_view) { scene.OnRate(0); };
}

}  // namespace

// The style starts as green, and the returned control lets the caller change it. The action must
// not be empty, since calling an empty std::function throws. The click's argument is dropped.
UIControl& AddFlowButton(UIControl& parent, std::string operation, std::string text, float x, float y, float width,
                         std::function<void()> action) {
    UIControl& button =
        AddControl(parent, UIVisual::Button, {{0.5f, 1}, {x, y}, {width, kButtonHeight}}, std::move(text));
    button.m_Style = UIStyle::Green;
    button.SetClickable(std::move(operation));
    button.m_OnClick = [action = std::move(action)](std::string_view) { action(); };
    return button;
}

// Keeps "no number given" apart from "not a number": empty text yields the fallback, "12" yields
// 12, and "12a", "+5" or a value beyond int32_t yields nullopt.
std::optional<int32_t> ClickNumber(std::string_view argument, int32_t fallback) {
    if (argument.empty()) return fallback;
    int32_t number = 0;
    auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), number);
    if (error != std::errc() || end != argument.data() + argument.size()) return std::nullopt;
    return number;
}

FlowPopups AddFlowPopups(PlayScene& scene) {
    FlowPopups popups;
    popups.ingame = &AddChild<PopupIngame>(scene, scene);
    popups.levelInfo = &AddChild<PopupLevelInfo>(scene, scene);
    popups.preplayText = AddPreplay(scene);
    // The message stays empty because the icon and label added below take its place; both are
    // returned so their content can be set later.
    UIControl& tutorial = AddNote(scene, PopupName::PopupTutorial, {600, 500}, "How to play", "", "Got it");
    popups.tutorialIcon = &AddControl(tutorial, UIVisual::Icon, {{0.5f, 0}, {0, 165}, {120, 120}});
    popups.tutorialText = &AddControl(tutorial, UIVisual::Label, {{0.5f, 0}, {0, 275}, {540, 60}});
    popups.tutorialText->m_TextSize = 32;
    popups.tutorialText->m_Style = UIStyle::Dark;
    popups.result = &AddChild<PopupResult>(scene, scene);
    AddPause(scene);
    popups.loseLife = &AddChild<PopupLoseLife>(scene, scene);
    AddNote(scene, PopupName::PopupComingSoon, {560, 460}, "Coming soon", "New levels are on their way!", "OK");
    AddRateUs(scene);
    // The level info popup is dereferenced here, so it must have been added before this one.
    popups.buyBoost = &AddChild<PopupBuyBoost>(scene, scene, *popups.levelInfo);
    return popups;
}

}  // namespace hexpop
