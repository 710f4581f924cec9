// The secret bubble (BUBBLE_SECRET): a bubble whose colour is hidden. A
// match next to it, or the player's plain bubble coming to rest beside it,
// makes the board replace it by a bubble of a random colour. Pooled as
// "BUBBLE_SECRET".
#pragma once

#include <string>

#include "objects/BoardObject.h"

namespace hexpop {

class BubbleSecret : public BoardObject {
public:
    explicit BubbleSecret(Scene& scene, std::string name = "BUBBLE_SECRET");

    void Init() override;
    void UpdateSprite() override;
    // BubblePop and SCRET_EXPLODE at the object.
    void EffectExplode() override;
    // Replaced by the board: the same sound and effect as when destroyed.
    void EffectDespawn() override;
};

}  // namespace hexpop
