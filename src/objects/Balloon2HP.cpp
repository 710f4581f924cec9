/*
 * Keeps a balloon's hit points and picks its looping animation from them; TakeDamage lowers the
 * count and shows the hit, but does not remove the balloon.
 */
#include "objects/Balloon2HP.h"

#include <utility>

#include "objects/Effect.h"
#include "platform/SoundPlayer.h"

namespace hexpop {

Balloon2HP::Balloon2HP(Scene& scene, std::string name)
    : SkeletonObject(scene, std::move(name), {{"idle", 1.0f}, {"broke", 1.0f}}) {}

void Balloon2HP::Init() {
    BoardObject::Init();
    m_HP = kFullHitPoints;
    ClearPose();
    UpdateSprite();
}

void Balloon2HP::UpdateSprite() { StartSequence(coUpdateSprite()); }

Sequence Balloon2HP::coUpdateSprite() {
    // The hit points are read after this wait, so two hits within one frame show only the final
    // state.
    co_await WaitForEndOfFrame{};
    if (m_HP == 2) m_Animation->SetAnimation(0, "idle", true);
    else if (m_HP == 1) m_Animation->SetAnimation(0, "broke", true);
}

void Balloon2HP::EffectExplode() {
    SoundPlayer::Play(SoundName::Diamond);
    Effect::Spawn(EFFECT_ID::BALLOON_2HP_EXPLODE, Position());
}

void Balloon2HP::TakeDamage() {
    if (m_HP > 0) --m_HP;
    SoundPlayer::Play(SoundName::Diamond);
    Effect::Spawn(EFFECT_ID::BALLOON_2HP_EXPLODE2, Position());
    UpdateSprite();
}

}  // namespace hexpop
