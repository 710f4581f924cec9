// The plain dino (DINO): a trapped creature the player frees with an area
// effect or by cutting it off. Drawn by its skeleton ("idle1", fidget
// "idle2" every 3 s, "break" when freed). Pooled as "DINO".
#pragma once

#include <string>

#include "objects/BoardObject.h"
#include "objects/DinoParts.h"

namespace hexpop {

class Dino : public BoardObject {
public:
    explicit Dino(Scene& scene, std::string name = "DINO");

    void Init() override;
    void UpdateSprite() override;
    // Stops the idle cycle, hides the warning, MouseBreak, "break" once.
    void EffectExplode() override;
    void ShowWarningThunderCloud() override;
    void HideWarningThunderCloud() override;

    bool WarningShown() const { return m_Parts.WarningShown(); }

    DinoParts m_Parts;
};

}  // namespace hexpop
