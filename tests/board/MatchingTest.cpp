/*
 * Plays single shots on a small hex board and checks what they do to cells, pop delays, scores,
 * sounds, boosters and count-downs. A typical test lays a ceiling row, places objects around a
 * landing cell, calls Shoot there, then reads the board, the recorded pops and the counters;
 * others call one board method directly. Tests that loop over cases share one board, so they empty
 * the field between rounds and set again by hand the counters they depend on, because ClearField
 * leaves the combo running. Casts to probe types hold only while the pools hand out those types,
 * which is why some fixtures preload their own.
 */
#include <algorithm>
#include <cmath>

#include "ShotFixture.h"
#include "objects/KindSets.h"

namespace hexpop::test::resolve {
namespace {

using enum OBJECT_ID;
using C = OBJECT_COLOR;

// Delays are sums and quotients of floats, so they are compared within this margin and not for
// equality.
constexpr float kEps = 1e-4f;

class MatchingTest : public BoardShotTest {
protected:
    // Gives only the distance part of a delay, so the result is 0 for the landing cell itself. Pop
    // expectations add the fixed part on top, which is 0.1 for an ordinary match.
    float DelayFrom(int32_t x, int32_t y, int32_t rx, int32_t ry) {
        return Board::CalculateTimeDelay(board.At(x, y).Position, board.At(rx, ry).Position);
    }
};

// Pins the exact order of the match list. A breadth-first walk would list (3, 2) straight after
// (5, 2), while the expected list goes through (6, 2) and (6, 3) first.
TEST_F(MatchingTest, CheckMatchIsDepthFirstInNeighbourOrder) {
    Ceiling(C::BLUE);
    Bubble(5, 2, C::RED);
    Bubble(6, 2, C::RED);
    Bubble(3, 2, C::RED);
    Bubble(7, 3, C::GREEN);
    Place(DINO_COLOR, 6, 3, C::RED);  // any kind of the colour joins
    Tile& root = board.At(4, 2);
    Bubble(4, 2, C::RED);
    // The caller puts the root in the list before the walk. CheckMatch adds only what it finds
    // from there, so the root appears once in the expected list.
    board.perShot.tileMatches = {&root};
    board.CheckMatch(root);
    // Right first and on from there before coming back left.
    const std::vector<Tile*> expected = {&root, &board.At(5, 2), &board.At(6, 2), &board.At(6, 3), &board.At(3, 2)};
    EXPECT_EQ(board.perShot.tileMatches, expected);
    // The green bubble touches (6, 2) and stayed out of the red group, yet it matches when asked
    // for its own colour. This shows that colour kept it out, not its kind or place.
    EXPECT_TRUE(board.IsMatched(board.At(7, 3), C::GREEN));
    EXPECT_FALSE(board.IsMatched(board.At(5, 2), C::RED)) << "already listed";
    EXPECT_FALSE(board.IsMatched(board.At(8, 2), C::RED)) << "empty";
}

TEST_F(MatchingTest, ColourlessObjectsNeverMatch) {
    Ceiling(C::BLUE);
    Place(BOMB_THREE, 5, 2);
    Place(STONE, 3, 2);
    Tile& root = board.At(4, 2);
    Place(METEOR, 4, 2);
    board.perShot.tileMatches = {&root};
    board.CheckMatch(root);
    EXPECT_EQ(board.perShot.tileMatches.size(), 1u);
    // The stone's colour equals the colour asked for, since both are NONE, and the answer must
    // still be false. Otherwise colourless objects would form groups with each other.
    EXPECT_FALSE(board.IsMatched(board.At(3, 2), C::NONE));
}

// The two lists split the neighbours by kind: the diamond is reported by CheckNearbyMatch and the
// bomb and the hexa by CheckNearby. The ceiling bubbles above (5, 2) are in neither.
TEST_F(MatchingTest, NearbyListsEachObjectOnce) {
    Ceiling(C::BLUE);
    Place(BUBBLE_HEXA, 5, 4);  // covers (5, 3) and (6, 3), both beside (5, 2)
    Place(BOMB_THREE, 4, 2);
    Place(DIAMOND, 6, 2);
    const Tile& root = board.At(5, 2);
    const std::vector<Tile*> nearby = board.CheckNearby(root);
    // The hexa is met at (5, 3) and again at (6, 3). It is listed under the cell met first, so a
    // caller acting on the list hits it once.
    EXPECT_EQ(nearby, (std::vector<Tile*>{&board.At(4, 2), &board.At(5, 3)}));
    EXPECT_EQ(board.CheckNearbyMatch(root), std::vector<Tile*>{&board.At(6, 2)});
    // Starts with a stale entry to show that the overload with an output list replaces the
    // contents and does not append to them.
    std::vector<Tile*> out{&board.At(0, 0)};
    board.CheckNearby(root, out);
    EXPECT_EQ(out, nearby);
}

TEST_F(MatchingTest, ThreePopTwoDoNot) {
    for (const bool third : {false, true}) {
        SCOPED_TRACE(third ? "size 3" : "size 2");
        ClearField();
        board.perLevel.comboCount = 0;
        Ceiling(C::BLUE);
        Bubble(3, 2, C::RED);
        if (third) Bubble(5, 2, C::RED);
        Shoot(4, 2, C::RED);
        EXPECT_EQ(Empty(3, 2), third);
        EXPECT_EQ(Empty(4, 2), third);
        EXPECT_EQ(board.perLevel.comboCount, third ? 1 : 0);
        // The pair leaves at least one colour held back, and the group of three clears the list.
        // The refill of the gun reads this list when it picks colours.
        EXPECT_EQ(board.perLevel.ignoreColors.empty(), third) << "matching empties the held-back colours";
    }
}

// Covers both edges of the praise: a group of 7 gets nothing, 8 and 9 get the GREAT effect with
// Cheer4, and 10 keeps the effect but changes to another cheer.
TEST_F(MatchingTest, BigGroupsShowGreatAndCheer) {
    struct Case {
        int size;
        bool great;
        bool cheer4;
    };
    for (const Case c : {Case{7, false, false}, Case{8, true, true}, Case{9, true, true}, Case{10, true, false}}) {
        SCOPED_TRACE(c.size);
        ClearField();
        backend.ClearSounds();
        gameEvents.effects.clear();
        Ceiling(C::BLUE);
        // The row holds one bubble less than the group, as the shot adds the last. For size 8 the
        // bubbles fill columns 0 to 6 and the shot lands at 7.
        for (int32_t x = 0; x < c.size - 1; ++x) Bubble(x, 2, C::RED);
        Shoot(c.size - 1, 2, C::RED);
        EXPECT_EQ(gameEvents.Count(EFFECT_ID::GREAT), c.great ? 1 : 0);
        EXPECT_EQ(SoundCount(SoundName::Cheer4), c.cheer4 ? 1 : 0);
        // Which of the three cheers plays is left open, so their counts are added up and the sum
        // must be exactly one.
        const int others =
            SoundCount(SoundName::Cheer1) + SoundCount(SoundName::Cheer2) + SoundCount(SoundName::Cheer3);
        EXPECT_EQ(others, c.size >= 10 ? 1 : 0);
    }
}

TEST_F(MatchingTest, DelaysGrowWithDistanceAndMaxDelayIsTheLargest) {
    Ceiling(C::BLUE);
    for (int32_t x = 3; x <= 8; ++x) Bubble(x, 2, C::RED);
    // The shot lands at the left end, so the distance grows steadily with the column and each pop
    // can be compared with the one to its left.
    Shoot(2, 2, C::RED);
    ASSERT_EQ(pops.size(), 7u);
    float largest = 0;
    for (int32_t x = 2; x <= 8; ++x) {
        const PopRecord* p = PopAt(x, 2);
        ASSERT_NE(p, nullptr) << x;
        EXPECT_NEAR(p->delay, DelayFrom(x, 2, 2, 2) + 0.1f, kEps) << x;
        if (x > 2) {
            EXPECT_GT(p->delay, PopAt(x - 1, 2)->delay);
        }
        largest = std::max(largest, p->delay);
    }
    EXPECT_NEAR(board.perShot.maxDelay, largest, kEps);
    // Checks the formula against plain numbers, not against the board's own function: six columns
    // give 6 * 0.98 / 12 = 0.49, and the fixed 0.1 makes 0.59.
    EXPECT_NEAR(board.perShot.maxDelay, 6 * 0.98f / 12 + 0.1f, kEps);
}

// The shot and (3, 2) are only two reds, one short of a group. The secret turns red during the
// shot and supplies the third, so all three leave and the shot counts as a match.
TEST_F(MatchingTest, RevealedSecretCompletesAPair) {
    Ceiling(C::RED);  // red is the only colour in view: the reveal is red
    Bubble(3, 2, C::RED);
    Place(BUBBLE_SECRET, 5, 2);
    Shoot(4, 2, C::RED);
    for (int32_t x : {3, 4, 5}) EXPECT_TRUE(Empty(x, 2)) << x;
    ASSERT_NE(PopAt(5, 2), nullptr);
    EXPECT_EQ(PopAt(5, 2)->id, BUBBLE);
    EXPECT_EQ(PopAt(5, 2)->color, C::RED);
    // The revealed bubble pops on the usual schedule, its distance plus 0.1. The two that were
    // waiting for it get 0.3 as their fixed part, 0.2 later.
    EXPECT_NEAR(PopAt(5, 2)->delay, DelayFrom(5, 2, 4, 2) + 0.1f, kEps);
    // The pair waits for the reveal.
    EXPECT_NEAR(PopAt(3, 2)->delay, DelayFrom(3, 2, 4, 2) + 0.3f, kEps);
    // The landing cell is at distance 0 from itself, so just the fixed part is left.
    EXPECT_NEAR(PopAt(4, 2)->delay, 0.3f, kEps);
    EXPECT_EQ(board.perLevel.comboCount, 1);
}

// Here three reds are complete without the secret, and the reveal can give either colour in view,
// blue or red. A red reveal pops with the group, and a blue one stays behind as an ordinary
// bubble.
TEST_F(MatchingTest, SecretRevealedInTheShotColourJoinsTheGroup) {
    int joined = 0, stayed = 0;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        ClearField();
        Ceiling(C::BLUE);
        // The ceiling already fills this cell, so it has to be emptied before the secret can take
        // the place.
        board.RemoveFromBoard(5, 1);
        Place(BUBBLE_SECRET, 5, 1);  // top row, beside the landing cell
        Bubble(3, 2, C::RED);
        Bubble(5, 2, C::RED);
        // Seeded after the layout and right before the shot, so that random numbers drawn while
        // placing objects cannot shift the result of a seed.
        Random::Current().Seed(seed);
        Shoot(4, 2, C::RED);
        if (const PopRecord* p = PopAt(5, 1)) {
            ++joined;
            EXPECT_EQ(p->id, BUBBLE);
            EXPECT_EQ(p->color, C::RED);
            EXPECT_NEAR(p->delay, DelayFrom(5, 1, 4, 2) + 0.1f, kEps);
        } else {
            ++stayed;
            ASSERT_NE(At(5, 1), nullptr);
            EXPECT_EQ(At(5, 1)->m_Id, BUBBLE);
            EXPECT_EQ(At(5, 1)->m_Color, C::BLUE);
        }
    }
    // Both outcomes must turn up among the sixteen seeds. Without these checks the test would
    // still pass if one branch were never run.
    EXPECT_GT(joined, 0);
    EXPECT_GT(stayed, 0);
}

// The changed object at (6, 2) touches (5, 2) but not the landing cell, so it is reached through a
// popped member of the group. What replaces it depends on its kind, and the colour is that of the
// shot.
TEST_F(MatchingTest, PopTurnsNeighboursIntoTheShotColour) {
    struct Case {
        OBJECT_ID before, after;
    };
    for (const Case c :
         {Case{POISON_BUBBLE, BUBBLE_CONSUME_MOVE}, Case{DIAMOND, BUBBLE}, Case{DINO_COLOR_DIAMOND, DINO_COLOR}}) {
        SCOPED_TRACE(EnumName(c.before));
        ClearField();
        Ceiling(C::BLUE);
        BoardObject& old = Place(c.before, 6, 2);
        Bubble(3, 2, C::RED);
        Bubble(5, 2, C::RED);
        Shoot(4, 2, C::RED);
        BoardObject* now = At(6, 2);
        ASSERT_NE(now, nullptr);
        // The cell must hold a different object, not the old one with a new kind and colour.
        ASSERT_NE(now, &old);
        EXPECT_EQ(now->m_Id, c.after);
        EXPECT_EQ(now->m_Color, C::RED);
        EXPECT_EQ(now->Parent(), board.bubbleGroup.get());
        // The replacement appears when the bubble beside it pops, so the delay is measured from
        // (5, 2), one column from the shot: 0.98 / 12 + 0.1, about 0.18.
        const float d = DelayFrom(5, 2, 4, 2) + 0.1f;
        EXPECT_NEAR(static_cast<PopProbe*>(now)->appearDelay, d, kEps);
        EXPECT_TRUE(old.ActiveInHierarchy()) << "the old object leaves after the pop's delay";
        // Goes just past the delay, because the cell changes hands at once while the old object
        // stays visible until then.
        RunFor(d + 0.05);
        EXPECT_FALSE(old.ActiveInHierarchy());
    }
}

// Both (3, 2) and (4, 2) pop and both touch the balloon. Counting a hit for each would take it
// from 2 to 0 and remove it, so the damage has to be limited to one per shot.
TEST_F(MatchingTest, TwoHitBalloonBesideTwoPopsLosesOneHitPoint) {
    Ceiling(C::BLUE);
    auto& balloon = static_cast<HitPointProbe&>(Place(BALLOON_2HP, 4, 3));  // under (3, 2) and (4, 2)
    Bubble(3, 2, C::RED);
    Bubble(5, 2, C::RED);
    Shoot(4, 2, C::RED);
    EXPECT_TRUE(Empty(3, 2));
    EXPECT_EQ(At(4, 3), &balloon);
    EXPECT_EQ(balloon.HitPoints(), 1);
}

// The bat is beside the landing cell and comes before matching: the shot disappears, the two reds
// stay although they would make three, and no combo is counted.
TEST_F(MatchingTest, BatEatsTheShotEvenWhenItCompletesAGroup) {
    for (const int hits : {2, 1}) {
        SCOPED_TRACE(hits);
        ClearField();
        Ceiling(C::BLUE);
        auto& bat = static_cast<HitPointProbe&>(Place(BAT, 4, 3));
        // The bat starts with two hit points, so one hit beforehand sets up the case in which the
        // shot takes its last.
        if (hits == 1) bat.TakeDamage();
        Bubble(3, 2, C::RED);
        Bubble(5, 2, C::RED);
        Shoot(4, 2, C::RED);
        EXPECT_TRUE(Empty(4, 2));
        EXPECT_FALSE(Empty(3, 2));
        EXPECT_FALSE(Empty(5, 2));
        EXPECT_EQ(bat.HitPoints(), hits - 1);
        EXPECT_EQ(Empty(4, 3), hits == 1) << "a bat without hit points leaves";
        EXPECT_EQ(board.perLevel.comboCount, 0);
        // The cell is free at once, but the record of the shot's pop is looked up only after the
        // scene has run for a while.
        RunFor(0.25);
        ASSERT_NE(PopAt(4, 2), nullptr);
        EXPECT_EQ(PopAt(4, 2)->id, BUBBLE);
    }
}

// The lone red bubble finds no partner and is replaced by a second moss in its own cell, which
// loses the shot's colour.
TEST_F(MatchingTest, MossTakesOverALoneBubble) {
    Ceiling(C::BLUE);
    Place(MOSS, 5, 2);
    Shoot(4, 2, C::RED);
    ASSERT_NE(At(4, 2), nullptr);
    EXPECT_EQ(At(4, 2)->m_Id, MOSS);
    EXPECT_EQ(At(4, 2)->m_Color, C::NONE);
}

// Without a shot colour the meteor and the rainbow have nothing to collect, so they pop by
// themselves. The red at (6, 2) touches the special and shows this: it survives the boomerang and
// goes only when the lightning sweeps the row.
TEST_F(MatchingTest, ColourlessShotSetsOffMeteorAndRainbowAsPlainPops) {
    for (const OBJECT_ID shot : {BOOMERANG, LIGHTING}) {
        for (const OBJECT_ID special : {METEOR, RAINBOW_THREE}) {
            SCOPED_TRACE(EnumName(shot) + " beside " + EnumName(special));
            ClearField();
            // Each round looks up a pop at the same cell (5, 2), so a record left by the round
            // before could be taken for this one.
            pops.clear();
            Ceiling(C::BLUE);
            Place(special, 5, 2);
            Bubble(6, 2, C::RED);
            Bubble(5, 3, C::RED);
            Shoot(4, 2, C::NONE, shot);
            EXPECT_EQ(board.perShot.rootColor, C::NONE);
            EXPECT_TRUE(Empty(5, 2));
            ASSERT_NE(PopAt(5, 2), nullptr);
            // The lightning's row reaches the special first, at its cell delay.
            EXPECT_NEAR(PopAt(5, 2)->delay, shot == LIGHTING ? 0.1f + DelayFrom(5, 2, 4, 2) : 0.1f, kEps);
            // The lightning sweeps its row; a boomerang next to a set-off
            // object does not fire and stays.
            EXPECT_EQ(Empty(6, 2), shot == LIGHTING);
            EXPECT_EQ(Empty(4, 2), shot == LIGHTING);
            EXPECT_EQ(board.perLevel.comboCount, 0);
        }
    }
}

TEST_F(MatchingTest, LoneSpecialShotsFireTheirOwnEffect) {
    struct Case {
        OBJECT_ID shot;
        bool resetsBooster1, resetsBooster2;
    };
    int resets = 0;
    eventBus.StartListening(EventManager::RESET_BOOSTER_BUTTON, [&] { ++resets; });
    for (const Case c : {Case{BOMB_FIVE, false, true}, Case{BOOMERANG, true, false}, Case{LIGHTING, false, false},
                         Case{METEOR, false, false}}) {
        SCOPED_TRACE(EnumName(c.shot));
        ClearField();
        resets = 0;
        // Both boosters start powered in each round, so a shot that switches off the wrong one, or
        // both, is noticed.
        booster1.m_IsPowered = booster2.m_IsPowered = true;
        Ceiling(C::BLUE);
        Shoot(4, 2, C::NONE, c.shot);
        EXPECT_TRUE(Empty(4, 2));
        ASSERT_NE(PopAt(4, 2), nullptr);
        EXPECT_NEAR(PopAt(4, 2)->delay, 0.1f, kEps);
        EXPECT_EQ(booster1.m_IsPowered, !c.resetsBooster1);
        EXPECT_EQ(booster2.m_IsPowered, !c.resetsBooster2);
        EXPECT_EQ(resets, c.resetsBooster1 || c.resetsBooster2 ? 1 : 0);
    }
}

// The booster starts half charged. A match adds a sixth, giving 0.5 + 1/6 or about 0.67, and
// setting off a bomb keeps the 0.5. A lone shot loses the charge, and so does popping a balloon,
// although that shot clears cells too.
TEST_F(MatchingTest, ComboChargeAndItsLoss) {
    enum class Layout { Alone, BesideBomb, BesideBalloon, Match };
    struct Case {
        const char* name;
        Layout layout;
        float progress;
    };
    for (const Case c :
         {Case{"lone", Layout::Alone, 0.0f}, Case{"bomb set off", Layout::BesideBomb, 0.5f},
          Case{"balloon popped", Layout::BesideBalloon, 0.0f}, Case{"match", Layout::Match, 0.5f + 1.0f / 6}}) {
        SCOPED_TRACE(c.name);
        ClearField();
        // The charge carries over from shot to shot, so each case begins with a fresh booster.
        booster2 = PowerBooster{};
        booster2.m_Progress = 0.5f;
        Ceiling(C::BLUE);
        if (c.layout == Layout::BesideBomb) Place(BOMB_THREE, 5, 2);
        if (c.layout == Layout::BesideBalloon) Place(BALLOON, 5, 2);
        if (c.layout == Layout::Match) {
            Bubble(3, 2, C::RED);
            Bubble(5, 2, C::RED);
        }
        Shoot(4, 2, C::RED);
        EXPECT_NEAR(booster2.m_Progress, c.progress, kEps);
        if (c.layout == Layout::BesideBomb || c.layout == Layout::BesideBalloon) {
            EXPECT_TRUE(Empty(5, 2));
            EXPECT_TRUE(Empty(4, 2)) << "a bubble beside a set-off object pops";
        }
    }
}

// The steps form one sequence and their order matters: the combo runs through ClearField as 1, 2,
// 3 and drops to 0 at the first miss.
TEST_F(MatchingTest, CharactersReactToEachShot) {
    struct Step {
        int32_t moves;
        bool match;
        AnimRequest anim;
        int32_t combo;
    };
    // With 10 moves the first match asks for "shoot" and the second in a row for "combo1". With 5
    // moves "fear" wins whether the shot matches or not, so few moves count for more than the
    // combo.
    const Step steps[] = {
        {10, true, {"shoot", false, false}, 1}, {10, true, {"combo1", false, true}, 2},
        {5, true, {"fear", true, false}, 3},    {10, false, {"shoot", false, false}, 0},
        {5, false, {"fear", true, false}, 0},
    };
    for (const Step& s : steps) {
        ClearField();
        hooks.anims.clear();
        order.m_Moves = s.moves;
        Ceiling(C::BLUE);
        Bubble(3, 2, C::RED);
        if (s.match) Bubble(5, 2, C::RED);
        Shoot(4, 2, C::RED);
        EXPECT_EQ(hooks.anims, std::vector<AnimRequest>{s.anim}) << s.anim.anim;
        EXPECT_EQ(board.perLevel.comboCount, s.combo);
    }
}

TEST_F(MatchingTest, ScoresFollowTheCombo) {
    struct Case {
        int32_t combo, pop, fall;
    };
    // From the second match in a row each step adds 2 to a pop, so combo 4 gives 10 + 2 * 3 = 16
    // and combo 10 gives 10 + 2 * 9 = 28. A fall is worth twice a pop. Combos 0 and 1 score the
    // same.
    for (const Case c : {Case{0, 10, 20}, Case{1, 10, 20}, Case{2, 12, 24}, Case{4, 16, 32}, Case{10, 28, 56}}) {
        board.perLevel.comboCount = c.combo;
        EXPECT_EQ(board.AddScoreNoEffect(0), c.pop) << c.combo;
        EXPECT_EQ(board.AddScoreNoEffect(1), c.fall) << c.combo;
    }
    // Type 2 has its own counter and ignores the combo, which is still 10 here. The first call
    // gives 100, the next 20 more, and each call raises the counter.
    board.perLevel.moveLeftCount = 0;
    EXPECT_EQ(board.AddScoreNoEffect(2), 100);
    EXPECT_EQ(board.AddScoreNoEffect(2), 120);
    EXPECT_EQ(board.perLevel.moveLeftCount, 2);
    const std::size_t reported = gameEvents.scores.size();
    const int32_t score = order.m_Score;
    EXPECT_EQ(board.AddScoreNoEffect(3), 0);
    EXPECT_EQ(gameEvents.scores.size(), reported) << "unknown types score nothing";
    EXPECT_EQ(order.m_Score, score);
}

// At the largest combo the score formula no longer fits in 32 bits. Score, total and both counters
// must stop at INT32_MAX, since signed overflow is undefined behaviour in C++.
TEST_F(MatchingTest, ScoresAndCombosSaturate) {
    board.perLevel.comboCount = INT32_MAX;
    EXPECT_EQ(board.AddScoreNoEffect(0), INT32_MAX);
    EXPECT_EQ(board.AddScoreNoEffect(1), INT32_MAX);
    EXPECT_EQ(order.m_Score, INT32_MAX);
    board.perLevel.moveLeftCount = INT32_MAX;
    EXPECT_EQ(board.AddScoreNoEffect(2), INT32_MAX);
    EXPECT_EQ(board.perLevel.moveLeftCount, INT32_MAX);

    ClearField();
    // Adding one for this match would overflow, so the combo has to stay where it is.
    board.perLevel.comboCount = INT32_MAX;
    Ceiling(C::BLUE);
    Bubble(3, 2, C::RED);
    Bubble(5, 2, C::RED);
    Shoot(4, 2, C::RED);
    EXPECT_EQ(board.perLevel.comboCount, INT32_MAX) << "a match on the longest combo keeps it";
}

TEST_F(MatchingTest, ScorePopupsNeedFreeEffects) {
    // The size of this pool is the point of the test: ten popups are one too few for a fall but
    // enough for a pop.
    SimplePool::Preload(Prefab::Of<Effect>(scene, "ADD_SCORE", EFFECT_ID::ADD_SCORE, 1.0f), 10, "ADD_SCORE");
    board.perLevel.comboCount = 0;
    board.AddScore(1, {1, 2}, C::ORANGE);  // a fall needs 11 free popups
    EXPECT_EQ(gameEvents.Count(EFFECT_ID::ADD_SCORE), 0);
    // The popup is dropped, but the points are not: a fall at combo 0 still reports 20.
    EXPECT_EQ(gameEvents.scores.back(), 20);
    board.AddScore(0, {1, 2}, C::ORANGE);
    ASSERT_EQ(gameEvents.Count(EFFECT_ID::ADD_SCORE), 1);
    EXPECT_EQ(gameEvents.effects.back().second, Vec2(1, 2));
    std::vector<Node*> shown = SimplePool::GetActiveInstances("ADD_SCORE");
    ASSERT_EQ(shown.size(), 1u);
    // The name of the popup ends in the points it shows, here 10 for a pop without a combo.
    EXPECT_EQ(shown[0]->Name(), "3_10");
    board.AddScore(2, {1, 2}, C::RED);
    // A type 2 popup appears 0.5 above the given position, while the pop's popup above was shown
    // exactly on it.
    EXPECT_EQ(gameEvents.effects.back().second, Vec2(1, 2.5f));
    shown = SimplePool::GetActiveInstances("ADD_SCORE");
    ASSERT_EQ(shown.size(), 2u);
    // The pool promises no order for its active instances, so the new popup may be either of the
    // two.
    EXPECT_TRUE(shown[0]->Name() == "6_100" || shown[1]->Name() == "6_100");
}

// The match raises the combo from 3 to 4 before anything is scored, so a pop gives 10 + 2 * 3 = 16
// and the fall 32. Scoring with the old combo would give 14 and 28.
TEST_F(MatchingTest, FourthMatchInARowScoresSixteenPerPopAndThirtyTwoPerFall) {
    Ceiling(C::BLUE);
    Bubble(3, 2, C::RED);
    Bubble(5, 2, C::RED);
    Bubble(4, 3, C::GREEN);  // hangs from the group only
    board.perLevel.comboCount = 3;
    Shoot(4, 2, C::RED);
    EXPECT_EQ(board.perLevel.comboCount, 4);
    EXPECT_TRUE(Empty(4, 3)) << "falls with the group";
    // Points arrive as the objects pop and land, not at the shot, so the scene must run long
    // enough for the three pops and the fall.
    RunFor(6.0);
    EXPECT_EQ(std::count(gameEvents.scores.begin(), gameEvents.scores.end(), 16), 3);
    EXPECT_EQ(std::count(gameEvents.scores.begin(), gameEvents.scores.end(), 32), 1);
}

// Calls ExplodeTile directly, with no shot around it, to show what a hit does to different kinds:
// the tree leaves a bubble of its colour, the magnet is counted, and the plane pops after the
// delay passed in.
TEST_F(MatchingTest, ExplodeTileByKind) {
    Ceiling(C::BLUE);
    Place(BUBBLE_TREE, 2, 3, C::GREEN);
    board.ExplodeTile(board.At(2, 3), 0.4f);
    ASSERT_NE(At(2, 3), nullptr);
    EXPECT_EQ(At(2, 3)->m_Id, BUBBLE);
    EXPECT_EQ(At(2, 3)->m_Color, C::GREEN);
    EXPECT_NEAR(static_cast<PopProbe*>(At(2, 3))->appearDelay, 0.4f, kEps);

    board.perLevel.magnetCount = 0;
    Place(BUBBLE_MAGNET, 8, 3, C::RED);
    board.ExplodeTile(board.At(8, 3), 0.2f);
    // The count stays at 1 because no shot follows here. A full shot brings it back to 0, as the
    // magnet test at the end shows.
    EXPECT_EQ(board.perLevel.magnetCount, 1);
    EXPECT_TRUE(Empty(8, 3));

    Place(BUBBLE_PLANE, 8, 5, C::RED);
    board.ExplodeTile(board.At(8, 5), 0.3f);
    EXPECT_TRUE(Empty(8, 5));
    ASSERT_NE(PopAt(8, 5), nullptr);
    EXPECT_NEAR(PopAt(8, 5)->delay, 0.3f, kEps);

    Place(DINO_BUBBLE_TRIANGLE, 5, 5);  // covers (5, 6) and (4, 6)
    // Hits a covered cell and not the one the object was placed at. The whole footprint must be
    // emptied, or the other cells would keep pointing to an object that has left.
    board.ExplodeTile(board.At(4, 6), 0.1f);
    for (auto [x, y] : {std::pair{5, 5}, {5, 6}, {4, 6}}) EXPECT_TRUE(Empty(x, y)) << x << "," << y;
    EXPECT_EQ(pops.back().id, DINO_BUBBLE_TRIANGLE);

    board.ExplodeTile(board.At(9, 9), 0.1f);  // an empty cell: nothing
}

class HitPointHexaTest : public MatchingTest {
protected:
    // The casts to HitPointProbe below are valid only because this pool hands out that type, with
    // two hit points.
    void PreloadOwnPools() override {
        SimplePool::Preload(Prefab::Of<HitPointProbe>(scene, "BUBBLE_HEXA", 2), kPoolSize, "BUBBLE_HEXA");
    }
};

// The two hits strike different cells of one object and draw on the same hit points. After the
// first the hexa still fills its cells, and the second frees the whole footprint at once.
TEST_F(HitPointHexaTest, HexaLosesAHitPerCellAndClearsItsFootprint) {
    Ceiling(C::BLUE);
    auto& hexa = static_cast<HitPointProbe&>(Place(BUBBLE_HEXA, 5, 4));
    board.ExplodeTile(board.At(6, 4), 0.1f);
    EXPECT_EQ(hexa.HitPoints(), 1);
    EXPECT_EQ(At(5, 4), &hexa);
    EXPECT_EQ(At(6, 4), &hexa);
    board.ExplodeTile(board.At(5, 3), 0.1f);
    EXPECT_TRUE(Empty(5, 4));
    for (CellXY c : Footprint(BUBBLE_HEXA, 5, 4)) EXPECT_TRUE(Empty(c.X, c.Y)) << c.X << "," << c.Y;
}

// Red is passed for all the kinds, but moss, cloud and stone must end up with NONE. If they kept
// the colour, colour matching could pick them up.
TEST_F(MatchingTest, SwapKeepsTheColourOnlyForColouredKinds) {
    struct Case {
        OBJECT_ID id;
        C expected;
    };
    for (const Case c : {Case{BUBBLE, C::RED}, Case{DINO_COLOR, C::RED}, Case{BUBBLE_PLANE, C::RED},
                         Case{MOSS, C::NONE}, Case{THUNDER_CLOUD, C::NONE}, Case{STONE, C::NONE}}) {
        SCOPED_TRACE(EnumName(c.id));
        ClearField();
        Ceiling(C::BLUE);
        BoardObject& old = Bubble(4, 2, C::GREEN);
        BoardObject& beside = Bubble(5, 2, C::GREEN);
        board.SwapObject(board.At(4, 2), c.id, C::RED, 0.25f);
        BoardObject* now = At(4, 2);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->m_Id, c.id);
        EXPECT_EQ(now->m_Color, c.expected);
        EXPECT_EQ(now->m_X, 4);
        EXPECT_EQ(now->m_Y, 2);
        EXPECT_EQ(now->Position().xy(), board.At(4, 2).Position);
        EXPECT_EQ(At(5, 2), &beside) << "only the one cell changes";
        EXPECT_FALSE(old.m_Destroyed) << "a replaced object is not destroyed";
        // Just past the swap delay of 0.25, after which the replaced object leaves the scene.
        RunFor(0.3);
        EXPECT_FALSE(old.ActiveInHierarchy());
    }
}

