// The diamond colour dino (DINO_COLOR_DIAMOND): a colourless dino that
// counts for the DINO_COLOR target. An area effect or being cut off frees
// it; a match next to it has the board replace it with a DINO_COLOR of the
// match's colour, with the diamond's sparkle. Drawn by its skeleton
// ("Idle1", fidget "Idle2" every 4 s, "break" when freed). Pooled as
// "DINO_COLOR_DIAMOND".
#pragma once

#include <string>

#include "objects/BoardObject.h"
#include "objects/DinoParts.h"

namespace hexpop {

class DinoColorDiamond : public BoardObject {
public:
    explicit DinoColorDiamond(Scene& scene, std::string name = "DINO_COLOR_DIAMOND");

    void Init() override;
    void UpdateSprite() override;
    // Stops the idle cycle, hides the warning, MouseBreak, "break" once.
    void EffectExplode() override;
    // Diamond and DIAMOND_EXPLODE where it stood.
    void EffectDespawn() override;
    void ShowWarningThunderCloud() override;
    void HideWarningThunderCloud() override;

    bool WarningShown() const { return m_Parts.WarningShown(); }

    DinoParts m_Parts;
};

}  // namespace hexpop
