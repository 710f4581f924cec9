/*
 * Holds the skeleton upright while the field turns, and ends without a break.
 */
#include "objects/DinoRotate.h"

#include <utility>

#include "objects/ObjectField.h"

namespace hexpop {
namespace {

constexpr DinoLook kLook{"idle1", "idle2", "", DinoPeriodShort};

}  // namespace

DinoRotate::DinoRotate(Scene& scene, std::string name) : DinoObject(scene, std::move(name), kLook) {}

void DinoRotate::UpdateMore() {
    if (ObjectField::CurrentMode() == GAME_MODE::DINO_ROTATE) m_Parts.m_Skeleton->SetRotation(0);
}

// Leaves out the base version, which would play the break sound and the empty break name.
void DinoRotate::EffectExplode() {
    m_Parts.StopCoFun();
    m_Parts.HideWarning();
}

}  // namespace hexpop
