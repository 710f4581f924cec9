// The names of the object pools: a board object's pool is named after its
// OBJECT_ID value, an effect's after its EFFECT_ID value, and a shooter
// bubble's "PlayerBubble" followed by the OBJECT_ID value name. The game
// manager offers the same names under its own methods.
#pragma once

#include <string>

#include "core/Enums.h"

namespace hexpop {

inline std::string BoardObjectPoolName(OBJECT_ID id) { return EnumName(id); }
inline std::string EffectPoolName(EFFECT_ID id) { return EnumName(id); }
inline std::string PlayerBubblePoolName(OBJECT_ID id) { return "PlayerBubble" + EnumName(id); }

}  // namespace hexpop
