// The pictures a level may show at the board's scale, so a backend can make
// them before they are drawn instead of during play. `first`: what the
// board can show from its first frame, every picture of each kind on it
// (the kind's own picture, its colours, hit points and steps:
// "kind_<KIND>" and "kind_<KIND>_<colour or number>"), the pictures its
// objects' sprites name and the bubbles of every colour the shooter may
// load. `later`: what only play shows (the effects, the coins and targets
// that fly, the dinos' warning and the aiming guide's marks). Each picture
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
