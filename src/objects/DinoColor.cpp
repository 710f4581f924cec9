#include "objects/DinoColor.h"

#include <utility>

#include "platform/SoundPlayer.h"

namespace hexpop {
namespace {

constexpr DinoLook kLook{"Idle1", "Idle2", "break", DinoPeriodColor};

}  // namespace

DinoColor::DinoColor(Scene& scene, std::string name) : BoardObject(scene, std::move(name)), m_Parts(*this, kLook) {}

std::string_view DinoColor::GetSkin(OBJECT_COLOR color) {
    switch (color) {
        case OBJECT_COLOR::BLUE: return "blue";
        case OBJECT_COLOR::GREEN: return "Green";
        case OBJECT_COLOR::ORANGE: return "Cyan";
        case OBJECT_COLOR::PINK: return "Pink";
        case OBJECT_COLOR::PURPLE: return "Purple";
        case OBJECT_COLOR::RED: return "Red";
        case OBJECT_COLOR::YELLOW: return "Yellow";
        default: return "blue";
    }
}

void DinoColor::Init() {
    BoardObject::Init();
    // A delayed appearance of the last placement may have left it hidden.
    m_Parts.m_Skeleton->SetActive(true);
    m_Parts.Reset();
    UpdateSprite();
    m_Parts.StartCoFun();
}

void DinoColor::DelayAppear(float delay, OBJECT_COLOR /*rootColor*/) {
    m_Parts.m_Skeleton->SetActive(false);
    StartSequence(coShowSkeleton(delay));
}

Sequence DinoColor::coShowSkeleton(float delay) {
    if (delay > 0) co_await WaitForSeconds(delay);
    m_Parts.m_Skeleton->SetActive(true);
}

void DinoColor::UpdateSprite() {
    m_Animation->SetSkin(GetSkin(m_Color));
    m_Parts.PlayIdleAtEndOfFrame();
}

void DinoColor::EffectExplode() {
    m_Parts.StopCoFun();
    m_Parts.HideWarning();
    SoundPlayer::Play(SoundName::MouseBreak);
    m_Parts.PlayBreak(kLook.breakName, false);
}

void DinoColor::ShowWarningThunderCloud() { m_Parts.ShowWarning(); }

void DinoColor::HideWarningThunderCloud() { m_Parts.HideWarning(); }

}  // namespace hexpop
