/*
 * Checks the points paid for moves left after a win, and how the name of a score popup is read.
 * The bonus tests start a level, trigger the win sequence and let the backend run, then compare
 * moves, score and recorded score events. The name test needs no game at all.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flow/PlayFixture.h"
#include "objects/ScoreAdd.h"

namespace hexpop {
namespace {

using MoveLeftBonusTest = test::PlayFixture;

TEST_F(MoveLeftBonusTest, FourMovesLeftPayAHundredAndTwentyMoreEach) {
    Start(20);
    game->uiOrder->m_Moves = 4;
    // Drops earlier events so that the list below holds the bonus payments alone.
    events.scores.clear();
    game->controller->StartWinSequence();
    ASSERT_TRUE(backend.RunUntil([&] { return !game->moveLeftBonus->IsRunning(); }, 10.0));
    // The payment starts at 100 and grows by 20 per move; the four add up to the 520 checked
    // below.
    EXPECT_EQ(events.scores, (std::vector<int>{100, 120, 140, 160}));
    EXPECT_EQ(game->uiOrder->m_Moves, 0);
    EXPECT_EQ(game->uiOrder->m_Score, 520);
}

TEST_F(MoveLeftBonusTest, ANewLevelEndsTheBonus) {
    Start(20);
    game->controller->StartWinSequence();
    // Long enough to be inside the win sequence when the next level starts; what is left of it
    // must not use up the new level's moves or add to its score.
    backend.RunFor(0.1);
    Start(21);
    const int32_t moves = game->uiOrder->m_Moves;
    backend.RunFor(2.0);
    EXPECT_EQ(game->uiOrder->m_Moves, moves);
    EXPECT_EQ(game->uiOrder->m_Score, 0);
}

TEST(ScoreAdd, ANameShowsItsPointsInItsColour) {
    struct Case {
        const char* name;
        std::string text;
        OBJECT_COLOR color;
    };
    // The number before the underscore picks the colour, with 0 and 8 giving none; points that are
    // not a number read as 10.
    const Case cases[] = {
        {"5_20", "20", OBJECT_COLOR::PURPLE}, {"1_120", "120", OBJECT_COLOR::BLUE}, {"0_10", "10", OBJECT_COLOR::NONE},
        {"8_40", "40", OBJECT_COLOR::NONE},   {"3_xy", "10", OBJECT_COLOR::ORANGE},
    };
    for (const Case& c : cases) {
        const auto look = ReadScoreAddName(c.name);
        ASSERT_TRUE(look.has_value()) << c.name;
        EXPECT_EQ(look->text, c.text) << c.name;
        EXPECT_EQ(look->color, c.color) << c.name;
    }
    EXPECT_FALSE(ReadScoreAddName("3_5").has_value());
}

}  // namespace
}  // namespace hexpop
