// The popups of the level flow on the play scene's canvas, each built from
// the shell's pieces (UIPopup, UIButton, AddDialog). Today they are the
// plain forms the level needs: the in-game bar (PopupIngame, a bar with the
// pause button), the mode banner before play (PopupPreplay), the result
// (PopupResult), the pause dialog (PopupPause) and the leave-level
// confirmation (PopupLoseLife). A popup that grows contents of its own gets
// a class and a file here (PopupResult.h, PopupLevelInfo.h, …) deriving from
// UIPopup; AddFlowPopups adds it in drawing order.
#pragma once

namespace hexpop {

class UICanvas;

void AddFlowPopups(UICanvas& canvas);

}  // namespace hexpop
