#include "objects/Dino.h"

#include <utility>

#include "platform/SoundPlayer.h"

namespace hexpop {
namespace {

constexpr DinoLook kLook{"idle1", "idle2", "break", DinoPeriodShort};

}  // namespace

Dino::Dino(Scene& scene, std::string name) : BoardObject(scene, std::move(name)), m_Parts(*this, kLook) {}

void Dino::Init() {
    BoardObject::Init();
    m_Parts.Reset();
    UpdateSprite();
    m_Parts.StartCoFun();
}

void Dino::UpdateSprite() { m_Parts.PlayIdleAtEndOfFrame(); }

void Dino::EffectExplode() {
    m_Parts.StopCoFun();
    m_Parts.HideWarning();
    SoundPlayer::Play(SoundName::MouseBreak);
    m_Parts.PlayBreak(kLook.breakName, false);
}

void Dino::ShowWarningThunderCloud() { m_Parts.ShowWarning(); }

void Dino::HideWarningThunderCloud() { m_Parts.HideWarning(); }

}  // namespace hexpop
