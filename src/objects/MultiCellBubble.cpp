/*
 * Keeps the hit points of a bubble covering several cells and picks its picture from them.
 * TakeDamage only counts down and redraws; removal is left to the caller, which reads HitPoints.
 */
#include "objects/MultiCellBubble.h"

#include <utility>

#include "objects/Effect.h"
#include "platform/Collider2D.h"
#include "platform/SoundPlayer.h"

namespace hexpop {

MultiCellBubble::MultiCellBubble(Scene& scene, std::string name, const Look& look)
    : BoardObject(scene, std::move(name)),
      m_Sprites{look.full, look.damaged},
      m_SubCollider(AddSubCollider(*this, look.sub)),
      m_Burst(look.burst) {}

void MultiCellBubble::Init() {
    BoardObject::Init();
    m_HP = kFullHitPoints;
    // Undoes an earlier HideSubCollier, so a reused bubble blocks shots over its whole footprint
    // again.
    if (m_SubCollider) m_SubCollider->enabled = true;
    UpdateSprite();
}

void MultiCellBubble::UpdateSprite() {
    if (m_HP == 2) m_Sprite.picture = m_Sprites[0];
    else if (m_HP == 1) m_Sprite.picture = m_Sprites[1];
}

void MultiCellBubble::EffectExplode() {
    SoundPlayer::Play(SoundName::BubblePop);
    Effect::Spawn(m_Burst, Position());
}

void MultiCellBubble::HideSubCollier() {
    if (m_SubCollider) m_SubCollider->enabled = false;
}

void MultiCellBubble::TakeDamage() {
    // Stops at 0: hits take 2 to 1, then 0, where the damaged picture stays.
    if (m_HP > 0) --m_HP;
    SoundPlayer::Play(SoundName::BubblePop);
    UpdateSprite();
}

}  // namespace hexpop
