/*
 * Gives the stone one fixed picture, set again after the base part of each Init, and spawns its
 * explosion effect where it stands.
 */
#include "objects/Stone.h"

#include <utility>

#include "objects/Effect.h"

namespace hexpop {

Stone::Stone(Scene& scene, std::string name) : BoardObject(scene, std::move(name)) {}

void Stone::Init() {
    BoardObject::Init();
    UpdateSprite();
}

void Stone::UpdateSprite() { m_Sprite.picture = "kind_STONE"; }

void Stone::EffectExplode() { Effect::Spawn(EFFECT_ID::STONE_EXPLODE, Position()); }

}  // namespace hexpop
