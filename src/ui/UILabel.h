// A text label chosen by m_LabelName. It redraws 0.1 s after it first
// starts, at once each later time it is shown again (so a first redraw
// cut short by a hide is not lost) and, for LabelAllGold, on every
// "UpdateTextCoin" event; only
// LabelAllGold has content of its own: the player's coins (m_Gold) as a
// decimal number. The other names keep whatever text the scene gives them.
#pragma once

#include "core/EventManager.h"
#include "ui/UIControl.h"
#include "ui/UINames.h"

namespace hexpop {

class UILabel : public UIControl {
public:
    static constexpr double START_DELAY = 0.1;

    UILabel(Scene& scene, LabelName labelName);
    ~UILabel() override;

    void Redraw();

    LabelName m_LabelName;

protected:
    void OnEnable() override;

private:
    Sequence coStart();

    EventManager* m_Events = nullptr;
    EventManager::ListenerId m_Listening;
    bool m_Started = false;
};

}  // namespace hexpop
