/*
 * Sets one fixed picture on every Init and spawns a single visual effect at its current position
 * when it explodes.
 */
#include "objects/Boomerang.h"

#include <utility>

#include "objects/Effect.h"

namespace hexpop {

Boomerang::Boomerang(Scene& scene, std::string name) : BoardObject(scene, std::move(name)) {}

void Boomerang::Init() {
    BoardObject::Init();
    UpdateSprite();
}

void Boomerang::UpdateSprite() { m_Sprite.picture = "kind_BOOMERANG"; }

void Boomerang::EffectExplode() { Effect::Spawn(EFFECT_ID::EXPLOSIVE, Position()); }

}  // namespace hexpop
