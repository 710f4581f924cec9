// Base of the move bubbles (BUBBLE_ADD_MOVE, BUBBLE_ADD_5_MOVE,
// BUBBLE_CONSUME_MOVE): a coloured bubble that matches like a plain one and
// carries an icon of the moves it changes. Popped high enough on the field
// it changes the moves at once, and its icon flies to the moves counter,
// which shows the change when it arrives. Each kind gives its change.
#pragma once

#include <cstdint>
#include <string>

#include "objects/IconBubble.h"

namespace hexpop {

class MoveBubble : public IconBubble {
public:
    // Popped above the shooter: the moves change at once, without display.
    void EffectBeforeExplode() override;
    void EffectExplode() override;

    // What a kind changes: the moves (negative: taken), the icon's picture,
    // and the flying icon's picture and end type.
    struct Change {
        int32_t moves;
        const char* icon;
        int32_t iconType;
        int32_t endType;
    };

protected:
    MoveBubble(Scene& scene, std::string name, const Change& change);

private:
    Change m_Change;
    // The moves were changed by this pop, so its icon is owed to the
    // counter. A pop that skipped EffectBeforeExplode (a ruby flying to the
    // panel) changed nothing and sends no icon.
    bool m_MovesGiven = false;
};

}  // namespace hexpop
