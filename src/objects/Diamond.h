// The diamond (DIAMOND): a match next to it makes the board replace it by a
// bubble of the match's colour; area effects destroy it. Pooled as
// "DIAMOND".
#pragma once

#include <string>

#include "objects/BoardObject.h"

namespace hexpop {

class Diamond : public BoardObject {
public:
    explicit Diamond(Scene& scene, std::string name = "DIAMOND");

    void Init() override;
    void UpdateSprite() override;
    // Diamond and DIAMOND_EXPLODE at the object.
    void EffectExplode() override;
    // Replaced by the board: the same sound and effect as when destroyed.
    void EffectDespawn() override;
};

}  // namespace hexpop
