#include "objects/Lighting.h"

#include "objects/Effect.h"
#include "objects/ObjectField.h"
#include "platform/SoundPlayer.h"

namespace hexpop {
namespace {

constexpr float kBeamDepth = 0.1f;

}  // namespace

Lighting::Lighting(Scene& scene, std::string name)
    : BoardObject(scene, name),
      m_Picture(name == "LIGHTING_BP" ? "kind_LIGHTING_BP" : "kind_LIGHTING") {}

void Lighting::Init() {
    BoardObject::Init();
    UpdateSprite();
}

void Lighting::UpdateSprite() { m_Sprite.picture = m_Picture; }

void Lighting::EffectExplode() {
    SoundPlayer::Play(SoundName::Lighting);
    const Vec3 at = Position();
    const Vec3 beamAt{at.x, at.y, kBeamDepth};
    Effect* beam = Effect::Spawn(EFFECT_ID::LIGHTING_EXPLODE, beamAt);
    Effect::Spawn(EFFECT_ID::LIGHTING_EXPLODE2, at);
    if (!beam) return;

    const ObjectField* field = ObjectField::Current();
    Node* group = field && field->GameMode() == GAME_MODE::DINO_ROTATE ? field->RotatingGroup() : nullptr;
    // Under an inactive group the beam would never end its life and return.
    if (group && group->ActiveInHierarchy()) {
        beam->SetPosition(at);
        beam->SetRotation(group->Rotation());
        beam->SetParent(group, true);
    } else if (beam->Parent()) {
        // A pooled beam that last served a rotating level still hangs on
        // that group; here it stands alone, unturned.
        beam->SetParent(nullptr);
        beam->SetPosition(beamAt);
        beam->SetRotation(0);
    }
}

}  // namespace hexpop
