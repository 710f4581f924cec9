// The caged dino (DINO_IN_CAGE): freed like a plain dino, by an area effect
// or by being cut off. Its fidget comes at irregular intervals, a fresh
// uniform draw in [6, 12] s each cycle; its cage bursts (effect
// BUBBLE_TREE_EXPLODE) when it breaks. Pooled as "DINO_IN_CAGE".
#pragma once

#include <string>

#include "objects/DinoObject.h"

namespace hexpop {

class DinoInCage : public DinoObject {
public:
    explicit DinoInCage(Scene& scene, std::string name = "DINO_IN_CAGE");

    // As the plain dino, and the cage bursts.
    void EffectExplode() override;
};

}  // namespace hexpop
