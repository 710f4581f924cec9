// The popups of the UI shell itself, added to a canvas before its Init:
// the menu bar (PopupMainMenu), the settings (PopupSetting), the lives
// refill offer (PopupFillLife), the advertising flow's message and waiting
// popups (PopupMessage, PopupWaiting). The flow adds its own popups
// (src/flow/popups) the same way.
#pragma once

#include <string>

#include "ui/UINames.h"
#include "ui/UIPopup.h"

namespace hexpop {

class UICanvas;

void AddShellPopups(UICanvas& canvas);

// A modal dialog: a panel of `size` units with a title ribbon and a line of
// text, centred on the safe area. Returns the panel to add controls to.
UIControl& AddDialog(UIPopup& popup, Vec2 size, std::string title, std::string message);

}  // namespace hexpop
