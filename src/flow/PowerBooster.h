// An in-game booster button fed by combos: it charges with progress and is
// powered (ready to use) when full.
#pragma once

#include <cstdint>
#include <string>

#include "board/BoosterCharge.h"
#include "platform/Sprite.h"

namespace hexpop {

class PowerBooster : public BoosterCharge {
public:
    // Adds a fraction of a full charge and counts one more charging shot.
    // Reaching 1 powers the button (the label says "BOMB POWER!!!" the
    // first time, which also counts one charge for the legend quest);
    // short of that, from the second shot on the label says
    // "ComboX" followed by the count.
    void AddProgress(float fraction) override;
    // Loses the charge gathered so far (not a full, powered charge).
    void DestroyProgress() override;
    // No charge, no charging shots counted.
    void ResetProgress();
    void SetPowered(bool powered) override { m_IsPowered = powered; }

    float m_Progress = 0;
    bool m_IsPowered = false;
    // Consecutive charging shots.
    int32_t comboCount = 0;
    // The combo label last shown (empty before any) and its colour.
    std::string m_ComboText;
    Rgba m_ComboColor;
};

}  // namespace hexpop
