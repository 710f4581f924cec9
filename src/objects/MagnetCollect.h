// The collector of a popped magnet: a bubble picture that rises from below
// the shooter to the cell where the magnet attached a new bubble, arriving
// as that bubble appears. Pooled as "MAGNET_COLLECT".
#pragma once

#include "core/Enums.h"
#include "core/Sequence.h"
#include "objects/PickupFlight.h"
#include "platform/Sprite.h"

namespace hexpop {

class MagnetCollect : public Effect {
public:
    static constexpr float kFlightTime = 0.5f;

    explicit MagnetCollect(Scene& scene);

    // Takes the look of `color`; after `delay` seconds moves to the cell's
    // current position in 0.5 s and returns to its pool.
    void Setup(OBJECT_COLOR color, const Tile& target, float delay);

    OBJECT_COLOR m_Color = OBJECT_COLOR::NONE;
    Sprite m_Sprite;

private:
    Sequence coFly(CellTarget target, float delay);
};

}  // namespace hexpop
