#include "objects/DinoInCage.h"

#include <utility>

#include "objects/Effect.h"
#include "platform/SoundPlayer.h"

namespace hexpop {
namespace {

constexpr DinoLook kLook{"idle1", "idle2", "break", DinoPeriodInCage};

}  // namespace

DinoInCage::DinoInCage(Scene& scene, std::string name) : BoardObject(scene, std::move(name)), m_Parts(*this, kLook) {}

void DinoInCage::Init() {
    BoardObject::Init();
    m_Parts.Reset();
    UpdateSprite();
    m_Parts.StartCoFun();
}

void DinoInCage::UpdateSprite() { m_Parts.PlayIdleAtEndOfFrame(); }

void DinoInCage::EffectExplode() {
    m_Parts.StopCoFun();
    m_Parts.HideWarning();
    SoundPlayer::Play(SoundName::MouseBreak);
    Effect::Spawn(EFFECT_ID::BUBBLE_TREE_EXPLODE, Position());
    m_Parts.PlayBreak(kLook.breakName, false);
}

void DinoInCage::ShowWarningThunderCloud() { m_Parts.ShowWarning(); }

void DinoInCage::HideWarningThunderCloud() { m_Parts.HideWarning(); }

}  // namespace hexpop
