// The level generator: levels 31..3304 made from the generator parameters
// (GeneratorParams.h), one level at a time.
//
// A level depends only on the parameters and its number: each level draws
// from its own random source, seeded from the parameters' seed and the
// level number, and every computation is in integers, so the same
// parameters give the same text on every run and platform.
//
// What a level gets, in order: its game mode (band weights, or the mode an
// object kind introduced at this level needs), its bubble colours (a random
// choice of the band's number of the seven), its field (rows of the band
// with a shape: full, holed, hanging strands or a funnel, kept hanging from
// row 1; a hexagonal disc around the centre dino for DINO_ROTATE), colour
// clusters, its target objects, the special kinds of the band placed only
// on cells whose whole footprint is free, a repair that puts every colour a
// coloured object carries on at least one plain bubble, and finally the
// target count, the move budget and the star thresholds (models of
// GeneratorParams.h).
#pragma once

#include <cstdint>
#include <string>

#include "level/MapInfo.h"
#include "levelgen/GeneratorParams.h"

namespace hexpop {

// The level's record, in the editor's order of keys; entries run row by row,
// a multi-cell anchor first in its row (the rows in use depend on it).
MapInfo GenerateLevel(const GeneratorParams& params, int32_t level);

// Where a rotating level puts its centre dino: an odd row, so the shift onto
// the rotating grid's centre (15, 17) is even and keeps every row's parity.
inline constexpr int32_t GENERATED_ROTATE_CENTER_X = 5;
inline constexpr int32_t GENERATED_ROTATE_CENTER_Y = 7;

}  // namespace hexpop
