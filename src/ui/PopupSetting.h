// The settings popup: the sound and music switches (ButtonSound,
// ButtonMusic), the colour-blind switch (operation "ColourBlind", stored
// under KEY_COLOUR_BLIND, 1 = on), the rate and privacy-policy buttons and
// the close button. Each switch shows its stored state whenever the popup
// is shown. m_OnColourBlind tells the program that the switch changed (the
// desktop game then paints the pictures again).
#pragma once

#include <functional>

#include "ui/UIPopup.h"

namespace hexpop {

class UIButton;

class PopupSetting : public UIPopup {
public:
    static constexpr const char* KEY_COLOUR_BLIND = "key_colour_blind";

    explicit PopupSetting(Scene& scene);

    void OnShow() override;

    UIButton* m_ButtonSound = nullptr;
    UIButton* m_ButtonMusic = nullptr;
    UIControl* m_ColourBlind = nullptr;
    std::function<void(bool on)> m_OnColourBlind;

private:
    void Build();
    void ToggleColourBlind();
    bool ColourBlindStored() const;
};

}  // namespace hexpop
