// What each chest holds: a fixed number of coins and one booster drawn
// uniformly from its pool, given in a fixed count; which model shows it and
// whether the double is offered. The TIME chest is never given and has no
// contents.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/Enums.h"

namespace hexpop {

struct ChestContents {
    int32_t coins = 0;
    std::span<const BOOSTER_TYPE> pool;  // in stored order
    int32_t boosters = 0;                // of the drawn kind
    bool questModel = false;             // the quest-chest model, else the level-chest one
    std::string_view skin;               // quest-chest skin; empty keeps the model's
    bool doubleOffered = false;
};

// The contents of `chest`, or null for TIME and values outside the enum.
const ChestContents* ContentsOf(CHEST_ID chest);

}  // namespace hexpop
