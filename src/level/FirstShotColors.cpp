/*
 * Looks up a level's opening colour pair in a fixed table.
 */
#include "level/FirstShotColors.h"

#include <array>

namespace hexpop {
namespace {

using C = OBJECT_COLOR;
using Pair = std::array<OBJECT_COLOR, 2>;

constexpr std::array<Pair, 11> kPairs{{
    {C::PURPLE, C::ORANGE},
    {C::BLUE, C::RED},
    {C::BLUE, C::RED},
    {C::GREEN, C::PURPLE},
    {C::RED, C::GREEN},
    {C::RED, C::BLUE},
    {C::GREEN, C::ORANGE},
    {C::NONE, C::NONE},
    {C::RED, C::ORANGE},
    {C::RED, C::ORANGE},
    {C::BLUE, C::RED},
}};

}  // namespace

std::span<const OBJECT_COLOR> FirstShotColors(int32_t level) {
    // Levels count from 1 and the table from 0; anything outside the table gives an empty span.
    if (level < 1 || level > static_cast<int32_t>(kPairs.size())) return {};
    const Pair& pair = kPairs[static_cast<std::size_t>(level - 1)];
    // A NONE entry marks a level without a pair, such as level 8 at index 7.
    if (pair[0] == C::NONE) return {};
    return pair;
}

}  // namespace hexpop
