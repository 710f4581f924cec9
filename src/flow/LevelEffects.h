// Which effects play of a level can show, so that only those are made
// before play (view/LevelPictures). A level shows the effects of play
// itself (pops, scores, impacts, the great banner, the moves-left bonus,
// target tokens, reward flyers, energy dots), the rotating field's break in
// DINO_ROTATE, and the effects of each kind that can be on its board
// (objects/KindCatalogue's column): the kinds it starts with and the
// special shots it can load: the in-game boosters' from their introduction
// levels, the pet's from its level, the character's pre-boost, and the
// pre-game boosters' paper plane and dots.
#pragma once

#include <cstdint>
#include <span>

#include "core/Enums.h"
#include "flow/CharacterManager.h"
#include "objects/EffectSet.h"

namespace hexpop {

class GameScene;

// A level `level` of `mode` whose board starts with `kinds`, played with
// `character`.
EffectSet LevelEffects(GAME_MODE mode, int32_t level, CHARACTER_TYPE character, std::span<const OBJECT_ID> kinds);
// The level `game` holds, with the kinds of the objects on its board.
EffectSet LevelEffects(const GameScene& game);

}  // namespace hexpop
