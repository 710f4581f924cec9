#include "objects/DinoBubbleTriangleReverser.h"

#include <utility>

#include "platform/Collider2D.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"

namespace hexpop {
namespace {

constexpr DinoLook kLook{"idle1", "idle2", "Break", DinoPeriodShort};

}  // namespace

DinoBubbleTriangleReverser::DinoBubbleTriangleReverser(Scene& scene, std::string name)
    : BoardObject(scene, std::move(name)),
      m_Parts(*this, kLook) {
    m_SubCollider = scene.Physics().AddCircle(*this, kSubColliderRadius, LayerFromName("Bubble"), kSubColliderOffset);
}

void DinoBubbleTriangleReverser::Init() {
    BoardObject::Init();
    m_SubCollider->enabled = true;
    m_Parts.Reset();
    UpdateSprite();
    m_Parts.StartCoFun();
}

void DinoBubbleTriangleReverser::UpdateSprite() { m_Parts.PlayIdleAtEndOfFrame(); }

void DinoBubbleTriangleReverser::EffectExplode() {
    HideSubCollier();
    m_Parts.HideWarning();
    SoundPlayer::Play(SoundName::MouseBreak);
    m_Parts.PlayBreak(kLook.breakName, true);
}

void DinoBubbleTriangleReverser::ShowWarningThunderCloud() { m_Parts.ShowWarning(); }

void DinoBubbleTriangleReverser::HideWarningThunderCloud() { m_Parts.HideWarning(); }

void DinoBubbleTriangleReverser::HideSubCollier() { m_SubCollider->enabled = false; }

}  // namespace hexpop