// Each special stands alone on an empty board, so the single recorded pop is its own and carries
// the given delay unchanged. Each round also leaves (4, 4) free for the next.
TEST_F(MatchingTest, DestroyAOEDispatchesEachSpecial) {
    for (const OBJECT_ID id : {BOMB_FIVE, BOMB_THREE, LIGHTING, METEOR, RAINBOW_THREE, FIRE_FLY_BUBBLE, BUBBLE_PLANE}) {
        SCOPED_TRACE(EnumName(id));
        pops.clear();
        Place(id, 4, 4);
        board.DestroyAOE(id, board.At(4, 4), 0.35f);
        EXPECT_TRUE(Empty(4, 4));
        ASSERT_EQ(pops.size(), 1u);
        EXPECT_NEAR(pops[0].delay, 0.35f, kEps);
    }
    BoardObject& bubble = Bubble(4, 4, C::RED);
    board.DestroyAOE(BUBBLE, board.At(4, 4), 0.1f);
    EXPECT_EQ(At(4, 4), &bubble) << "not a special: nothing";
}

// Count-down kinds and a dino that record what the board asks of them.
class CountdownProbe : public PopProbe, public HasCountdown {
public:
    explicit CountdownProbe(Scene& scene) : PopProbe(scene) {}
    // Clears the records but leaves count alone, so the test has to set it after the object is
    // placed.
    void Init() override {
        PopProbe::Init();
        countDowns = 0;
        lastMaxDelay = -1;
    }
    int32_t GetThunderCount() const override { return count; }
    void CountDown(Tile&, float maxDelay) override {
        ++countDowns;
        lastMaxDelay = maxDelay;
        // There is no lower limit here, so a probe at 0 goes to -1. Whether an object at 0 may
        // count down at all is for the board to decide.
        --count;
    }
    int32_t count = 0;
    int countDowns = 0;
    float lastMaxDelay = -1;
};

