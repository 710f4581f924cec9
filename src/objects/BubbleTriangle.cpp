#include "objects/BubbleTriangle.h"

#include <utility>

#include "objects/Effect.h"
#include "platform/Collider2D.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"

namespace hexpop {
namespace {

// Over the two cells below the anchor (about the centre of the three).
constexpr float kSubColliderRadius = 0.95f;
constexpr Vec2 kSubColliderOffset{0.0f, -0.56f};

}  // namespace

BubbleTriangle::BubbleTriangle(Scene& scene, std::string name) : BoardObject(scene, std::move(name)) {
    m_SubCollider = scene.Physics().AddCircle(*this, kSubColliderRadius, LayerFromName("Bubble"), kSubColliderOffset);
}

void BubbleTriangle::Init() {
    BoardObject::Init();
    m_HP = kFullHitPoints;
    if (m_SubCollider) m_SubCollider->enabled = true;
    UpdateSprite();
}

void BubbleTriangle::UpdateSprite() {
    if (m_HP == 2) m_Sprite.picture = m_Sprites[0];
    else if (m_HP == 1) m_Sprite.picture = m_Sprites[1];
}

void BubbleTriangle::EffectExplode() {
    SoundPlayer::Play(SoundName::BubblePop);
    Effect::Spawn(EFFECT_ID::BUBBLE_TRIANGLE_EXPLODE, Position());
}

void BubbleTriangle::HideSubCollier() {
    if (m_SubCollider) m_SubCollider->enabled = false;
}

void BubbleTriangle::TakeDamage() {
    if (m_HP > 0) --m_HP;
    SoundPlayer::Play(SoundName::BubblePop);
    UpdateSprite();
}

}  // namespace hexpop
