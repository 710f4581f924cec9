// The dino in a bubble (DINO_BUBBLE): freed also by a shot coming to rest
// next to it, besides area effects and being cut off. Drawn by its
// skeleton ("idle1", fidget "idle2" every 3 s, "break" when freed).
// Pooled as "DINO_BUBBLE".
#pragma once

#include <string>

#include "objects/BoardObject.h"
#include "objects/DinoParts.h"

namespace hexpop {

class DinoBubble : public BoardObject {
public:
    explicit DinoBubble(Scene& scene, std::string name = "DINO_BUBBLE");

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