class DinoProbe : public PopProbe {
public:
    explicit DinoProbe(Scene& scene) : PopProbe(scene) {}
    void Init() override {
        PopProbe::Init();
        shown = hidden = 0;
    }
    void ShowWarningThunderCloud() override { ++shown; }
    void HideWarningThunderCloud() override { ++hidden; }
    int shown = 0, hidden = 0;
};

class CountdownTest : public MatchingTest {
protected:
    // Count-down objects and dinos are cast to their probe types in the tests, so their pools must
    // be filled with those probes.
    void PreloadOwnPools() override {
        for (const char* kind : {"THUNDER_CLOUD", "TORPEDO"})
            SimplePool::Preload(Prefab::Of<CountdownProbe>(scene, kind), kPoolSize, kind);
        SimplePool::Preload(Prefab::Of<DinoProbe>(scene, "DINO"), kPoolSize, "DINO");
    }
    // Use only with THUNDER_CLOUD and TORPEDO, the kinds this fixture preloads as CountdownProbe;
    // for another kind the cast would be invalid.
    CountdownProbe& Counter(OBJECT_ID id, int32_t x, int32_t y, int32_t count) {
        auto& c = static_cast<CountdownProbe&>(Place(id, x, y));
        c.count = count;
        return c;
    }
};

