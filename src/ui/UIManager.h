// The process-wide entry to the popups: ShowPopup and HidePopup go to the
// current canvas (nothing happens without one), ExitGame asks the device to
// quit. GameServices installs one instance per session; Show and Hide are
// shorthands that do nothing when none is installed. Main thread only.
#pragma once

#include "ui/UINames.h"

namespace hexpop {

class UICanvas;

class UIManager {
public:
    void ShowPopup(PopupName popupName);
    void HidePopup(PopupName popupName);
    void ExitGame();

    UICanvas* m_CurrentCanvas = nullptr;

    static UIManager* Instance() { return s_Instance; }
    static void SetInstance(UIManager* manager) { s_Instance = manager; }
    static void Show(PopupName popupName);
    static void Hide(PopupName popupName);

private:
    static inline UIManager* s_Instance = nullptr;
};

}  // namespace hexpop
