// The looks of the pooled effects, by EFFECT_ID. Most effects show their
// own picture ("effect_<EFFECT_ID>") where they were spawned for a short
// while, growing, rising and fading as they age (the "great" banner the
// picture it picked); their size, how long they show, how much they grow
// and rise are the kind's row. Effects that fly
// until they arrive show what they carry: pickups the bubble picture they
// carry (and a move icon), the magnet's collector the bubble it brings, a
// fire-fly while its sprite shows; every other flight its own picture.
#pragma once

#include "core/Enums.h"

namespace hexpop {

struct EffectLook {
    float size = 1.5f;       // world units
    float duration = 0.45f;  // seconds
    float grow = 0.6f;       // share of the size added by the end
    float rise = 0;          // world units risen by the end
};

EffectLook EffectLookOf(EFFECT_ID id);

enum class FlightLook { OwnPicture, Pickup, Collector, FireFly };

FlightLook FlightLookOf(EFFECT_ID id);

// Target tokens and reward flyers, drawn by their own views from the
// pictures they carry.
bool DrawnAsToken(EFFECT_ID id);
// Whether the effect shows its own picture: not the tokens and flyers, the
// pickups and the collector, nor the great banner (one of its variants,
// "effect_GREAT_<n>").
bool ShowsOwnPicture(EFFECT_ID id);

}  // namespace hexpop
