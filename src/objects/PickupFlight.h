// The flight shared by the pickups that carry a move change or an ability
// to a point on screen (the move icon and the energy dots), and helpers of
// the other pooled flights of the board's objects.
//
// A pickup is a pooled effect that returns itself when it arrives. After
// its Setup, StartMove names a destination (a node that may move, or a
// fixed point) and a progress to cover; each frame the progress grows at a
// speed that itself grows by m_Accleration per second, and the pickup
// moves along an arc whose centre is drawn at set-up: a spherical
// interpolation about that centre from the start to the destination's
// current position. Arrival runs the kind's OnArrive, then the pickup
// resets and goes back to its pool.
#pragma once

#include <cstdint>
#include <string>

#include "core/Enums.h"
#include "objects/CellTarget.h"
#include "objects/Effect.h"
#include "platform/Sprite.h"

namespace hexpop {

// Parks a pooled node in its pool; one no pool made is only deactivated.
void ReturnToPool(Node& node);

class PickupFlight : public Effect {
public:
    PickupFlight(Scene& scene, EFFECT_ID id);

    // Destination that may move. Without one the pickup arrives where it
    // is once the progress is covered.
    void StartMove(Node* target, float time);
    // Fixed destination; clears m_Target.
    void StartMove(Vec3 targetPos, float time);
    // Starts the flight from the current position: progress `time` to
    // cover (not a positive number: arrives on the next frame), a random
    // side of the arc, scale 1.
    void Move(float time);
    // Not moving, progress 0, speed 1, acceleration 5.
    void Reset();
    // Reset and back to the pool.
    void Despawn();

    // The flight step while moving.
    void Update(float deltaTime) override;

    // Look: the bubble picture of the colour and the trail's tint.
    std::string m_SpritePicture;
    Rgba m_TrailColor;

    float m_Speed = 1;
    float m_Accleration = 5;
    float m_CurrentMoveTime = 0;
    float m_MoveTime = 0;
    Vec3 start;
    Vec3 end;
    bool IsMoving = false;
    int32_t m_ArcDirection = 1;
    Node* m_Target = nullptr;
    Vec3 m_TargetPos;
    float m_CenterArc = 0.5f;
    float m_ArcRatio = 10;

protected:
    // The part of Setup both pickups share: position, look, speed and
    // acceleration, and a fresh arc (m_CenterArc in [−0.5, 1), m_ArcRatio
    // in [10, 15)).
    void SetupFlight(OBJECT_COLOR color, Vec3 spawnPos, float speed, float acceleration);
    // Runs once, at the destination, before the pickup resets and parks.
    virtual void OnArrive() = 0;
    // A pickup parked by anyone stops flying, so it never resumes a stale
    // flight when it is taken out again.
    void OnDisable() override;
};

}  // namespace hexpop
