/*
 * Shows a bubble picture that travels in a straight line to a board cell and then goes back to its
 * pool. Setup sets the picture and starts coFly, which moves the node once a frame.
 */
#include "objects/MagnetCollect.h"

#include <algorithm>

#include "objects/BubbleLook.h"
#include "platform/Scene.h"

namespace hexpop {

MagnetCollect::MagnetCollect(Scene& scene) : Effect(scene, EFFECT_ID::MAGNET_COLLECT, kUntilReturned) {}

void MagnetCollect::Setup(OBJECT_COLOR color, const Tile& target, float delay) {
    m_Color = color;
    m_Sprite.picture = BubblePicture(color);
    // Ends an earlier flight first; otherwise two coFly sequences would move the same node.
    StopAllSequences();
    StartSequence(coFly(CellTarget::Of(target), delay));
}

// Straight and steady, towards where the cell is now in each frame.
Sequence MagnetCollect::coFly(CellTarget target, float delay) {
    if (delay > 0) co_await WaitForSeconds(delay);
    const Vec3 from = Position();
    for (float elapsed = 0; elapsed < kFlightTime;) {
        co_await WaitForFrame{};
        elapsed += GetScene().Time().deltaTime;
        // Capped at 1 so that a long frame cannot overshoot: 0.6 s elapsed of 0.5 s would give
        // 1.2.
        const float t = std::min(elapsed / kFlightTime, 1.0f);
        const Vec3 to{target.Position(), from.z};
        SetPosition(from + (to - from) * t);
    }
    SetPosition(Vec3{target.Position(), from.z});
    ReturnToPool(*this);
}

}  // namespace hexpop
