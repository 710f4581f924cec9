#include "objects/BubbleHexa.h"

#include <utility>

#include "objects/Effect.h"
#include "platform/Collider2D.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"

namespace hexpop {
namespace {

// Centred on the anchor, reaching over the six cells around it.
constexpr float kSubColliderRadius = 1.47f;
constexpr Vec2 kSubColliderOffset{0.0f, 0.0f};

}  // namespace

BubbleHexa::BubbleHexa(Scene& scene, std::string name) : BoardObject(scene, std::move(name)) {
    m_SubCollider = scene.Physics().AddCircle(*this, kSubColliderRadius, LayerFromName("Bubble"), kSubColliderOffset);
}

void BubbleHexa::Init() {
    BoardObject::Init();
    m_HP = kFullHitPoints;
    if (m_SubCollider) m_SubCollider->enabled = true;
    UpdateSprite();
}

void BubbleHexa::UpdateSprite() {
    if (m_HP == 2) m_Sprite.picture = m_Sprites[0];
    else if (m_HP == 1) m_Sprite.picture = m_Sprites[1];
}

void BubbleHexa::EffectExplode() {
    SoundPlayer::Play(SoundName::BubblePop);
    Effect::Spawn(EFFECT_ID::BUBBLE_HEXA_EXPLODE, Position());
}

void BubbleHexa::HideSubCollier() {
    if (m_SubCollider) m_SubCollider->enabled = false;
}

void BubbleHexa::TakeDamage() {
    if (m_HP > 0) --m_HP;
    SoundPlayer::Play(SoundName::BubblePop);
    UpdateSprite();
}

}  // namespace hexpop
