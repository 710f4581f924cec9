// The pool lists of the shipped scene: which board objects, effects and
// shooter bubbles are preloaded, with how many instances, and from which
// template.
#pragma once

#include "flow/GameManager.h"

namespace hexpop {

// Fills the manager's pool lists (before Start). Counts cover the fullest
// level with room for the cascades of one shot.
void AddDefaultPools(GameManager& manager, Scene& scene);

}  // namespace hexpop
