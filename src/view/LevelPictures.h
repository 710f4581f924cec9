// The pictures a level may show at the board's scale, so a backend can make
// them before the level's first frame instead of during play: every
// picture of each kind on its board (the kind's own picture, its colours,
// hit points and steps: "kind_<KIND>" and "kind_<KIND>_<colour or
// number>"), the pictures its objects' sprites name, the bubbles of every
// colour the shooter may load, the effects, the coins and targets that fly,
// the dinos' warning and the aiming guide's marks.
// Each picture is listed once, in catalogue order.
#pragma once

#include <vector>

#include "assets/art/PictureId.h"

namespace hexpop {

class GameScene;

// Fills `out` (cleared first) with the pictures of the level `game` holds.
void LevelPictures(const GameScene& game, std::vector<PictureId>& out);

}  // namespace hexpop
