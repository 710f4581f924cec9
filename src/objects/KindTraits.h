// Kind-specific abilities the board asks of some objects. A kind that has
// hit points, a per-shot countdown or a bat's flight implements the
// matching interface beside BoardObject and says so in its catalogue row
// (KindCatalogue: HitPointsOf, CountdownOf, FlightOf find it); the board
// treats an object without it as having none.
#pragma once

#include <cstdint>

namespace hexpop {

struct Tile;

class HasHitPoints {
public:
    virtual ~HasHitPoints() = default;
    virtual void TakeDamage() = 0;
    virtual int32_t HitPoints() const = 0;
};

// Advances once per shot.
class HasCountdown {
public:
    virtual ~HasCountdown() = default;
    virtual void CountDown(Tile& tile, float maxDelay) = 0;
};

// Leaves the board when its hit points are gone.
class FliesAway {
public:
    virtual ~FliesAway() = default;
    virtual void FlyAway() = 0;
};

}  // namespace hexpop
