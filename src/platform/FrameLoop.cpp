/*
 * Advances the game clock, then runs the stages of one frame on the scene. The clock goes first
 * because the later stages take their time steps from it.
 */
#include "platform/FrameLoop.h"

#include <algorithm>

namespace hexpop {

void FrameLoop::RunFrame(float realDeltaSeconds) {
    GameTime& t = m_Scene.Time();
    // A negative delta counts as 0, so the clock cannot run backwards.
    const float real = std::clamp(realDeltaSeconds, 0.0f, t.maximumDeltaTime);
    t.unscaledDeltaTime = real;
    t.unscaledTime += real;
    t.deltaTime = real * t.timeScale;
    t.time += t.deltaTime;
    ++t.frameCount;

    Scheduler& scheduler = m_Scene.GetScheduler();
    scheduler.BeginFrame();
    scheduler.SetTime(t.time);

    if (dispatcher) dispatcher->Drain();
    m_Scene.UpdateNodes(t.deltaTime);
    m_Scene.Tweens().Advance(t.deltaTime);
    scheduler.ResumeDue();

    // The remainder carries over: 0.05 s of game time with 0.02 s steps runs two steps and leaves
    // 0.01 s.
    m_FixedAccumulator += t.deltaTime;
    // A tiny tolerance keeps 0.02 s steps from slipping a frame to rounding.
    while (m_FixedAccumulator + 1e-9 >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
        m_FixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        m_Scene.Physics().Step(t.fixedDeltaTime);
        m_Scene.FixedUpdateNodes(t.fixedDeltaTime);
    }

    m_Scene.LateUpdateNodes(t.deltaTime);
    if (onDraw) onDraw();
    scheduler.ResumeEndOfFrame();
    m_Scene.EndFrame();
}

}  // namespace hexpop
