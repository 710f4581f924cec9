/*
 * Runs one bonus bubble from throw to burst. OnShown picks the picture and throws the body, Update
 * waits for the fall, and Burst pays the score and gives the bubble back to its pool.
 */
#include "flow/MoveLeftEffect.h"

#include "board/Board.h"
#include "core/Random.h"
#include "objects/BubbleLook.h"
#include "platform/Body2D.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/SimplePool.h"
#include "platform/SoundPlayer.h"
#include "shooting/Gun.h"

namespace hexpop {

MoveLeftEffect::MoveLeftEffect(Scene& scene) : Effect(scene, EFFECT_ID::MOVE_LEFT, kUntilReturned) {
    m_RigidBody = scene.Physics().AddBody(*this);
}

MoveLeftEffect::~MoveLeftEffect() = default;

void MoveLeftEffect::OnShown() {
    Random& random = Random::Current();
    spriteId = random.Range(0, 7);
    m_Sprite.picture = BubblePicture(static_cast<OBJECT_COLOR>(spriteId + 1));
    // A reused body may still carry the speed of its last fall, which would add to the new throw.
    m_RigidBody->Stop();
    m_RigidBody->AddForce({random.Range(-THROW_X, THROW_X), random.Range(minY, maxY)});
}

void MoveLeftEffect::Update(float /*deltaTime*/) {
    const Board* board = Board::Instance();
    // A bubble starts at the shooter, already below the burst line, so only one moving down may
    // burst.
    if (!board || !board->gun || m_RigidBody->velocity.y >= 0) return;
    if (Position().y <= board->gun->Position().y + BURST_ABOVE_SHOOTER) Burst();
}

void MoveLeftEffect::Burst() {
    Effect::Spawn(EFFECT_ID::EXPLOSIVE, Position());
    if (Board* board = Board::Instance()) board->AddScore(2, Position().xy(), static_cast<OBJECT_COLOR>(spriteId + 1));
    SoundPlayer::Play(SoundName::BubblePop);
    SimplePool::Despawn(this);
}

}  // namespace hexpop
