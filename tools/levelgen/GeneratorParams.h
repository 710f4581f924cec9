// The knobs of the level generator, read from a JSON text
// (levels/generator.json).
//
// The text holds a seed, a list of bands, the move-budget and star-score
// models, and the object kinds with the level each one first appears in.
// A band's values hold at its first level and blend linearly into the next
// band's, so difficulty ramps without steps; after the last band its values
// hold. Every fractional knob is stored in thousandths (a "milli" value) so
// the generator computes with integers only and gives the same levels on
// every platform and compiler.
//
// LoadGeneratorParams never throws: a bad text gives an error naming the key
// at fault ("bands[2].colors is 9, outside 1..7").
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"

namespace hexpop {

// Thousandths: 1000 is 1.0.
using Milli = int64_t;
inline constexpr Milli MILLI = 1000;
inline constexpr int kModeCount = 4;  // GAME_MODE values 0..3

// What a kind is to the level: an obstacle or special that the generator
// scatters, a dino of the DINO mode's target, or a colour dino of the
// DINO_COLOR mode's target.
enum class KindRole { SPECIAL, DINO, COLOR_DINO };

struct KindParams {
    std::string name;
    // Map ids to choose from, or the first id of a coloured range (digit 0)
    // when coloured: the placed id is then that id plus the colour's digit.
    std::vector<int32_t> ids;
    bool coloured = false;
    KindRole role = KindRole::SPECIAL;
    int32_t firstLevel = 1;
    // Modes it may appear in, indexed by GAME_MODE.
    std::array<bool, kModeCount> modes{true, true, true, true};
    Milli weight = MILLI;  // chance to be picked among the level's kinds
    Milli density = 20;    // instances per covered cell, before the band's density
    int32_t maxCount = 3;  // instances per level at most
    Milli movesEach = 0;   // moves added to the budget per instance
};

// The knobs of one band; each is the value at the band's first level.
struct BandParams {
    int32_t firstLevel = 1;
    Milli rows = 10 * MILLI;         // rows of a level outside DINO_ROTATE
    Milli rowSpread = 2 * MILLI;     // rows vary by up to this much either way
    Milli colors = 3 * MILLI;        // bubble colours (1..7)
    Milli holes = 100;               // share of cells a holed shape leaves empty
    Milli cluster = 500;             // chance a bubble repeats a neighbour's colour
    Milli kinds = 1 * MILLI;         // special kinds in a level
    Milli density = MILLI;           // multiplies every kind's density
    Milli dinos = 3 * MILLI;         // target dinos of DINO and DINO_COLOR levels
    Milli rubyShare = 600;           // share of the top row a RUBY level must clear
    Milli rotateRadius = 4 * MILLI;  // radius of a rotating field (2..5)
    Milli moves = MILLI;             // multiplies the move budget: the calibration knob
    Milli stars = MILLI;             // multiplies the star thresholds
    std::array<Milli, kModeCount> modes{MILLI, MILLI, MILLI, MILLI};  // mode weights by GAME_MODE
};

// Move budget: (base + perRow x rows + perTarget x targets + the kinds'
// moves) x (1 + perExtraColor x (colours - 3)) x the mode's factor x the
// band's moves, clamped to min..max. A rotating field counts its diameter
// as its rows.
struct MovesParams {
    Milli base = 8 * MILLI;
    Milli perRow = 1500;
    Milli perTarget = MILLI;
    Milli perExtraColor = 100;
    std::array<Milli, kModeCount> mode{MILLI, MILLI, MILLI, MILLI};
    int32_t min = 12;
    int32_t max = 150;
};

// Star thresholds from an estimate of the score: covered cells x the
// mode's cleared share x pointsPerCell is the level's object score E; with
// B(k) the move-left bonus of k spare moves (100 + 20 i for the i-th),
// one star = E x one, two = E x two + B(moves x spareTwo), three =
// E x three + B(moves x spareThree), all times the band's stars.
struct StarsParams {
    Milli pointsPerCell = 14 * MILLI;
    std::array<Milli, kModeCount> cleared{700, 1000, 800, 900};
    Milli one = 400;
    Milli two = 750;
    Milli three = MILLI;
    Milli spareTwo = 100;
    Milli spareThree = 250;
};

struct GeneratorParams {
    uint64_t seed = 1;
    int32_t firstLevel = 31;
    int32_t lastLevel = 3304;
    std::vector<BandParams> bands;  // by increasing first level; at least one
    MovesParams moves;
    StarsParams stars;
    std::vector<KindParams> kinds;
    // Levels drawn again with another random source ("reseed": {"LEVEL":
    // DRAW}): a level the bot never wins is replaced by the DRAW-th other
    // draw of the same knobs, leaving every other level as it was.
    std::map<int32_t, uint32_t> reseed;

    // The band values at a level: blended between the bands around it.
    BandParams At(int32_t level) const;
};

struct GeneratorParamsResult {
    std::optional<GeneratorParams> params;  // set on success
    std::string error;                      // set on failure: names the key at fault

    explicit operator bool() const { return params.has_value(); }
};

GeneratorParamsResult LoadGeneratorParams(std::string_view text);

// Mode names as the parameters write them: the GAME_MODE names.
std::optional<GAME_MODE> ParseModeName(std::string_view name);

}  // namespace hexpop
