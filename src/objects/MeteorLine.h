// The meteor that a meteor's area effect sends at each cell of its colour:
// it appears above and to the right of the cell, waits, then drops onto the
// cell and bursts there. Pooled as "METEOR_LINE".
#pragma once

#include "core/Sequence.h"
#include "objects/PickupFlight.h"

namespace hexpop {

class MeteorLine : public Effect {
public:
    explicit MeteorLine(Scene& scene);

    // Placed at the cell + (10, 10); after `delay` (sound Meteor) it moves
    // to the cell's current position, its progress growing by 0.8 physics
    // steps a frame; on the cell it spawns METEOR_EXPLODE and returns to
    // its pool.
    void Fly(const Tile& root, float delay);

private:
    Sequence coFly(CellTarget target, float delay);
};

}  // namespace hexpop
