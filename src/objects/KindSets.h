// The kind sets the board's searches and reactions use.
#pragma once

#include "core/Enums.h"

namespace hexpop {

// Set off by a bubble landing next to it.
bool IsDestroyByNearby(OBJECT_ID id);
// Area specials.
bool IsAOE(OBJECT_ID id);
// React to a neighbouring pop (revealed, recoloured, hurt).
bool IsDestroyByNearbyMatch(OBJECT_ID id);
// Dinos of every kind (thunder-cloud warnings).
bool IsDino(OBJECT_ID id);
// The objects that carry thunder-cloud warnings, and those whose
// destruction by a thunder cloud loses the level: the dinos.
inline bool IsOrder(OBJECT_ID id) { return IsDino(id); }
inline bool IsLoseIfDestroy(OBJECT_ID id) { return IsDino(id); }
// Never covered by an area effect.
inline bool IsObjectEnternal(OBJECT_ID id) { return id == OBJECT_ID::DINO_ROTATE; }
// Recoloured by a rainbow.
bool IsEatByRainbow(OBJECT_ID id);
// A thunder cloud can spread onto it.
bool IsThunderCloudCanLan(OBJECT_ID id);
// Kinds that keep their colour when swapped in.
bool KeepsColor(OBJECT_ID id);
// Kinds whose presence keeps the field from the final clear-out.
bool IsClearingKind(OBJECT_ID id);
// Kinds a flying shot passes through (layer 11).
bool IsPassThrough(OBJECT_ID id);
// Kinds that hold up what is connected to them wherever they are.
inline bool IsAnchorKind(OBJECT_ID id) { return id == OBJECT_ID::BALLOON || id == OBJECT_ID::BALLOON_2HP; }

}  // namespace hexpop
