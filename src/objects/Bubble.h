// The plain bubble (BUBBLE): a coloured bubble with no reaction of its own.
// It pops in a group of three or more of its colour, under area effects and
// by falling; as a shot it may be eaten by a bat or a black hole. Pooled as
// "BUBBLE".
#pragma once

#include <string>

#include "objects/BoardObject.h"

namespace hexpop {

class Bubble : public BoardObject {
public:
    explicit Bubble(Scene& scene, std::string name = "BUBBLE");

    void Init() override;
    // The picture of its colour: the bubble palette's m_BubbleSprites entry
    // m_Color − 1, or "bubble_<COLOR>" without a palette or entry.
    void UpdateSprite() override;
    // BubblePop and the EXPLOSIVE effect at the bubble; one bubble of its
    // colour for the bubble quest.
    void EffectExplode() override;
};

}  // namespace hexpop
