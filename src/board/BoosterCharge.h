// What the board's matching asks of an in-game booster button it charges:
// a matching shot adds to the charge, a plain shot that matches nothing
// loses a charge short of full, and landing the booster's own shot spends
// its power. The level flow's PowerBooster implements it.
#pragma once

namespace hexpop {

class BoosterCharge {
public:
    virtual ~BoosterCharge() = default;
    virtual void AddProgress(float fraction) = 0;
    virtual void DestroyProgress() = 0;
    virtual void SetPowered(bool powered) = 0;
};

}  // namespace hexpop
