// The `bot` command of hexpop-levels: plays levels with the level bot.
//
//   bot LEVEL... [--bundle PATH] [--seeds K] [--jobs J]
//       LEVEL is a level number of the bundle, a range such as 1-200, or
//       the path of a level text. Prints one line per level:
//       "level 7: win 83% (5/6), moves left 4.2, stars 1.7, shots 21.3".
//   bot --report FILE.csv [--levels LIST] [--bundle PATH] [--seeds K] [--jobs J]
//       Plays the levels of LIST (numbers and ranges, comma separated;
//       default every level of the bundle) and writes the summary CSV,
//       with progress on standard error.
//
// K runs per level use seeds 1..K (default 6); J worker processes
// (default one per hardware thread).
#pragma once

#include <string>
#include <vector>

namespace hexpop {

// `args` are the words after the command name (a leading "bot" is
// skipped). Returns the exit status: 0 when every run was played, 1 when a
// level or file could not be played or written, 2 on a usage error.
int RunBotCommand(const std::vector<std::string>& args, const std::string& defaultBundle);

// Help text of the command, for the program's usage.
const char* BotCommandUsage();

}  // namespace hexpop