// A cloud counts down only in view and above 0, while a torpedo counts down even at 0. The visible
// cloud also warns the dino below it. When the level is lost the counting goes on, but no new
// warning is given.
TEST_F(CountdownTest, CloudsAndTorpedoesInViewCountDownAndWarn) {
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "level lost" : "playing");
        ClearField();
        board.boardHeightAvailable = 12;
        // After trimming, the available height is 4, so a view of 2 rows shows rows 2 and 3 and
        // leaves the cloud in row 1 outside.
        board.boardHeightViewSize = 2;  // once the empty rows are trimmed: rows 2 and 3
        board.perLevel.forceLose = lost;
        // Triggers and warning orders outlive a round, so the first round's warning would
        // otherwise be counted in the second.
        board.m_AnimWarningThunderCloud.ClearLastTriggers();
        board.perLevel.m_WarningOrders.clear();
        Ceiling(C::BLUE);
        board.RemoveFromBoard(9, 1);
        auto& hidden = Counter(THUNDER_CLOUD, 9, 1, 3);
        auto& cloud = Counter(THUNDER_CLOUD, 7, 2, 2);
        auto& dino = static_cast<DinoProbe&>(Place(DINO, 7, 3));  // below the cloud
        auto& spent = Counter(THUNDER_CLOUD, 8, 2, 0);
        auto& torpedo = Counter(TORPEDO, 9, 2, 0);
        Bubble(3, 2, C::RED);
        Bubble(5, 2, C::RED);
        Shoot(4, 2, C::RED);
        ASSERT_EQ(board.boardHeightAvailable, 4);
        EXPECT_EQ(hidden.countDowns, 0) << "out of view";
        EXPECT_EQ(cloud.countDowns, 1);
        EXPECT_NEAR(cloud.lastMaxDelay, board.perShot.maxDelay, kEps);
        // Makes sure that the comparisons with maxDelay use a delay that grew with distance and
        // not just the fixed part.
        EXPECT_GT(board.perShot.maxDelay, 0.1f);
        EXPECT_EQ(spent.countDowns, 0) << "a cloud at 0 waits";
        EXPECT_EQ(torpedo.countDowns, 1);
        EXPECT_NEAR(torpedo.lastMaxDelay, board.perShot.maxDelay, kEps);
        EXPECT_EQ(dino.hidden, 1);
        EXPECT_EQ(dino.shown, lost ? 0 : 1);
        const auto& triggers = board.m_AnimWarningThunderCloud.LastTriggers();
        EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "warning"), lost ? 0 : 1);
        EXPECT_EQ(board.perLevel.m_WarningOrders.size(), lost ? 0u : 1u);
    }
}

// Old warnings are hidden only when there are clouds to look at, so the dino gets no call here.
// The torpedo does not depend on that and counts even though the shot matches nothing.
TEST_F(CountdownTest, WithoutCloudsDinosKeepTheirWarningAndTorpedoesStillCount) {
    Ceiling(C::BLUE);
    auto& dino = static_cast<DinoProbe&>(Place(DINO, 1, 2));
    auto& torpedo = Counter(TORPEDO, 8, 2, 4);
    Shoot(4, 2, C::RED);
    EXPECT_EQ(dino.hidden, 0);
    EXPECT_EQ(torpedo.countDowns, 1);
}

// The red magnet is the third member of the group. Its pop raises the magnet count, and the shot
// must hand it on and return the count to 0.
TEST_F(MatchingTest, PoppedMagnetsAreHandedToTheCollection) {
    Ceiling(C::BLUE);
    Place(BUBBLE_MAGNET, 3, 2, C::RED);
    Bubble(5, 2, C::RED);
    Shoot(4, 2, C::RED);
    EXPECT_TRUE(Empty(3, 2));
    EXPECT_EQ(board.perLevel.magnetCount, 0);
}

}  // namespace
}  // namespace hexpop::test::resolve
