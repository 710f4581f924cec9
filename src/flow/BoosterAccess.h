// When a booster button can be used: each button has the level that
// introduces it (m_LevelToUnlock). Below it the button is locked; at it the
// booster is free and unlimited (nothing is taken from or given to the
// stock); above it the booster uses the stock. BoosterMarks is what a
// button shows for its access, stock and state, the one table every
// booster button draws by.
#pragma once

#include <cstdint>

#include "core/Enums.h"

namespace hexpop {

enum class BoosterAccess { Locked, Free, Stock };

// The introduction level of each booster button of the default scene; 0 for
// a value that is no booster.
int32_t DefaultLevelToUnlock(BOOSTER_TYPE type);

BoosterAccess AccessAt(int32_t levelToUnlock, int32_t playingLevel);

// What a booster button shows. `count` is the stock badge's number, drawn
// only when `countShown`.
struct BoosterMarks {
    bool locked = false;
    bool add = false;
    bool countShown = false;
    int32_t count = 0;
    bool unlimited = false;
    // Pre-game buttons: the tick of an equipped booster.
    bool tick = false;
    // Power buttons: the full-power mark, the dark backing and the fill.
    bool fullPower = false;
    bool backing = false;
    float fill = 0;

    bool operator==(const BoosterMarks&) const = default;
};

// The marks of a plain button with `stock` at `access`.
BoosterMarks StockMarks(BoosterAccess access, int32_t stock);
// A pre-game button: when equipped the tick replaces "+" and the badge (or
// the unlimited mark at its introduction level).
BoosterMarks PreboostMarks(BoosterAccess access, int32_t stock, bool equipped);
// A power button: at its introduction level full, above it "+" and badge
// give way to the full-power mark while powered.
BoosterMarks PowerMarks(BoosterAccess access, int32_t stock, bool powered, float drawnCharge);

}  // namespace hexpop
