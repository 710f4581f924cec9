// Plays many levels with the level bot on every core and sums up how each
// level went.
//
// A sim session holds process-wide state (pools, random source, game
// manager), so the work is spread over worker processes, never threads:
// each forked worker takes levels one at a time from a shared queue, plays
// each level once per seed and writes one fixed-size record per level back
// to the parent, which files the records by level and returns them in the
// order the levels were given. A worker that dies leaves its level reported
// as an error; the others go on.
//
// Every game is played on a session of its own, seeded with its trial's
// seed: what a session played before (pooled objects handed out in another
// order, the game clock, the phase of the physics step) would change later
// games, and which levels a worker plays depends on the number of workers
// and their timing. So a game's result depends on its level and trial
// alone, and a report on neither the worker count nor the level order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "LevelBot.h"

namespace hexpop {

// What a worker sends back for one level: sums over its runs.
struct BotTaskResult {
    static constexpr std::size_t ERROR_CAPACITY = 160;

    uint32_t task = 0;  // index of the level in the list given
    int32_t mode = -1;  // GAME_MODE, -1 when no run started
    int32_t runs = 0;   // runs played to an outcome
    int32_t wins = 0;
    int32_t errors = 0;        // runs that failed to play
    int64_t movesLeftSum = 0;  // over wins
    int64_t starsSum = 0;
    int64_t shotsSum = 0;
    int64_t scoreSum = 0;
    int64_t targetShare = 0;          // per mille of the target collected, summed over runs
    char error[ERROR_CAPACITY] = {};  // the first error, cut to fit
};

struct BotLevelStats {
    int32_t level = 0;
    int32_t mode = -1;
    int32_t runs = 0;
    int32_t wins = 0;
    int32_t errors = 0;
    int64_t movesLeftSum = 0;
    int64_t starsSum = 0;
    int64_t shotsSum = 0;
    int64_t scoreSum = 0;
    int64_t targetShare = 0;
    std::string error;

    double WinRate() const { return runs ? double(wins) / runs : 0.0; }
    double MeanMovesLeft() const { return wins ? double(movesLeftSum) / wins : 0.0; }
    double MeanStars() const { return runs ? double(starsSum) / runs : 0.0; }
    double MeanShots() const { return runs ? double(shotsSum) / runs : 0.0; }
    // Mean share of the target collected, 0 to 1.
    double MeanTargetShare() const { return runs ? double(targetShare) / 1000.0 / runs : 0.0; }
};

struct BotOptions {
    std::string bundlePath;  // empty: the default bundle
    uint64_t firstSeed = 1;  // runs use seeds firstSeed, firstSeed + 1, ...
    BotSettings settings;
    // Called in the parent after each level's record has arrived.
    std::function<void(std::size_t done, std::size_t total)> progress;
};

// Plays every level `seeds` times on `workers` processes (0: one per
// hardware thread). No sim session may exist in the calling process while
// it runs. The result has one entry per level, in the order given.
std::vector<BotLevelStats> RunBot(const std::vector<BotLevel>& levels, int32_t seeds, int32_t workers = 0,
                                  const BotOptions& options = {});

// One game of `level` with `seed` on a fresh session in this process. No
// other sim session may exist in the process meanwhile.
BotRun PlayBotGame(const BotLevel& level, uint64_t seed, const BotOptions& options);

// Plays one level `seeds` times in this process (seeds options.firstSeed
// on), each game as PlayBotGame.
BotTaskResult PlayLevelRuns(const BotLevel& level, uint32_t task, int32_t seeds, const BotOptions& options);

// Files worker records by level: one entry per level in the order given,
// whatever order the records came in. A level without a record is an
// error ("no result"); a second record for a level is ignored.
std::vector<BotLevelStats> MergeBotResults(const std::vector<BotLevel>& levels,
                                           const std::vector<BotTaskResult>& results);

// The summary CSV: a header line, then per level
// level,mode,wins,runs,win_rate,mean_moves_left,mean_stars,mean_shots.
void WriteBotCsv(std::ostream& out, const std::vector<BotLevelStats>& stats);

// "level 7: win 83% (5/6), moves left 4.2, stars 1.7, shots 21.3", or the
// level's error.
std::string FormatBotLine(const std::string& label, const BotLevelStats& stats);

int32_t DefaultBotWorkers();

}  // namespace hexpop
