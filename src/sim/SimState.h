// The state reply of the sim: one JSON object with the keys, in this order,
// ok, level, mode, outcome, moves, moves_shown, score, stars, combo, shots,
// order {id, target, progress, shown}, rows_in_use, rows_in_view, width,
// angle, cells, queue, popups, events.
//
// cells lists every occupied cell of the whole grid, column by column and
// within a column from the top row down, as {cell, kind, color, anchor} plus
// hp (objects with hit points), count (thunder clouds and torpedoes) and
// warned (true, only for a target under a thunder-cloud warning). queue
// lists the occupied shooter slots "loaded", "next", "third". Floats are
// rounded as SimJson.h says.
#pragma once

#include "flow/LevelController.h"
#include "flow/LevelResult.h"
#include "sim/SimJson.h"

namespace hexpop {

class GameScene;

SimJson BuildSimState(const GameScene& game, SimJson events);

// The state's "result" while the result popup is shown: {"win", "stars",
// "score", "crown"}; crown is true when the win shows the crown mark.
SimJson SimResult(const ResultNumbers& numbers);

// "playing", "won" or "lost".
const char* SimOutcomeName(LevelController::Outcome outcome);

}  // namespace hexpop
