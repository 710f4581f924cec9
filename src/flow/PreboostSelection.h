// The pre-game boosters chosen on the level-info popup: the three buttons
// (m_Prebooster1..3 for PREBOOST1, PREBOOST2, PREBOOST3), their taps, the
// introduction of a pre-game booster at its level (the Play control stays
// hidden behind a tutorial hand until that booster is equipped), and what
// the Play control takes: the equipped boosters, each paid from the stock
// unless the level is its introduction level.
//
// Equipping takes nothing yet. A tap with an empty stock above the
// introduction level asks for the buy popup through onBuyRequest.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/Enums.h"
#include "flow/UIButtonPrebooster.h"

namespace hexpop {

class GameManager;

class PreboostSelection {
public:
    enum class Tap { Nothing, Toggled, BuyPopup };

    explicit PreboostSelection(GameManager& manager);

    // The popup is shown for `level`: every button starts unequipped.
    void Setup(int32_t level);
    Tap OnClick(BOOSTER_TYPE type);
    bool IsEquipped(BOOSTER_TYPE type) const;
    BoosterMarks Marks(BOOSTER_TYPE type) const;
    // The button whose introduction level is being offered (the first of
    // the three), or NONE; the Play control is hidden while it is not
    // equipped.
    BOOSTER_TYPE IntroducedBooster() const;
    bool PlayHidden() const;
    // The Play control: the equipped boosters in button order, each taken
    // from the stock unless free at this level. A booster the stock can no
    // longer pay for is left out.
    std::vector<BOOSTER_TYPE> TakeEquipped();

    std::array<UIButtonPrebooster, 3> m_Prebooster;
    std::function<void(BOOSTER_TYPE)> onBuyRequest;

private:
    UIButtonPrebooster* Find(BOOSTER_TYPE type);
    const UIButtonPrebooster* Find(BOOSTER_TYPE type) const;
    int32_t Stock(BOOSTER_TYPE type) const;

    GameManager& m_Manager;
    int32_t m_Level = 1;
};

}  // namespace hexpop
