// The in-game bar: the pause button, the four in-game booster buttons
// (Fire Bubble, Lightning Bubble, Nuclear, Bomb) and the booster
// introduction panel. Each booster button is a control of the bar, so the
// desktop mouse, the sim and the tests tap it the same way; TapBooster is
// what a tap does (IngameBoosters::OnClick, and the buy popup when the
// stock is empty). Every frame the buttons redraw from the boosters'
// marks: a lock below the introduction level, the unlimited mark at it,
// the stock badge or "+" above it, the charge ring and full-power mark of
// the power buttons, their combo label, and the loaded look of the button
// whose shot is in the shooter.
#pragma once

#include <array>
#include <cstdint>

#include "core/Enums.h"
#include "flow/BoosterAccess.h"
#include "ui/UIPopup.h"

namespace hexpop {

class IngameBoosters;
class PlayScene;

class PopupIngame : public UIPopup {
public:
    static constexpr int32_t BUTTONS = 4;
    // Pictures of the charge ring: "ui_charge_0" (empty) to this.
    static constexpr int32_t CHARGE_STEPS = 24;

    // The controls of one booster button.
    struct BoosterButton {
        BOOSTER_TYPE type = BOOSTER_TYPE::NONE;
        UIControl* button = nullptr;
        UIControl* ring = nullptr;  // charge ring (power buttons)
        UIControl* lock = nullptr;
        UIControl* unlockLevel = nullptr;  // "Lv N" under the lock
        UIControl* add = nullptr;
        UIControl* count = nullptr;
        UIControl* unlimited = nullptr;
        UIControl* fullPower = nullptr;
        UIControl* combo = nullptr;  // the combo label (power buttons)
    };

    PopupIngame(Scene& scene, PlayScene& playScene);

    // A tap on the button of `type` (BOOST1..BOOST4); nothing before the
    // boosters are given.
    void TapBooster(BOOSTER_TYPE type);
    void LateUpdate(float deltaTime) override;
    void OnShow() override;

    // The button of `type`, or null.
    const BoosterButton* Button(BOOSTER_TYPE type) const;
    // The picture of the charge ring for a charge of 0 to 1.
    static int32_t ChargeStep(float charge);

    IngameBoosters* m_Boosters = nullptr;
    UIControl* m_TutorialIngame = nullptr;
    // The introduction's two lines.
    UIControl* m_TutorialIngameText = nullptr;
    UIControl* m_TutorialIngameLine2 = nullptr;
    UIControl* m_TutorialIngameMask = nullptr;

private:
    void Build();
    void AddBoosterButton(int index, BOOSTER_TYPE type);
    void Refresh();
    void RefreshButton(BoosterButton& b);
    void RefreshPower(BoosterButton& b, const BoosterMarks& marks);
    void RefreshIntroduction();
    bool Loaded(BOOSTER_TYPE type) const;

    PlayScene& m_PlayScene;
    std::array<BoosterButton, BUTTONS> m_Buttons{};
};

}  // namespace hexpop
