/*
 * Moves a pooled effect along an arc to a cell in one sequence: Fly starts coFly, which waits
 * hidden, turns the node with Face, then sets its position each frame. The life time is
 * kUntilReturned, so coFly itself hands the fire-fly back to the pool as its last step.
 */
#include "objects/FireFlyBubbleFly.h"

#include <cmath>

#include "platform/Scene.h"
#include "platform/Slerp.h"
#include "platform/SoundPlayer.h"

namespace hexpop {

FireFlyBubbleFly::FireFlyBubbleFly(Scene& scene, float acceleration)
    : Effect(scene, EFFECT_ID::FIRE_FLY_BUBBLE_FLY, kUntilReturned),
      m_Accleration(acceleration),
      m_SpriteNode(std::make_unique<Node>(scene, "Sprite")) {
    m_Sprite = m_SpriteNode.get();
    m_Sprite->SetParent(this);
}

FireFlyBubbleFly::~FireFlyBubbleFly() = default;

void FireFlyBubbleFly::Fly(const Tile& root, float delay, bool effect) {
    StopAllSequences();
    StartSequence(coFly(CellTarget::Of(root), delay, effect));
}

// A mirror in x is the 2-D form of the half turn about the vertical axis.
void FireFlyBubbleFly::Face(bool left) {
    m_FacesLeft = left;
    const Vec2 s = LocalScale();
    // The absolute value keeps a reused fire-fly that is already mirrored from being flipped back.
    SetLocalScale(Vec2{left ? -std::abs(s.x) : std::abs(s.x), s.y});
}

Sequence FireFlyBubbleFly::coFly(CellTarget target, float delay, bool effect) {
    m_Sprite->SetActive(false);
    if (delay > 0) co_await WaitForSeconds(delay);
    m_Sprite->SetActive(true);
    SoundPlayer::Play(SoundName::FireFly);
    // The arc lies in the screen plane; the depth stays the fire-fly's own.
    const float depth = Position().z;
    const Vec3 from{Position().xy()};
    const Vec3 to{target.Position()};
    Face(to.x < from.x);
    m_CurrentMoveTime = 0;
    m_Speed = 1;
    while (m_CurrentMoveTime < m_MoveTime) {
        const float dt = GetScene().Time().deltaTime;
        // The speed scales the clock, not the distance: from 1 with acceleration 2, t + t² = 1.2
        // gives a flight of about 0.7 seconds, not 1.2.
        m_Speed += m_Accleration * dt;
        m_CurrentMoveTime += m_Speed * dt;
        // By default the centre lies 500 above the midpoint in y: for (0, 0) to (600, 0) it is
        // (300, 500), the radius is about 583, and the arc passes y = -83 halfway.
        const Vec3 centre = (from + to) * m_CenterArc - Vec3{0, m_ArcRatio, 0};
        const float t = m_MoveTime > 0 ? m_CurrentMoveTime / m_MoveTime : 1.0f;
        SetPosition(Vec3{(centre + Slerp(from - centre, to - centre, t)).xy(), depth});
        co_await WaitForFrame{};
    }
    if (effect) Effect::Spawn(EFFECT_ID::METEOR_EXPLODE, Position());
    ReturnToPool(*this);
}

}  // namespace hexpop
