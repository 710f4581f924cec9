// The fixed colours of the very first bubbles of the first levels: the
// shooter's opening pair on levels 1 to 11 (none on level 8, which keeps the
// colours on screen). Level setup uses them; the level checks make sure
// each of these levels holds both colours.
#pragma once

#include <cstdint>
#include <span>

#include "core/Enums.h"

namespace hexpop {

// The pair for `level`, or an empty span when the level has none.
std::span<const OBJECT_COLOR> FirstShotColors(int32_t level);

}  // namespace hexpop
