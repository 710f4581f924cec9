/*
 * Turns the placed objects about this node: Push sets a signed speed and the opposite braking
 * sign, and Update applies both until the speed reaches or crosses zero.
 */
#include "board/BubbleGroup.h"

#include <utility>

#include "board/Board.h"
#include "platform/Scene.h"

namespace hexpop {

BubbleGroup::BubbleGroup(Scene& scene, Board* board, std::string name) : Node(scene, std::move(name)), m_Board(board) {}

void BubbleGroup::Push(float force) {
    IsRotating = true;
    m_CurrentRotateSpeed = force;
    direction = force < 0 ? 1 : -1;
}

void BubbleGroup::Stop() {
    IsRotating = false;
    m_CurrentRotateSpeed = 0.0f;
}

void BubbleGroup::Update(float deltaTime) {
    if (!IsRotating) return;
    GetScene().KeepAwake(deltaTime);
    m_CurrentRotateSpeed += m_RotateAcceleration * static_cast<float>(direction) * deltaTime;
    SetLocalRotation(LocalRotation() + m_CurrentRotateSpeed * deltaTime);
    // Braking sign picks the crossing that ends the spin: Push(60) at 120 brakes to zero in half a
    // second.
    const bool stopped = direction < 0 ? m_CurrentRotateSpeed <= 0 : m_CurrentRotateSpeed >= 0;
    if (stopped) IsRotating = false;
    if (m_Board) m_Board->UpdateTilePos();
}

}  // namespace hexpop
