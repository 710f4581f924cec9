// A pooled coin that flies to a counter on screen and credits its share of
// coins when it arrives.
//
// Fly(target, amount, type) starts the flight from the coin's position: a
// smooth path p, p, p + (0, 0.5), target, target in 1 s (ease-in-quad),
// scaling 1 → 1.5 in 0.3 s, then towards 0.5 over 1 s. One frame after the
// flight it plays Collect, returns to its pool and adds `amount` to the
// registered game manager's profile (saved, then "UpdateTextCoin"). The
// flight is a timed sequence of the coin itself, so a coin taken out of
// play early (despawned, deactivated) credits nothing.
#pragma once

#include <cstdint>

#include "core/Sequence.h"
#include "platform/Node.h"

namespace hexpop {

class FlyerCoin : public Node {
public:
    static constexpr float FLIGHT_TIME = 1.0f;
    static constexpr float GROW_TIME = 0.3f;
    static constexpr float GROW_SCALE = 1.5f;
    static constexpr float SHRINK_TIME = 1.0f;
    static constexpr float END_SCALE = 0.5f;
    static constexpr float RISE = 0.5f;

    explicit FlyerCoin(Scene& scene, std::string name = "FlyerCoin") : Node(scene, std::move(name)) {}

    void Fly(Vec3 target, int32_t amount, int32_t type);

    // Index of the coin picture to draw.
    int32_t Picture() const { return m_Picture; }
    int32_t Amount() const { return m_Amount; }

private:
    Sequence coFly(Vec3 target);

    int32_t m_Picture = 0;
    int32_t m_Amount = 0;
};

// The flight shared by the reward flyers: from the flyer's world position
// along p, p, p + (0, rise), target, target (depth 0) in flightTime with
// ease-in-quad, scaling to growScale in growTime and then towards endScale
// over shrinkTime; ends one frame after the path is done. Awaited inside
// the flyer's own sequence, so it dies with the flyer.
Sequence coRewardFlight(Node& flyer, Vec3 target, float rise, float flightTime, float growScale, float growTime,
                        float endScale, float shrinkTime);

}  // namespace hexpop
