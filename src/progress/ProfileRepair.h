// Repairs a profile read from the settings store or a cloud copy whose
// entries lie outside what the game can hold: negative coins or booster
// stock become 0; the level reached is held to 1 .. MAX_LEVEL + 1 and the
// level played to 1 .. MAX_LEVEL + 1 (the offer past the last level); star and crown lists longer than
// MAX_LEVEL lose the extra entries, stars outside 0 .. 3 are held to that
// range and a crown other than −1, 0 or 1 becomes 0 (undecided); a booster
// list gets exactly one stock per booster (an entry for a booster that does
// not exist is dropped, a missing one reads 0).
//
// RepairProfile changes the record in memory only and returns one line
// naming what it changed (empty when nothing was out of range); the caller
// logs that line once.
#pragma once

#include <string>

namespace hexpop {

class PlayerInfo;

std::string RepairProfile(PlayerInfo& profile);

}  // namespace hexpop
