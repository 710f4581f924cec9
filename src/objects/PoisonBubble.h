// The poison bubble (POISON_BUBBLE): a match next to it makes the board
// replace it by a move-eating bubble of the match's colour; area effects
// destroy it. Pooled as "POISON_BUBBLE".
#pragma once

#include <string>

#include "objects/BoardObject.h"

namespace hexpop {

class PoisonBubble : public BoardObject {
public:
    explicit PoisonBubble(Scene& scene, std::string name = "POISON_BUBBLE");

    void Init() override;
    void UpdateSprite() override;
    // Bomb and TORPEDO_EXPLODE at the object.
    void EffectExplode() override;
    // Replaced by the board: the same sound and effect as when destroyed.
    void EffectDespawn() override;
};

}  // namespace hexpop
