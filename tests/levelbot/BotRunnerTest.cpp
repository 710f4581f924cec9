// Levels played by worker processes come back filed by level, the same as
// when one process plays them all, and the summary CSV follows that order.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "BotLevels.h"
#include "level/MapInfo.h"
#include "levelbot/BotRunner.h"
#include "platform/TempDir.h"
#include "sim/SimSession.h"

namespace hexpop {
namespace {

using namespace hexpop::test;

BotTaskResult Record(uint32_t task, int32_t mode, int32_t runs, int32_t wins, int64_t movesLeft, int64_t stars,
                     int64_t shots) {
    BotTaskResult r;
    r.task = task;
    r.mode = mode;
    r.runs = runs;
    r.wins = wins;
    r.movesLeftSum = movesLeft;
    r.starsSum = stars;
    r.shotsSum = shots;
    return r;
}

TEST(BotRunnerTest, RecordsAreFiledInLevelOrderWhateverOrderTheyArrive) {
    const std::vector<BotLevel> levels = {{12, std::nullopt}, {3, std::nullopt}, {40, std::nullopt}, {7, std::nullopt}};
    BotTaskResult failed = Record(0, 0, 5, 2, 6, 3, 90);
    failed.errors = 1;
    std::strcpy(failed.error, "level 12: broken");
    // Workers finish out of order; task 2 never reports; task 3 twice.
    const std::vector<BotTaskResult> arrived = {Record(3, 3, 6, 6, 30, 15, 60), failed, Record(1, 1, 6, 3, 9, 5, 111),
                                                Record(3, 2, 1, 0, 0, 0, 1)};
    const std::vector<BotLevelStats> stats = MergeBotResults(levels, arrived);
    ASSERT_EQ(stats.size(), 4u);
    EXPECT_EQ(stats[0].level, 12);
    EXPECT_EQ(stats[0].error, "level 12: broken");
    EXPECT_EQ(stats[1].level, 3);
    EXPECT_EQ(stats[1].wins, 3);
    EXPECT_EQ(stats[2].level, 40);
    EXPECT_EQ(stats[2].runs, 0);
    EXPECT_EQ(stats[2].errors, 1);
    EXPECT_EQ(stats[3].level, 7);
    EXPECT_EQ(stats[3].wins, 6) << "the first record of a level counts";

    std::ostringstream csv;
    WriteBotCsv(csv, stats);
    EXPECT_EQ(csv.str(),
              "level,mode,wins,runs,win_rate,mean_moves_left,mean_stars,mean_shots\n"
              "12,DINO,2,5,0.4000,3.00,0.60,18.00\n"
              "3,DINO_ROTATE,3,6,0.5000,3.00,0.83,18.50\n"
              "40,,0,0,0.0000,0.00,0.00,0.00\n"
              "7,RUBY,6,6,1.0000,5.00,2.50,10.00\n");
    EXPECT_EQ(FormatBotLine("level 3", stats[1]), "level 3: win 50% (3/6), moves left 3.0, stars 0.8, shots 18.5");
    EXPECT_EQ(FormatBotLine("level 40", stats[2]).rfind("level 40: error: ", 0), 0u);
}

// Runs in the test process only after the workers are done: the pools and
// the random source are process-wide, so no session may live while they run.
TEST(BotRunnerTest, WorkerProcessesGiveWhatOneProcessGives) {
    const std::vector<BotLevel> levels = {
        {1, MixedColourDinoLevel()}, {2, HopelessRubyLevel()}, {3, EasyDinoLevel()}, {4, MixedColourDinoLevel()}};
    std::vector<std::size_t> progress;
    BotOptions options;
    options.firstSeed = 5;
    options.progress = [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, levels.size());
        progress.push_back(done);
    };
    const std::vector<BotLevelStats> parallel = RunBot(levels, 1, 3, options);
    EXPECT_EQ(progress, (std::vector<std::size_t>{1, 2, 3, 4}));

    std::vector<BotTaskResult> alone;
    for (uint32_t i = 0; i < levels.size(); ++i) alone.push_back(PlayLevelRuns(levels[i], i, 1, options));
    const std::vector<BotLevelStats> expected = MergeBotResults(levels, alone);

    ASSERT_EQ(parallel.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(levels[i].number));
        EXPECT_EQ(parallel[i].level, levels[i].number);
        EXPECT_EQ(parallel[i].errors, 0) << parallel[i].error;
        EXPECT_EQ(parallel[i].runs, 1);
        EXPECT_EQ(parallel[i].wins, expected[i].wins);
        EXPECT_EQ(parallel[i].movesLeftSum, expected[i].movesLeftSum);
        EXPECT_EQ(parallel[i].starsSum, expected[i].starsSum);
        EXPECT_EQ(parallel[i].shotsSum, expected[i].shotsSum);
        EXPECT_EQ(parallel[i].scoreSum, expected[i].scoreSum);
    }
    EXPECT_EQ(parallel[1].wins, 0);
    EXPECT_EQ(parallel[2].wins, 1);
}

// Which levels a worker plays before a level depends on the worker count
// and on timing. The last level's second game came out differently after
// level 8 of the test bundle as long as a worker kept one session for all
// its games: the report must not change with the worker count.
TEST(BotRunnerTest, AReportIsTheSameWithOneWorkerAndWithFour) {
    const std::string text = test::ReadBytes(std::string(HEXPOP_SOURCE_DIR) + "/tests/levelbot/data/history_level.txt");
    const MapParseResult parsed = LoadFromJson(text);
    ASSERT_TRUE(parsed) << parsed.error;
    const std::vector<BotLevel> levels = {{8, std::nullopt}, {9, *parsed.map}};
    BotOptions options;
    options.bundlePath = HEXPOP_TEST_BUNDLE;
    std::ostringstream one, four;
    WriteBotCsv(one, RunBot(levels, 2, 1, options));
    WriteBotCsv(four, RunBot(levels, 2, 4, options));
    EXPECT_EQ(one.str(), four.str());
    EXPECT_NE(one.str().find("\n9,DINO,2,2,"), std::string::npos) << one.str();
}

}  // namespace
}  // namespace hexpop
