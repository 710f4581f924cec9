#include "objects/DinoColorDiamond.h"

#include <utility>

#include "objects/Effect.h"
#include "platform/SoundPlayer.h"

namespace hexpop {
namespace {

constexpr DinoLook kLook{"Idle1", "Idle2", "break", DinoPeriodColor};

}  // namespace

DinoColorDiamond::DinoColorDiamond(Scene& scene, std::string name)
    : BoardObject(scene, std::move(name)),
      m_Parts(*this, kLook) {}

void DinoColorDiamond::Init() {
    BoardObject::Init();
    m_Parts.Reset();
    UpdateSprite();
    m_Parts.StartCoFun();
}

void DinoColorDiamond::UpdateSprite() { m_Parts.PlayIdleAtEndOfFrame(); }

void DinoColorDiamond::EffectExplode() {
    m_Parts.StopCoFun();
    m_Parts.HideWarning();
    SoundPlayer::Play(SoundName::MouseBreak);
    m_Parts.PlayBreak(kLook.breakName, false);
}

void DinoColorDiamond::EffectDespawn() {
    SoundPlayer::Play(SoundName::Diamond);
    Effect::Spawn(EFFECT_ID::DIAMOND_EXPLODE, Position());
}

void DinoColorDiamond::ShowWarningThunderCloud() { m_Parts.ShowWarning(); }

void DinoColorDiamond::HideWarningThunderCloud() { m_Parts.HideWarning(); }

}  // namespace hexpop
