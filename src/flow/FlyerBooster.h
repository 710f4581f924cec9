// A pooled booster icon that flies to the level map's Play button.
//
// Fly(target, boosterType) takes the path of the coin flight (p, p,
// p + (0, 0.5), target, target in 1 s, ease-in-quad), scaling 1 → 1.5 in
// 0.3 s, then back towards 1 over 1 s. One frame after arrival it plays
// Collect and returns to its pool. It credits nothing: callers add the
// booster to the stock themselves. The flight is a timed sequence of the
// icon, so it dies with it.
#pragma once

#include <cstdint>

#include "core/Sequence.h"
#include "platform/Node.h"

namespace hexpop {

class FlyerBooster : public Node {
public:
    static constexpr float FLIGHT_TIME = 1.0f;
    static constexpr float GROW_TIME = 0.3f;
    static constexpr float GROW_SCALE = 1.5f;
    static constexpr float SHRINK_TIME = 1.0f;
    static constexpr float END_SCALE = 1.0f;

    explicit FlyerBooster(Scene& scene, std::string name = "FlyerBooster") : Node(scene, std::move(name)) {}

    void Fly(Vec3 target, int32_t boosterType);

    // The booster whose icon is drawn (its BOOSTER_TYPE value).
    int32_t Picture() const { return m_Picture; }

private:
    Sequence coFly(Vec3 target);

    int32_t m_Picture = 0;
};

}  // namespace hexpop
