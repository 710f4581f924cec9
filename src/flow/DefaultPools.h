// The pool lists of the shipped scene: which board objects, effects and
// shooter bubbles are preloaded, with how many instances, and from which
// template. The board objects' and shooter bubbles' come from the kind
// catalogue (objects/KindCatalogue); the effects' are listed here.
#pragma once

#include "flow/GameManager.h"

namespace hexpop {

// Fills the manager's pool lists (before Start). Counts cover the fullest
// level with room for the cascades of one shot.
void AddDefaultPools(GameManager& manager, Scene& scene);

}  // namespace hexpop
