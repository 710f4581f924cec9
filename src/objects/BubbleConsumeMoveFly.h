// The move icon ("+3", "+5", "−3") that flies from a popped move bubble or
// a firing torpedo to the moves counter of the targets panel. The moves
// themselves have already changed when it leaves; the counter shows the
// change when it arrives. Pooled as "BUBBLE_CONSUME_MOVE_FLY".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objects/PickupFlight.h"

namespace hexpop {

class BubbleConsumeMoveFly : public PickupFlight {
public:
    explicit BubbleConsumeMoveFly(Scene& scene);

    // Places the icon at `spawnPos` with the look of `color` and the icon
    // picture m_IconSprites[iconType] (none outside the list). The end type
    // is cleared: the sender sets it after this.
    void Setup(OBJECT_COLOR color, Vec3 spawnPos, int32_t iconType, float speed, float acceleration);

    // The change the counter shows on arrival: −3 for end type 0, +3 for 1,
    // +5 for 2, nothing otherwise.
    static int32_t MovesShown(int32_t endType);

    // Sends an icon from `from` to the moves counter (2 s of progress,
    // speed 1, acceleration 5). Without an icon to send, the counter shows
    // the change at once so it still catches up with the moves.
    static BubbleConsumeMoveFly* Launch(Vec3 from, OBJECT_COLOR color, int32_t iconType, int32_t endType);

    // A move bubble popping at `at` changes the moves only when it is high
    // enough: above the shooter + 1.2 (one that fell to the bottom grants
    // nothing). Always true without a shooter.
    static bool IsHighEnough(Vec3 at);
    // When high enough, changes the moves by `moves` without display;
    // true when it did.
    static bool GiveMoves(Vec3 at, int32_t moves);

    int32_t m_EndType = -1;
    std::string m_IconPicture;
    // Icon pictures by icon type: 0 take 3 moves, 1 add 3, 2 add 5.
    std::vector<std::string> m_IconSprites{"icon_take3", "icon_add3", "icon_add5"};

protected:
    // EXPLOSIVE at the counter and the counter's shown change.
    void OnArrive() override;
};

}  // namespace hexpop
