#include "objects/DinoRotate.h"

#include <utility>

#include "objects/ObjectField.h"

namespace hexpop {
namespace {

constexpr DinoLook kLook{"idle1", "idle2", "", DinoPeriodShort};

}  // namespace

DinoRotate::DinoRotate(Scene& scene, std::string name) : BoardObject(scene, std::move(name)), m_Parts(*this, kLook) {}

void DinoRotate::Init() {
    BoardObject::Init();
    m_Parts.Reset();
    UpdateSprite();
    m_Parts.StartCoFun();
}

void DinoRotate::UpdateMore() {
    if (ObjectField::CurrentMode() == GAME_MODE::DINO_ROTATE) m_Parts.m_Skeleton->SetRotation(0);
}

void DinoRotate::UpdateSprite() { m_Parts.PlayIdleAtEndOfFrame(); }

void DinoRotate::EffectExplode() {
    m_Parts.StopCoFun();
    m_Parts.HideWarning();
}

void DinoRotate::ShowWarningThunderCloud() { m_Parts.ShowWarning(); }

void DinoRotate::HideWarningThunderCloud() { m_Parts.HideWarning(); }

}  // namespace hexpop
