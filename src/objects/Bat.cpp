#include "objects/Bat.h"

#include <utility>

#include "objects/Effect.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"

namespace hexpop {
namespace {

constexpr float kSpriteDelay = 0.2f;
constexpr float kFlyAwayDelay = 0.2f;

}  // namespace

Bat::Bat(Scene& scene, std::string name) : BoardObject(scene, std::move(name)) {}

void Bat::Init() {
    BoardObject::Init();
    m_HP = kFullHitPoints;
    // Shown at once, so a reused bat never shows its last placement's
    // picture while the update below waits for the end of the frame.
    m_Sprite.picture = m_Sprites[0];
    UpdateSprite();
}

void Bat::UpdateSprite() { StartSequence(coUpdateSprite()); }

Sequence Bat::coUpdateSprite() {
    co_await WaitForEndOfFrame{};
    if (m_HP >= kFullHitPoints) {
        m_Sprite.picture = m_Sprites[0];
        co_return;
    }
    const std::size_t index = m_HP == 2 ? 1 : 2;
    co_await WaitForSeconds(kSpriteDelay);
    m_Sprite.picture = m_Sprites[index];
}

void Bat::EffectExplode() {
    SoundPlayer::Play(SoundName::Bomb);
    Effect::Spawn(EFFECT_ID::TORPEDO_EXPLODE, Position());
}

void Bat::Explode(float /*delay*/) { FlyAway(); }

void Bat::TakeDamage() {
    if (m_HP > 0) --m_HP;
}

void Bat::FlyAway() {
    if (m_Destroyed) return;
    MarkLeaving();
    StopAllSequences();
    GetScene().Tweens().CancelFor(*this);
    StartSequence(coFlyAway());
}

Sequence Bat::coFlyAway() {
    co_await WaitForSeconds(kFlyAwayDelay);
    EffectExplode();
    ReturnToPool();
}

}  // namespace hexpop
