// The pictures a level may show at the board's scale, so a backend can make
// them before they are drawn instead of during play. `first`: what the
// board shows as the level starts (each object's own picture in its colour
// and the picture its sprite names) and the bubbles of every colour the
// shooter may load. `later`: what play may show: the other pictures of the
// kinds on the board (colours, hit points and steps: "kind_<KIND>" and
// "kind_<KIND>_<colour or number>"), the effects the level can show
// (flow/LevelEffects), the coins and targets that fly, the dinos' warning
// and the aiming guide's marks. Each picture
// is listed once, in catalogue order, with the width it shows at first in
// world units: an effect's as it appears (it grows while it fades), every
// other picture's its catalogue width at the board's cell size.
#pragma once

#include <vector>

#include "assets/art/PictureId.h"

namespace hexpop {

class GameScene;

struct LevelPicture {
    PictureId id;
    float width = 0;  // world units
    bool operator==(const LevelPicture&) const = default;
};

struct LevelPictureLists {
    std::vector<LevelPicture> first, later;
};

// Fills `out` (cleared first) with the pictures of the level `game` holds.
void LevelPictures(const GameScene& game, LevelPictureLists& out);

}  // namespace hexpop
