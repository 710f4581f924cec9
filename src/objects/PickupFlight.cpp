/*
 * Flies a pickup along an arc to a fixed point or a moving node. SetupFlight comes before
 * StartMove, which takes the current position as the start; Update then steps the flight until
 * OnArrive and Despawn.
 */
#include "objects/PickupFlight.h"

#include <cmath>

#include "core/Random.h"
#include "objects/BubbleLook.h"
#include "platform/Scene.h"
#include "platform/SimplePool.h"
#include "platform/Slerp.h"

namespace hexpop {
namespace {

constexpr float kResetSpeed = 1;
constexpr float kResetAcceleration = 5;

// Uniform in [lo, hi): the inclusive draw with its upper end folded back
// just inside.
float RangeHalfOpen(float lo, float hi) {
    const float v = Random::Current().Range(lo, hi);
    return v < hi ? v : std::nextafter(hi, lo);
}

}  // namespace

void ReturnToPool(Node& node) {
    if (node.GetPoolMember()) SimplePool::Despawn(&node);
    else node.SetActive(false);
}

PickupFlight::PickupFlight(Scene& scene, EFFECT_ID id) : Effect(scene, id, kUntilReturned) {}

void PickupFlight::SetupFlight(OBJECT_COLOR color, Vec3 spawnPos, float speed, float acceleration) {
    SetPosition(spawnPos);
    m_TrailColor = BubbleTint(color);
    m_SpritePicture = BubblePicture(color);
    m_Speed = speed;
    m_Accleration = acceleration;
    m_CenterArc = RangeHalfOpen(-0.5f, 1.0f);
    m_ArcRatio = RangeHalfOpen(10.0f, 15.0f);
}

void PickupFlight::StartMove(Node* target, float time) {
    m_Target = target;
    if (!target) m_TargetPos = Position();
    Move(time);
}

void PickupFlight::StartMove(Vec3 targetPos, float time) {
    // Update prefers m_Target whenever it is set, so a node left from an earlier flight would
    // override the fixed point.
    m_Target = nullptr;
    m_TargetPos = targetPos;
    Move(time);
}

void PickupFlight::Move(float time) {
    m_MoveTime = time > 0 ? time : 0;  // also turns NaN into 0
    start = Position();
    end = m_Target ? m_Target->Position() : m_TargetPos;
    m_CurrentMoveTime = 0;
    IsMoving = true;
    m_ArcDirection = Random::Current().Range(0, 2) == 0 ? -1 : 1;
    SetLocalScale(1.0f);
}

// Leaves m_Target and m_MoveTime alone, as the next StartMove writes both.
void PickupFlight::Reset() {
    IsMoving = false;
    m_CurrentMoveTime = 0;
    m_Speed = kResetSpeed;
    m_Accleration = kResetAcceleration;
}

void PickupFlight::Despawn() {
    Reset();
    ReturnToPool(*this);
}

void PickupFlight::OnDisable() { Reset(); }

void PickupFlight::Update(float deltaTime) {
    if (!IsMoving) return;
    GetScene().KeepAwake(deltaTime);
    const float depth = Position().z;
    const Vec3 destination = m_Target ? m_Target->Position() : m_TargetPos;
    end = Vec3{destination.xy(), depth};
    // Speed grows before it is used: from speed 1 with acceleration 5, a 0.1 s frame gives speed
    // 1.5 and progress 0.15. The time passed to StartMove is therefore not a duration in seconds.
    m_Speed += m_Accleration * deltaTime;
    m_CurrentMoveTime += m_Speed * deltaTime;
    // The arc lies in the screen plane; the depth only orders drawing.
    const Vec3 from{start.xy()}, to{end.xy()};
    // From (0, 0) to (4, 0) with m_CenterArc 0.5, m_ArcRatio 10 and direction 1, the centre is (2,
    // -10), so the path bulges upward; direction -1 mirrors it.
    const Vec3 centre = (from + to) * m_CenterArc - Vec3{0, m_ArcRatio * static_cast<float>(m_ArcDirection), 0};
    const float t = m_MoveTime > 0 ? m_CurrentMoveTime / m_MoveTime : 1.0f;
    SetPosition(Vec3{(centre + Slerp(from - centre, to - centre, t)).xy(), depth});
    // A NaN progress fails every comparison, so without the finite check such a pickup would never
    // arrive.
    if (m_CurrentMoveTime >= m_MoveTime || !std::isfinite(m_CurrentMoveTime)) {
        // Runs before Despawn, while the flight's values are still unreset and the node is not yet
        // parked.
        OnArrive();
        Despawn();
    }
}

}  // namespace hexpop
