// Kind-specific abilities the board asks of some objects. A kind that has
// hit points, a per-shot countdown or a bat's flight implements the
// matching interface beside BoardObject; the board finds it with
// dynamic_cast and treats an object without it as having none.
#pragma once

#include <cstdint>

namespace hexpop {

struct Tile;

// BUBBLE_HEXA, BUBBLE_TRIANGLE, BALLOON_2HP, BAT.
class HasHitPoints {
public:
    virtual ~HasHitPoints() = default;
    virtual void TakeDamage() = 0;
    virtual int32_t HitPoints() const = 0;
};

// THUNDER_CLOUD, TORPEDO: advance once per shot.
class HasCountdown {
public:
    virtual ~HasCountdown() = default;
    virtual void CountDown(Tile& tile, float maxDelay) = 0;
};

// BAT: leaves the board when its hit points are gone.
class FliesAway {
public:
    virtual ~FliesAway() = default;
    virtual void FlyAway() = 0;
};

}  // namespace hexpop
