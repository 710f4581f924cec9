// The balloon (BALLOON): pops when a shot comes to rest next to it or an
// area effect covers it. Outside the rotating mode the board treats it as an
// anchor that holds up what hangs on it. Pooled as "BALLOON".
#pragma once

#include <string>

#include "objects/BoardObject.h"

namespace hexpop {

class Balloon : public BoardObject {
public:
    explicit Balloon(Scene& scene, std::string name = "BALLOON");

    void Init() override;
    void UpdateSprite() override;
    // BubbleImpact and BALLOON_EXPLODE at the object.
    void EffectExplode() override;
    // Replaced by the board: the same sound and effect as when destroyed.
    void EffectDespawn() override;
};

}  // namespace hexpop
