// The scene node every board object is placed under. It stands on the
// rotation pivot of the field, so turning it turns the placed objects about
// that point; in the rotating-dino mode a shot that comes to rest spins it.
//
// A spin starts with Push(force) and brakes at m_RotateAcceleration until
// the speed reaches zero. Each frame of a spin advances speed and angle by
// the frame time and has the board recompute its cell positions, also in
// the frame in which the spin ends. The angle is the node's local rotation
// in degrees (positive turns counter-clockwise) and stays where the spin
// stopped.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Node.h"

namespace hexpop {

class Board;

class BubbleGroup : public Node {
public:
    // `board` receives UpdateTilePos during spins; it may be null (then only
    // the angle moves).
    explicit BubbleGroup(Scene& scene, Board* board = nullptr, std::string name = "BubbleGroup");

    void SetBoard(Board* board) { m_Board = board; }
    Board* GetBoard() const { return m_Board; }

    // Starts a spin at `force` degrees per second; the acceleration is
    // given the opposite sign so that it always brakes.
    void Push(float force);
    // True when no spin is under way.
    bool IsRotated() const { return !IsRotating; }
    // Ends a spin at once, leaving the angle where it is.
    void Stop();

    void Update(float deltaTime) override;

    float m_RotateAcceleration = 120.0f;  // degrees per second squared, positive
    bool IsRotating = false;
    float m_CurrentRotateSpeed = 0.0f;  // degrees per second
    int32_t direction = 1;              // sign applied to the acceleration

private:
    Board* m_Board;
};

}  // namespace hexpop
