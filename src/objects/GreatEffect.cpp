/*
 * Changes the banner's picture at each showing; the constructor sets the first one so that there
 * is a picture before that.
 */
#include "objects/GreatEffect.h"

#include "core/Random.h"

namespace hexpop {

GreatEffect::GreatEffect(Scene& scene, float lifeTime) : Effect(scene, EFFECT_ID::GREAT, lifeTime) {
    m_Sprite.picture = m_Sprites[0];
}

void GreatEffect::OnShown() {
    // The upper bound is exclusive: three pictures give 0, 1 or 2.
    const int32_t pick = Random::Current().Range(0, static_cast<int32_t>(m_Sprites.size()));
    m_Sprite.picture = m_Sprites[static_cast<std::size_t>(pick)];
}

}  // namespace hexpop
