// The fire-fly that a fire-fly bubble or a paper plane sends at a cell: it
// waits hidden, then flies there on a shallow arc, speeding up, facing the
// way it flies, and may burst on arrival. Pooled as "FIRE_FLY_BUBBLE_FLY".
#pragma once

#include <memory>

#include "core/Sequence.h"
#include "objects/PickupFlight.h"

namespace hexpop {

class FireFlyBubbleFly : public Effect {
public:
    explicit FireFlyBubbleFly(Scene& scene, float acceleration = 2);
    ~FireFlyBubbleFly() override;

    // Hides the fire-fly for `delay`, then (sound FireFly) flies from here to
    // the cell's position; the frame after it gets there it spawns
    // METEOR_EXPLODE when `effect` is set and returns to its pool.
    void Fly(const Tile& root, float delay, bool effect);

    // Turned half about the vertical axis (mirrored): the flight goes left.
    bool FacesLeft() const { return m_FacesLeft; }

    float m_Accleration = 2;
    float m_Speed = 1;
    float m_CenterArc = 0.5f;
    float m_ArcRatio = -500;
    float m_MoveTime = 1.2f;
    float m_CurrentMoveTime = 0;
    // The visible part, a child node shown only while flying.
    Node* m_Sprite = nullptr;

private:
    Sequence coFly(CellTarget target, float delay, bool effect);
    void Face(bool left);

    std::unique_ptr<Node> m_SpriteNode;
    bool m_FacesLeft = false;
};

}  // namespace hexpop
