#include "objects/DinoBubbleTriangle.h"

#include <utility>

#include "platform/Collider2D.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"

namespace hexpop {
namespace {

constexpr DinoLook kLook{"idle1", "idle2", "Break", DinoPeriodShort};

}  // namespace

DinoBubbleTriangle::DinoBubbleTriangle(Scene& scene, std::string name)
    : BoardObject(scene, std::move(name)),
      m_Parts(*this, kLook) {
    m_SubCollider = scene.Physics().AddCircle(*this, kSubColliderRadius, LayerFromName("Bubble"), kSubColliderOffset);
}

void DinoBubbleTriangle::Init() {
    BoardObject::Init();
    m_SubCollider->enabled = true;
    m_Parts.Reset();
    UpdateSprite();
    m_Parts.StartCoFun();
}

void DinoBubbleTriangle::UpdateSprite() { m_Parts.PlayIdleAtEndOfFrame(); }

void DinoBubbleTriangle::EffectExplode() {
    HideSubCollier();
    m_Parts.HideWarning();
    SoundPlayer::Play(SoundName::MouseBreak);
    m_Parts.PlayBreak(kLook.breakName, false);
}

void DinoBubbleTriangle::ShowWarningThunderCloud() { m_Parts.ShowWarning(); }

void DinoBubbleTriangle::HideWarningThunderCloud() { m_Parts.HideWarning(); }

void DinoBubbleTriangle::HideSubCollier() { m_SubCollider->enabled = false; }

}  // namespace hexpop
