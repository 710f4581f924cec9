// Base of the dino kinds: a trapped creature drawn by its skeleton, with an
// idle cycle, a thunder-cloud warning mark and a break when it is freed.
// Each kind gives its look (animation names and the period of its fidget)
// and keeps only what it does differently.
//
// A placement starts afresh (Init): the parts reset (no warning, upright,
// empty tracks), the idle loop starts at the end of the frame and the idle
// cycle runs. Freeing it (EffectExplode) stops the cycle, hides the
// warning, plays MouseBreak and the break animation once.
#pragma once

#include <string>
#include <string_view>

#include "objects/DinoParts.h"
#include "objects/SkeletonObject.h"

namespace hexpop {

class DinoObject : public SkeletonObject {
public:
    void Init() override;
    // The idle loop at the end of the frame.
    void UpdateSprite() override;
    void EffectExplode() override;
    void ShowWarningThunderCloud() override;
    void HideWarningThunderCloud() override;

    bool WarningShown() const { return m_Parts.WarningShown(); }
    // The idle loop: its look is the dino at rest.
    std::string_view StillAnimation() const override { return m_Parts.IdleName(); }

    DinoParts m_Parts;

protected:
    DinoObject(Scene& scene, std::string name, const DinoLook& look);

    // The warning hidden, MouseBreak and the look's break animation,
    // looped or once; the idle cycle is left as it is.
    void PlayBreak(bool loop);

private:
    std::string_view m_BreakName;
};

}  // namespace hexpop
