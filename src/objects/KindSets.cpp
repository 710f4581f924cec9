/*
 * Answers each question about a kind by looking its id up in a short literal list through OneOf.
 * The lists name the same kinds as the matching bits in the catalogue's rows, so a kind's
 * membership has to change in both places.
 */
#include "objects/KindSets.h"

#include <algorithm>
#include <initializer_list>

namespace hexpop {
namespace {

using enum OBJECT_ID;

// An id that is not in the list gives false, NONE included; the order of the list does not matter.
bool OneOf(OBJECT_ID id, std::initializer_list<OBJECT_ID> kinds) {
    return std::find(kinds.begin(), kinds.end(), id) != kinds.end();
}

}  // namespace

bool IsDestroyByNearby(OBJECT_ID id) {
    return OneOf(
        id, {BOMB_FIVE, BOMB_THREE, LIGHTING, METEOR, RAINBOW_THREE, DINO_BUBBLE, FIRE_FLY_BUBBLE, DINO_BUBBLE_HEXA,
             DINO_BUBBLE_TRIANGLE, BALLOON, BUBBLE_HEXA, BUBBLE_TRIANGLE, DINO_BUBBLE_TRIANGLE_REVERSER});
}

// BUBBLE_PLANE is here but not in IsDestroyByNearby, while BALLOON is the reverse: having an area
// and being set off by a landing are independent.
bool IsAOE(OBJECT_ID id) {
    return OneOf(id, {BOMB_FIVE, BOMB_THREE, LIGHTING, METEOR, RAINBOW_THREE, FIRE_FLY_BUBBLE, BUBBLE_PLANE});
}

bool IsDestroyByNearbyMatch(OBJECT_ID id) {
    return OneOf(id, {BUBBLE_SECRET, DIAMOND, POISON_BUBBLE, BALLOON_2HP, DINO_COLOR_DIAMOND});
}

bool IsDino(OBJECT_ID id) {
    return OneOf(id, {DINO, DINO_ROTATE, DINO_COLOR, DINO_IN_CAGE, DINO_BUBBLE, DINO_BUBBLE_HEXA, DINO_BUBBLE_TRIANGLE,
                      DINO_BUBBLE_TRIANGLE_REVERSER});
}

bool IsEatByRainbow(OBJECT_ID id) {
    return OneOf(id, {BUBBLE, STONE, BUBBLE_SECRET, BAT, MOSS, DIAMOND, BUBBLE_PLANE});
}

// The list holds the exceptions, so an id that is not named, even NONE, gives true.
bool IsThunderCloudCanLan(OBJECT_ID id) { return !OneOf(id, {DINO_ROTATE, STONE, THUNDER_CLOUD, TORPEDO}); }

bool KeepsColor(OBJECT_ID id) {
    return OneOf(id, {BUBBLE, DINO_COLOR, BUBBLE_CONSUME_MOVE, BUBBLE_ADD_MOVE, BUBBLE_ADD_5_MOVE, BUBBLE_PLANE});
}

bool IsClearingKind(OBJECT_ID id) { return OneOf(id, {BUBBLE, DINO_COLOR, BUBBLE_TREE, BUBBLE_MAGNET}); }

bool IsPassThrough(OBJECT_ID id) { return OneOf(id, {DINO, BUBBLE_NO_COLOR}); }

}  // namespace hexpop
