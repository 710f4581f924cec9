#include "objects/DinoBubbleHexa.h"

#include <utility>

#include "platform/Collider2D.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"

namespace hexpop {
namespace {

constexpr DinoLook kLook{"idle1", "idle2", "break", DinoPeriodShort};

}  // namespace

DinoBubbleHexa::DinoBubbleHexa(Scene& scene, std::string name)
    : BoardObject(scene, std::move(name)),
      m_Parts(*this, kLook) {
    m_SubCollider = scene.Physics().AddCircle(*this, kSubColliderRadius, LayerFromName("Bubble"));
}

void DinoBubbleHexa::Init() {
    BoardObject::Init();
    m_SubCollider->enabled = true;
    m_Parts.Reset();
    UpdateSprite();
    m_Parts.StartCoFun();
}

void DinoBubbleHexa::UpdateSprite() { m_Parts.PlayIdleAtEndOfFrame(); }

void DinoBubbleHexa::EffectExplode() {
    m_Parts.HideWarning();
    SoundPlayer::Play(SoundName::MouseBreak);
    m_Parts.PlayBreak(kLook.breakName, false);
}

void DinoBubbleHexa::ShowWarningThunderCloud() { m_Parts.ShowWarning(); }

void DinoBubbleHexa::HideWarningThunderCloud() { m_Parts.HideWarning(); }

void DinoBubbleHexa::HideSubCollier() { m_SubCollider->enabled = false; }

}  // namespace hexpop
