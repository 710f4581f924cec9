// The level bot playing through a sim session, and its shot forecast held
// against what the game really does.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "BotLevels.h"
#include "board/Board.h"
#include "flow/GameScene.h"
#include "levelbot/LevelBot.h"
#include "levelbot/ShotForecast.h"
#include "shooting/Gun.h"
#include "shooting/PlayerBubble.h"
#include "sim/SimSession.h"

namespace hexpop {
namespace {

using namespace hexpop::test;

class LevelBotTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.Ready()) << session.StartError(); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove(m_File, ec);
    }

    // Starts `map` as a level file with the given seed.
    void Load(const MapInfo& map, uint64_t seed) {
        {
            std::ofstream file(m_File, std::ios::trunc);
            file << ToJson(map);
        }
        session.Execute("seed " + std::to_string(seed));
        const std::string reply = *session.Execute("load-file " + m_File);
        ASSERT_EQ(reply.rfind("{\"ok\":true", 0), 0u) << reply;
    }
    int32_t ObjectsOnBoard() {
        const Board& board = *session.Game()->board;
        std::set<const BoardObject*> objects;
        for (int32_t x = 0; x < board.ColumnsInUse(); ++x)
            for (int32_t y = 0; y < board.RowsInUse(); ++y)
                if (board.IsOccupied(board.At(x, y))) objects.insert(board.At(x, y).BoardObject);
        return static_cast<int32_t>(objects.size());
    }

    SimSession session{SimSession::Options{}};
    LevelBot bot{session};

private:
    std::string m_File =
        (std::filesystem::temp_directory_path() / ("hexpop-bot-test-" + std::to_string(::getpid()) + ".txt")).string();
};

TEST_F(LevelBotTest, WinsAnEasyLevelWithMovesToSpare) {
    const BotRun run = bot.Play({0, EasyDinoLevel()}, 1);
    ASSERT_TRUE(run.played) << run.error;
    EXPECT_TRUE(run.won);
    EXPECT_FALSE(run.capped);
    EXPECT_EQ(run.mode, static_cast<int32_t>(GAME_MODE::DINO));
    EXPECT_EQ(run.targetProgress, 2);
    EXPECT_GT(run.movesLeft, 0);
    EXPECT_EQ(run.movesLeft + run.shots, 20) << "no move bubbles on this level: every move is a shot or left";
    EXPECT_GE(run.stars, 1);
    EXPECT_GT(run.score, 0);
}

TEST_F(LevelBotTest, LosesWhenOneMoveCannotReachTheTarget) {
    const BotRun run = bot.Play({0, HopelessRubyLevel()}, 1);
    ASSERT_TRUE(run.played) << run.error;
    EXPECT_FALSE(run.won);
    EXPECT_EQ(run.shots, 1);
    EXPECT_EQ(run.movesLeft, 0);
    EXPECT_EQ(run.stars, 0);
    EXPECT_LT(run.targetProgress, run.targetGoal);
}

TEST_F(LevelBotTest, ASeedReplaysTheSameGame) {
    const BotRun first = bot.Play({0, MixedColourDinoLevel()}, 7);
    const std::string firstEnd = *session.Execute("state");
    const BotRun other = bot.Play({0, MixedColourDinoLevel()}, 8);
    const BotRun again = bot.Play({0, MixedColourDinoLevel()}, 7);
    const std::string againEnd = *session.Execute("state");
    ASSERT_TRUE(first.played) << first.error;
    EXPECT_GT(first.shots, 3);
    EXPECT_EQ(firstEnd, againEnd);
    EXPECT_EQ(first.won, again.won);
    EXPECT_EQ(first.shots, again.shots);
    EXPECT_EQ(first.score, again.score);
    EXPECT_EQ(first.movesLeft, again.movesLeft);
    EXPECT_EQ(first.stars, again.stars);
    EXPECT_TRUE(other.played) << other.error;
}

