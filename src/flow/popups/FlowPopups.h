// The popups of the level flow, added to the play scene's canvas before its
// Init: level info, result, leave-level confirmation (classes of their
// own, in this folder), the in-game bar with its booster buttons, the
// booster buy popup, and the dialogs without state of their own: pause,
// coming soon, rating prompt, the pre-play mode banner and the mode
// tutorial.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace hexpop {

class PlayScene;
class PopupBuyBoost;
class PopupIngame;
class PopupLevelInfo;
class PopupLoseLife;
class PopupResult;
class UIControl;

struct FlowPopups {
    PopupIngame* ingame = nullptr;
    PopupBuyBoost* buyBoost = nullptr;
    PopupLevelInfo* levelInfo = nullptr;
    PopupResult* result = nullptr;
    PopupLoseLife* loseLife = nullptr;
    // The pre-play banner's text: the mode of the level starting.
    UIControl* preplayText = nullptr;
    // The mode tutorial's page text and picture.
    UIControl* tutorialText = nullptr;
    UIControl* tutorialIcon = nullptr;
};

FlowPopups AddFlowPopups(PlayScene& scene);

// A clickable button of the flow's popups, anchored at the bottom centre of
// `parent` and moved by (x, y) units: `operation` is its registry name,
// `action` what a click does.
UIControl& AddFlowButton(UIControl& parent, std::string operation, std::string text, float x, float y, float width,
                         std::function<void()> action);

// The number a control's click argument names (a slot, a day), or
// `fallback` when there is none; nullopt when it is not a whole number.
std::optional<int32_t> ClickNumber(std::string_view argument, int32_t fallback);

}  // namespace hexpop
