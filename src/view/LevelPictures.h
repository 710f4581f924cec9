// The pictures a level may show at the board's scale, so a backend can make
// them before they are drawn instead of during play. `first`: what the
// board shows as the level starts (each object's own picture in its colour
// and the picture its sprite names) and the bubbles of every colour the
// shooter may load. `later`: what play may show: the other pictures of the
// kinds on the board (colours, hit points and steps: "kind_<KIND>" and
// "kind_<KIND>_<colour or number>"), the effects, the coins and targets
// that fly, the dinos' warning and the aiming guide's marks. Each picture
// is listed once, in catalogue order.
#pragma once

#include <vector>

#include "assets/art/PictureId.h"

namespace hexpop {

class GameScene;

struct LevelPictureLists {
    std::vector<PictureId> first, later;
};

// Fills `out` (cleared first) with the pictures of the level `game` holds.
void LevelPictures(const GameScene& game, LevelPictureLists& out);

}  // namespace hexpop
