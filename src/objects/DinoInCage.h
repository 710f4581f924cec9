// The caged dino (DINO_IN_CAGE): freed like a plain dino, by an area effect
// or by being cut off. Its fidget comes at irregular intervals, a fresh
// uniform draw in [6, 12] s each cycle; its cage bursts (effect
// BUBBLE_TREE_EXPLODE) when it breaks. Pooled as "DINO_IN_CAGE".
#pragma once

#include <string>

#include "objects/BoardObject.h"
#include "objects/DinoParts.h"

namespace hexpop {

class DinoInCage : public BoardObject {
public:
    explicit DinoInCage(Scene& scene, std::string name = "DINO_IN_CAGE");

    void Init() override;
    void UpdateSprite() override;
    // As the plain dino, with the cage's burst before the animation.
    void EffectExplode() override;
    void ShowWarningThunderCloud() override;
    void HideWarningThunderCloud() override;

    bool WarningShown() const { return m_Parts.WarningShown(); }

    DinoParts m_Parts;
};

}  // namespace hexpop
