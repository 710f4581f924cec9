// The player profile's JSON copy as clients store it: an object whose
// known fields (m_CurrentLevel, m_Gold, m_LevelStars, …) are 32-bit
// integers or arrays of them; other keys are kept as sent. A copy that the
// game could not read back is refused, so every stored profile parses.
#pragma once

#include "TreeJson.h"

namespace hexpop::server {

// Checks a copy and returns its m_CurrentLevel (1, a new player's level,
// when absent). Throws ApiError 400 naming the first bad field.
int CheckProfileCopy(const Json& copy);

}  // namespace hexpop::server
