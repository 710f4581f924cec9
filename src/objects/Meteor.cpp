/*
 * A board object whose explosion is one sound and one effect at its position, and whose picture is
 * fixed at construction.
 */
#include "objects/Meteor.h"

#include "objects/Effect.h"
#include "platform/SoundPlayer.h"

namespace hexpop {

// Any name other than "METEOR_BP" gets the plain picture.
Meteor::Meteor(Scene& scene, std::string name)
    : BoardObject(scene, name),
      m_Picture(name == "METEOR_BP" ? "kind_METEOR_BP" : "kind_METEOR") {}

void Meteor::Init() {
    BoardObject::Init();
    UpdateSprite();
}

void Meteor::UpdateSprite() { m_Sprite.picture = m_Picture; }

void Meteor::EffectExplode() {
    SoundPlayer::Play(SoundName::Meteor);
    Effect::Spawn(EFFECT_ID::METEOR_EXPLODE, Position());
}

}  // namespace hexpop