TEST_F(LevelBotTest, ABadLevelIsAnErrorNotAGame) {
    MapInfo broken = EasyDinoLevel();
    broken.steps_num = 0;
    broken.bubbles.push_back({0, 40, 3, false});
    const BotRun run = bot.Play({0, broken}, 1);
    EXPECT_FALSE(run.played);
    EXPECT_FALSE(run.error.empty());
    const BotRun missing = bot.Play({99999, std::nullopt}, 1);
    EXPECT_FALSE(missing.played);
    EXPECT_NE(missing.error.find("99999"), std::string::npos) << missing.error;
    // The session is still good for the next level.
    EXPECT_TRUE(bot.Play({0, EasyDinoLevel()}, 1).won);
}

// A shot on every cell a shot can land on, each from a fresh start: what
// the forecast says pops, falls and counts is what the game does.
TEST_F(LevelBotTest, ForecastAgreesWithTheGameOnEveryLandingCell) {
    // Three colours in blocks, a gap that leaves the right part hanging by
    // the top rows, and three dinos under it; nine dinos are never reached,
    // so no shot ends the level.
    const MapInfo map = MakeLevel("type_1", 9, 30, 7, [](int32_t x, int32_t y) {
        if (y == 7) return x == 1 || x == 4 || x == 9 ? kDino : -1;
        if (y >= 3 && (x == 5 || x == 6)) return -1;
        return (x / 3 + y / 2) % 3;
    });
    Load(map, 3);
    BoardSnapshot start;
    start.Capture(*session.Game()->board, *session.Game()->uiOrder);
    std::vector<CellXY> cells;
    for (int32_t x = 0; x < start.columns; ++x)
        for (int32_t y = 0; y <= start.rows; ++y)
            if (start.IsLandingCell(x, y) && start.At(x, y) < 0) cells.push_back({x, y});
    ASSERT_GT(cells.size(), 20u);

    ShotForecaster forecaster;
    int32_t landingsThatPop = 0, landingsThatDrop = 0, landingsThatFree = 0, flightsThatFree = 0, landingsLeftOut = 0;
    for (const CellXY c : cells) {
        Load(map, 3);
        GameScene& game = *session.Game();
        BoardSnapshot board;
        board.Capture(*game.board, *game.uiOrder);
        const PlayerBubble& loaded = *game.gun->playerBubble;
        // `land` flies straight from the muzzle to the cell, popping the
        // dinos it touches on the way. Whether the last frame of the
        // flight touches one is the frame clock's affair: such landings
        // are left out.
        const Vec2 path[] = {game.gun->anchorDots->Position().xy(), game.board->At(c.X, c.Y).Position};
        std::vector<int32_t> passed, unsure;
        board.PassedThrough(path, passed, unsure);
        if (!unsure.empty()) {
            ++landingsLeftOut;
            continue;
        }
        const ShotForecast f = forecaster.Forecast(board, c.X, c.Y, loaded.m_Id, loaded.m_Color, passed);
        const int32_t before = ObjectsOnBoard();
        const std::string reply = *session.Execute("land " + std::to_string(c.X) + " " + std::to_string(c.Y));
        ASSERT_EQ(reply.rfind("{\"ok\":true", 0), 0u) << reply;
        const std::string where = "landing on (" + std::to_string(c.X) + ", " + std::to_string(c.Y) + ")";
        EXPECT_EQ(ObjectsOnBoard(), before - f.popped - f.fallen + (f.landedStays ? 1 : 0)) << where;
        EXPECT_EQ(game.uiOrder->m_OrderProgress, f.targets) << where;
        landingsThatPop += f.popped > 0;
        landingsThatDrop += f.fallen > 0;
        landingsThatFree += f.targets > static_cast<int32_t>(passed.size());
        flightsThatFree += !passed.empty();
    }
    EXPECT_GT(landingsThatPop, 0);
    EXPECT_GT(landingsThatDrop, 0);
    EXPECT_GT(landingsThatFree, 0);
    EXPECT_GT(flightsThatFree, 0);
    EXPECT_LT(landingsLeftOut, static_cast<int32_t>(cells.size()) / 3);
}

}  // namespace
}  // namespace hexpop
