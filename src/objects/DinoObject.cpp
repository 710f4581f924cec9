/*
 * Ties a board object to its DinoParts: placement resets and restarts them, and destruction ends
 * the idle cycle before the break.
 */
#include "objects/DinoObject.h"

#include <utility>

#include "platform/SoundPlayer.h"

namespace hexpop {

DinoObject::DinoObject(Scene& scene, std::string name, const DinoLook& look)
    : SkeletonObject(scene, std::move(name),
                     {{look.idle, DinoParts::kIdleSeconds},
                      {look.fidget, DinoParts::kFidgetSeconds},
                      {look.breakName, DinoParts::kBreakSeconds}}),
      m_Parts(*this, look),
      m_BreakName(look.breakName) {}

void DinoObject::Init() {
    BoardObject::Init();
    // Must precede both starts below: it raises both generation numbers, which would cancel
    // sequences started earlier.
    m_Parts.Reset();
    UpdateSprite();
    m_Parts.StartCoFun();
}

void DinoObject::UpdateSprite() { m_Parts.PlayIdleAtEndOfFrame(); }

void DinoObject::EffectExplode() {
    // Otherwise a cycle waking during the break would put the fidget on the same track.
    m_Parts.StopCoFun();
    PlayBreak(false);
}

void DinoObject::PlayBreak(bool loop) {
    m_Parts.HideWarning();
    SoundPlayer::Play(SoundName::MouseBreak);
    m_Parts.PlayBreak(m_BreakName, loop);
}

void DinoObject::ShowWarningThunderCloud() { m_Parts.ShowWarning(); }

void DinoObject::HideWarningThunderCloud() { m_Parts.HideWarning(); }

}  // namespace hexpop
