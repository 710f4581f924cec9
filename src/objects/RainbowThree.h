// The rainbow (RAINBOW_THREE): when it fires, the board turns it and its
// neighbours into bubbles of the shot's colour. Its own going shows nothing:
// the board spawns the rainbow sparkles. Pooled as "RAINBOW_THREE".
#pragma once

#include <string>

#include "objects/BoardObject.h"

namespace hexpop {

class RainbowThree : public BoardObject {
public:
    explicit RainbowThree(Scene& scene, std::string name = "RAINBOW_THREE");

    void Init() override;
    void UpdateSprite() override;
};

}  // namespace hexpop
