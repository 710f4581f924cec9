/*
 * Shows the dino's colour as a skeleton skin and can hold the skeleton back for a while.
 * DelayAppear has to follow Init, because Init shows the skeleton at once.
 */
#include "objects/DinoColor.h"

#include <utility>

namespace hexpop {
namespace {

constexpr DinoLook kLook{"Idle1", "Idle2", "break", DinoPeriodColor};

}  // namespace

DinoColor::DinoColor(Scene& scene, std::string name) : DinoObject(scene, std::move(name), kLook) {}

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
    m_Parts.m_Skeleton->SetActive(true);
    DinoObject::Init();
}

void DinoColor::DelayAppear(float delay, OBJECT_COLOR /*rootColor*/) {
    m_Parts.m_Skeleton->SetActive(false);
    // Runs on the dino, not on the skeleton node that was just hidden.
    StartSequence(coShowSkeleton(delay));
}

Sequence DinoColor::coShowSkeleton(float delay) {
    // A delay of zero or less skips the wait.
    if (delay > 0) co_await WaitForSeconds(delay);
    m_Parts.m_Skeleton->SetActive(true);
}

void DinoColor::UpdateSprite() {
    // The skin is set before the base class schedules the idle loop.
    m_Animation->SetSkin(GetSkin(m_Color));
    DinoObject::UpdateSprite();
}

}  // namespace hexpop
