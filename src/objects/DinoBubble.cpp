#include "objects/DinoBubble.h"

#include <utility>

#include "platform/SoundPlayer.h"

namespace hexpop {
namespace {

constexpr DinoLook kLook{"idle1", "idle2", "break", DinoPeriodShort};

}  // namespace

DinoBubble::DinoBubble(Scene& scene, std::string name) : BoardObject(scene, std::move(name)), m_Parts(*this, kLook) {}

void DinoBubble::Init() {
    BoardObject::Init();
    m_Parts.Reset();
    UpdateSprite();
    m_Parts.StartCoFun();
}

void DinoBubble::UpdateSprite() { m_Parts.PlayIdleAtEndOfFrame(); }

void DinoBubble::EffectExplode() {
    m_Parts.StopCoFun();
    m_Parts.HideWarning();
    SoundPlayer::Play(SoundName::MouseBreak);
    m_Parts.PlayBreak(kLook.breakName, false);
}

void DinoBubble::ShowWarningThunderCloud() { m_Parts.ShowWarning(); }

void DinoBubble::HideWarningThunderCloud() { m_Parts.HideWarning(); }

}  // namespace hexpop
