// The chest popup on the canvas (PopupName PopupOpenChest): the chest of
// its tier falling in and opening, then the two reward cards (coins and the
// booster drawn, "x" + count) and the buttons the chest's model shows:
// collect and collect double (with an ad loaded), or collect alone. It
// opens and closes with the model (PanelOpenChest) and cannot be closed
// otherwise; shown by name while the model is closed, it opens the chest
// the model was last set up with.
//
// Operations: OnOpen (collect, also collect alone) and OnOpenDouble.
#pragma once

#include <array>

#include "ui/UIPopup.h"

namespace hexpop {

class PanelOpenChest;

class PopupOpenChestShell : public UIPopup {
public:
    static constexpr float FALL_SECONDS = 0.6f;

    PopupOpenChestShell(Scene& scene, PanelOpenChest& model);

    void OnShow() override;
    // After the frame's sequences, so that what is drawn and hit-tested
    // is the model as it stands.
    void LateUpdate(float deltaTime) override;
    bool Wanted() const;

private:
    struct Card {
        UIControl* panel = nullptr;
        UIControl* image = nullptr;
        UIControl* count = nullptr;
    };

    void Refresh(float deltaTime);

    PanelOpenChest& m_Model;
    UIControl* m_Title = nullptr;
    UIControl* m_Chest = nullptr;
    UIControl* m_Open = nullptr;
    UIControl* m_Double = nullptr;
    UIControl* m_ClaimAlone = nullptr;
    std::array<Card, 2> m_Cards{};
    float m_Fall = 0;  // how far the chest's fall has run, 0 to 1
};

}  // namespace hexpop
