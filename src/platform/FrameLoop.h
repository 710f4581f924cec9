// One frame of the game, in a fixed order:
//   input (the backend, before RunFrame) -> actions queued for the main
//   thread (network replies) -> Update of active nodes ->
//   tweens -> timed sequences that are due -> as many fixed steps of
//   fixedDeltaTime as the elapsed game time needs (physics, FixedUpdate) ->
//   LateUpdate -> draw -> end-of-frame sequences -> freeing destroyed nodes.
// The real frame time is clamped to maximumDeltaTime and scaled by the time
// scale; a time scale of 0 pauses everything but the frame count.
#pragma once

#include <functional>

#include "core/MainThreadDispatcher.h"
#include "platform/Scene.h"

namespace hexpop {

class FrameLoop {
public:
    explicit FrameLoop(Scene& scene) : m_Scene(scene) {}

    void RunFrame(float realDeltaSeconds);

    // Called once a frame after LateUpdate (the renderer).
    std::function<void()> onDraw;
    // Drained at the start of every frame when set.
    MainThreadDispatcher* dispatcher = nullptr;

private:
    Scene& m_Scene;
    double m_FixedAccumulator = 0;
};

}  // namespace hexpop
