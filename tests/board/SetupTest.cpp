/*
 * Plays small hand-made levels through Board::OnPlay and checks the board that results: grid size,
 * mode, placed objects, start colours, targets panel, camera and logged errors. Level() builds the
 * record, Play() keeps a copy and points the board at it, and OnPlay does the setup. Results are
 * read from the cells, from the count of bubbles missing in their pool, from the recorded hook
 * calls and from the captured errors. Playing again on the same board is part of several tests,
 * since objects must go back and per-level state must reset while the mode can carry over. What
 * depends on the opening scroll needs frames to run after Play().
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/BoardSetup.h"
#include "board/CameraScaler.h"
#include "board/LevelHooks.h"
#include "core/DebugLog.h"
#include "core/GlobalConfig.h"
#include "core/Random.h"
#include "flow/GameServices.h"
#include "flow/UIOrder.h"
#include "objects/BoardObject.h"
#include "objects/Bubble.h"
#include "platform/SimplePool.h"
#include "platform/headless/HeadlessBackend.h"
#include "shooting/Gun.h"

namespace hexpop {
namespace {

using C = OBJECT_COLOR;

// Counts the calls the board makes to its level hooks and keeps the character types in order, so a
// test can tell one call from a repeated one.
class RecordingHooks final : public LevelHooks {
public:
    void ShowPreplay() override { ++preplays; }
    void SetupCharacters(int32_t characterType) override { characters.push_back(characterType); }
    void HideIngameTutorial() override { ++tutorialHides; }

    int preplays = 0;
    int tutorialHides = 0;
    std::vector<int32_t> characters;
};

// The defaults give an ordinary level: the key type_1 selects GAME_MODE::DINO.
MapInfo Level(std::vector<BubbleInfo> entries, TargetCounts target = {{"type_1", 1}}, int32_t moves = 20) {
    MapInfo map;
    map.steps_num = moves;
    map.target_scores = std::vector<int32_t>{100, 200, 300};
    map.target_bubbles = std::move(target);
    map.bubbles = std::move(entries);
    return map;
}

class SetupTest : public ::testing::Test {
protected:
    // PlacedBubbles() subtracts from this number, so it must match the preloaded count and be
    // larger than the number of bubbles a test places.
    static constexpr int kBubbles = 200;
    static constexpr int kOthers = 20;

    void SetUp() override {
        // A fixed seed makes whatever the setup draws at random repeat from run to run.
        Random::Current().Seed(1);
        SimplePool::Preload(Prefab::Of<Bubble>(scene, "BUBBLE"), kBubbles, "BUBBLE");
        for (const char* kind : {"DINO", "DINO_ROTATE", "DINO_COLOR", "STONE", "BUBBLE_HEXA"}) {
            SimplePool::Preload(Prefab::Of<BoardObject>(scene, kind, std::string(kind)), kOthers, kind);
        }
        shootTutorial.SetParent(&gun);
        gun.shootTutorial = &shootTutorial;
        board.gun = &gun;
        board.uiOrder = &uiOrder;
        board.cameraScaler = &camera;
        board.hooks = &hooks;
        board.bottomWall = &bottomWall;
        // The link back lets the camera report the end of the opening scroll; without it the
        // pre-play popup would not follow.
        camera.board = &board;
    }

    void Play(const MapInfo& map, int32_t level = 5) {
        // The board holds just a pointer to the record, and callers pass temporaries. The copy
        // keeps the record alive after the call.
        m_Map = map;
        board.m_CurrentMapInfo = &m_Map;
        board.m_PlayingLevel = level;
        board.OnPlay(0, {});
    }

    // Null means either an empty cell or a cell outside the grid, so a test that needs to tell
    // them apart must also look at the errors.
    const BoardObject* ObjectAt(int32_t x, int32_t y) const {
        const Tile* t = board.TryAt(x, y);
        return t ? t->BoardObject : nullptr;
    }

    // Counts what has left the pool, which also reveals a bubble that was spawned but not put on a
    // cell.
    int PlacedBubbles() const { return kBubbles - SimplePool::GetInactiveCount("BUBBLE"); }

    // Both fragments must occur in the same message, so an entry's index and its cell cannot be
    // matched from two different errors.
    bool ErrorMentions(const std::string& a, const std::string& b) const {
        for (const std::string& e : errors) {
            if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
        }
        return false;
    }

    HeadlessBackend backend;
    Scene& scene = backend.GetScene();
    // Declared before the services because their log sink writes into it: it is built first and
    // destroyed last.
    std::vector<std::string> errors;
    GameServices services{{.sounds = &backend,
                           .logSink =
                               [this](DebugLog::Level level, std::string_view text) {
                                   if (level == DebugLog::Level::Error) errors.emplace_back(text);
                               },
                           .debugMode = true}};
    Board board{scene};
    CameraScaler camera{scene};
    Gun gun{scene, board};
    Node shootTutorial{scene, "shootTutorial"};
    UIOrder uiOrder{scene};
    Node bottomWall{scene, "Bot"};
    RecordingHooks hooks;

private:
    MapInfo m_Map;
};

TEST_F(SetupTest, RowsInUseAndSizesOfAnOrdinaryLevel) {
    struct Case {
        const char* name;
        std::vector<BubbleInfo> entries;
        int32_t rows;
    };
    // Rows count from 0, so a bubble at row 9 gives 10 rows, and a hexa there adds one more
    // because it reaches below its anchor. The last two cases hold the same entries in reverse
    // order and expect 8 and 7: the extra row of a hexa stays in the count when a lower bubble
    // follows it.
    const Case cases[] = {
        {"ordinary bubble lowest at row 9", {{0, 1, 1}, {0, 2, 9}}, 10},
        {"hexa anchor lowest at row 9", {{0, 1, 1}, {203, 4, 9}}, 11},
        {"hexa at 5 then bubble at 6", {{203, 4, 5}, {0, 1, 6}}, 8},
        {"bubble at 6 then hexa at 5", {{0, 1, 6}, {203, 4, 5}}, 7},
    };
    for (const Case& c : cases) {
        Play(Level(c.entries));
        EXPECT_EQ(board.boardHeightAvailable, c.rows) << c.name;
        EXPECT_EQ(board.boardWidth, 11) << c.name;
        EXPECT_EQ(board.boardHeightViewSize, 12) << c.name;
        EXPECT_EQ(board.GridWidth(), 11) << c.name;
        EXPECT_EQ(board.gameMode, GAME_MODE::DINO) << c.name;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(SetupTest, RowsInViewFollowTheScreenOffsetRoundingHalvesToEven) {
    struct Case {
        const char* name;
        float screenOffset;
        int32_t rowsInView;
    };
    // The rows added to 12 are the offset divided by twice offsetY, rounded: one offsetY gives 0.5
    // and rounds to 0, 1.1 gives 0.55 and rounds to 1, and 6 gives 3.
    const Case cases[] = {
        {"16:9", 0.0f, 12},
        {"exactly half a row rounds down to even", board.offsetY, 12},
        {"just over half a row", board.offsetY * 1.1f, 13},
        {"about three rows", board.offsetY * 6.0f, 15},
    };
    for (const Case& c : cases) {
        camera.screenOffset = c.screenOffset;
        Play(Level({{0, 1, 1}}));
        EXPECT_EQ(board.boardHeightViewSize, c.rowsInView) << c.name;
        // No frame has run since Play(), so this is the start position before any scrolling. It
        // lies half the screen offset lower, as the goal of a level that fits does.
        EXPECT_EQ(camera.Position(), Vec3(0.0f, board.cameraStartPos - c.screenOffset * 0.5f, -20.0f)) << c.name;
    }

    // This fit yields an offset of about 1.61, close to one whole row, hence 12 + 1.
    camera.FitScreen(1080, 2340, board.tileSize);
    Play(Level({{0, 1, 1}}));
    EXPECT_EQ(board.boardHeightViewSize, 13) << "19.5:9 screen";
}

TEST_F(SetupTest, StartColoursAndTheRandomColourBubble) {
    struct Case {
        const char* name;
        std::vector<BubbleInfo> entries;
        std::vector<OBJECT_COLOR> startColors;
        OBJECT_COLOR randomBubble;  // the colour of the map id 171 bubble at (2, 1)
    };
    // The first level lists GREEN once although id 3 occurs twice. With a single start colour the
    // random bubble has one possible result, so the check does not depend on the seed. Stones add
    // no start colour.
    const Case cases[] = {
        {"colours of 3, 13, 3", {{3, 1, 1}, {171, 2, 1}, {13, 3, 1}, {3, 4, 1}}, {C::GREEN}, C::GREEN},
        {"only stones", {{102, 1, 1}, {171, 2, 1}, {102, 3, 1}}, {}, C::BLUE},
    };
    for (const Case& c : cases) {
        Play(Level(c.entries));
        EXPECT_EQ(board.perLevel.startColors, c.startColors) << c.name;
        const BoardObject* random = ObjectAt(2, 1);
        ASSERT_NE(random, nullptr) << c.name;
        EXPECT_EQ(random->m_Id, OBJECT_ID::BUBBLE) << c.name;
        EXPECT_EQ(random->m_Color, c.randomBubble) << c.name;
    }
}

TEST_F(SetupTest, PlacesEveryEntryFromItsPoolUnderTheGroup) {
    // The fourth value of an entry is its is_invalid flag. That entry and the unknown id 999 are
    // skipped without an error, unlike entries that do not fit the grid.
    Play(Level({{5, 2, 1}, {102, 3, 1}, {131, 4, 1, true}, {999, 5, 1}, {203, 5, 3}}));

    const BoardObject* bubble = ObjectAt(2, 1);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->m_Id, OBJECT_ID::BUBBLE);
    EXPECT_EQ(bubble->m_Color, C::PINK);
    EXPECT_EQ(bubble->m_X, 2);
    EXPECT_EQ(bubble->m_Y, 1);
    EXPECT_EQ(bubble->Parent(), board.bubbleGroup.get());
    EXPECT_EQ(bubble->Position().xy(), board.At(2, 1).Position);
    // The pool name is what brings the object back to the right pool when the board is cleared.
    EXPECT_EQ(bubble->GetPoolMember()->myPool, "BUBBLE");
    ASSERT_NE(ObjectAt(3, 1), nullptr);
    EXPECT_EQ(ObjectAt(3, 1)->m_Id, OBJECT_ID::STONE);
    EXPECT_EQ(ObjectAt(4, 1), nullptr) << "an is_invalid entry places nothing";
    EXPECT_EQ(ObjectAt(5, 1), nullptr) << "an unknown map id places nothing";

    const BoardObject* hexa = ObjectAt(5, 3);
    ASSERT_NE(hexa, nullptr);
    // A hexa is one object shared by several cells, so each cell of its footprint must point to
    // the same instance.
    for (CellXY c : Footprint(OBJECT_ID::BUBBLE_HEXA, 5, 3)) EXPECT_EQ(ObjectAt(c.X, c.Y), hexa);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SetupTest, TargetsPanelGetsTheLevelsTargetMovesAndThresholds) {
    board.m_PlayingLevel = 9;
    Play(Level({{0, 1, 1}}, {{"type_3", 4}}, 17), 9);
    EXPECT_EQ(uiOrder.m_OrderId, OBJECT_ID::DINO_COLOR);
    EXPECT_EQ(uiOrder.m_OrderTarget, 4);
    EXPECT_EQ(uiOrder.m_Moves, 17);
    EXPECT_EQ(uiOrder.m_Scores, (std::array<int32_t, 3>{100, 200, 300}));
    EXPECT_EQ(uiOrder.m_LevelText, "Lvl.9") << "the level being played, not the highest unlocked";
    EXPECT_EQ(board.gameMode, GAME_MODE::DINO_COLOR);
}

TEST_F(SetupTest, RotatingLevel) {
    // The centre dino at (5, 3) shifts the layout by (10, 14).
    Play(Level({{174, 5, 3}, {0, 1, 1}, {0, 6, 40}}, {{"type_2", 1}}));

    EXPECT_EQ(board.gameMode, GAME_MODE::DINO_ROTATE);
    EXPECT_EQ(board.boardWidth, 31);
    EXPECT_EQ(board.boardHeightAvailable, 31);
    EXPECT_EQ(board.boardHeightViewSize, 31);
    // (5, 3) plus the shift of (10, 14) is (15, 17), the cell that sits on the rotation pivot. The
    // bubble from (1, 1) lands on (11, 15) in the same way.
    const BoardObject* centre = ObjectAt(15, 17);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->m_Id, OBJECT_ID::DINO_ROTATE);
    EXPECT_EQ(centre->m_X, 15);
    EXPECT_EQ(centre->m_Y, 17);
    ASSERT_NE(ObjectAt(11, 15), nullptr);
    EXPECT_EQ(ObjectAt(11, 15)->m_Id, OBJECT_ID::BUBBLE);
    EXPECT_FLOAT_EQ(board.At(15, 17).Position.x, Board::ROTATE_PIVOT.x);
    EXPECT_FLOAT_EQ(board.At(15, 17).Position.y, Board::ROTATE_PIVOT.y);
    // Row 40 + 14 = 54 lies beyond the 31 rows. The error names the shifted cell, but the entry by
    // its index in the level.
    EXPECT_EQ(ObjectAt(16, 54), nullptr) << "rows below the rotating field are outside it";
    EXPECT_TRUE(ErrorMentions("bubbles[2]", "(16, 54)"));

    EXPECT_EQ(hooks.preplays, 1) << "the pre-play popup comes without an opening scroll";
    EXPECT_TRUE(board.IsFirstScroll());
    EXPECT_FALSE(camera.scrolling);
    EXPECT_TRUE(bottomWall.ActiveSelf());
    // Frames run on to show that no scroll end brings up the popup a second time.
    backend.RunFor(1.0);
    EXPECT_EQ(hooks.preplays, 1);

    const BubbleInfo noCentre{0, 2, 2};
    Play(Level({noCentre}, {{"type_2", 1}}));
    EXPECT_NE(ObjectAt(12, 12), nullptr) << "without a centre dino the shift is (10, 10)";
}

TEST_F(SetupTest, ModeAndBottomWallFollowTheTargetKey) {
    struct Step {
        const char* name;
        TargetCounts target;
        GAME_MODE mode;
        bool bottomWall;
    };
    // The steps share one board and their order matters: the unknown key can keep the rotating
    // mode only because the step before has set it.
    const Step steps[] = {
        {"rotating", {{"type_2", 1}}, GAME_MODE::DINO_ROTATE, true},
        {"unknown key keeps the previous mode", {{"type_9", 1}}, GAME_MODE::DINO_ROTATE, true},
        {"dino after rotating", {{"type_1", 1}}, GAME_MODE::DINO, false},
        {"ruby", {{"type_4", 1}}, GAME_MODE::RUBY, false},
        {"last recognised key decides", {{"type_2", 1}, {"type_3", 1}}, GAME_MODE::DINO_COLOR, false},
    };
    for (const Step& s : steps) {
        // The same entries serve both grids: unshifted, (5, 3) and (1, 1) also fit the 11 columns
        // of the ordinary one.
        Play(Level({{174, 5, 3}, {0, 1, 1}}, s.target));
        EXPECT_EQ(board.gameMode, s.mode) << s.name;
        EXPECT_EQ(bottomWall.ActiveSelf(), s.bottomWall) << s.name;
        EXPECT_EQ(board.boardWidth, s.mode == GAME_MODE::DINO_ROTATE ? 31 : 11) << s.name;
    }
}

TEST_F(SetupTest, ShootingTutorialOnlyOnLevelOne) {
    for (const auto& [level, shown] : {std::pair{1, true}, std::pair{2, false}, std::pair{7, false}}) {
        Play(Level({{0, 1, 1}}), level);
        EXPECT_EQ(shootTutorial.ActiveSelf(), shown) << "level " << level;
    }
}

TEST_F(SetupTest, PlacementOutsideTheGridIsRejectedAndNamed) {
    // Indexes in the messages count from 0, so the entries at 0 and 6 are the good ones. The
    // second (1, 1) is refused because the first came earlier; the order of entries decides who
    // gets a cell.
    const MapInfo map = Level({
        {0, 1, 1},
        {0, 11, 2},   // column 11 of an 11-column grid
        {0, 3, 200},  // below the grid's 110 rows
        {203, 0, 3},  // hexa whose footprint reaches column -1
        {0, -4, 1},
        {0, 1, 1},  // the cell is already covered
        {0, 2, 1},
    });
    Play(map);

    EXPECT_EQ(PlacedBubbles(), 2) << "only the two entries that fit took a bubble from the pool";
    EXPECT_NE(ObjectAt(1, 1), nullptr);
    EXPECT_NE(ObjectAt(2, 1), nullptr);
    // A footprint is accepted or refused as a whole, so the cells of the hexa that are inside the
    // grid must stay empty too.
    EXPECT_EQ(ObjectAt(1, 3), nullptr) << "nothing of the rejected hexa is placed";
    EXPECT_TRUE(ErrorMentions("bubbles[1] (map id 0", "(11, 2)"));
    EXPECT_TRUE(ErrorMentions("bubbles[2] (map id 0", "(3, 200)"));
    EXPECT_TRUE(ErrorMentions("bubbles[3] (map id 203", "(-1, "));
    EXPECT_TRUE(ErrorMentions("bubbles[4] (map id 0", "(-4, 1)"));
    EXPECT_TRUE(ErrorMentions("bubbles[5] (map id 0", "already covered"));
    EXPECT_EQ(errors.size(), 5u);

    // The check without a board has to find the same five entries that the setup refused;
    // otherwise a level could pass it and still lose objects when played.
    const std::vector<std::string> problems = ValidateLayout(map, GAME_MODE::DINO);
    EXPECT_EQ(problems.size(), 5u);
    for (const char* entry : {"bubbles[1]", "bubbles[2]", "bubbles[3]", "bubbles[4]", "bubbles[5]"}) {
        bool named = false;
        for (const std::string& p : problems) named = named || p.find(entry) != std::string::npos;
        EXPECT_TRUE(named) << entry;
    }

    // A clean level leaves nothing behind from the bad one.
    Play(Level({{0, 1, 1}}));
    EXPECT_EQ(PlacedBubbles(), 1);
}

TEST_F(SetupTest, ValidateLayoutAcceptsWhatSetupPlaces) {
    // Entries at the edges: columns 0 and 10 are the outermost of 11, and the one in column 11 is
    // ignored because it is marked invalid.
    const MapInfo ordinary = Level({{0, 0, 1}, {0, 10, 99}, {203, 5, 98}, {0, 11, 3, true}});
    EXPECT_TRUE(ValidateLayout(ordinary, GAME_MODE::DINO).empty());
    // After the shift of (10, 14) the two bubbles are at (10, 14) and (20, 29), inside the 31 by
    // 31 field.
    const MapInfo rotating = Level({{174, 5, 3}, {0, 0, 0}, {0, 10, 15}}, {{"type_2", 1}});
    EXPECT_TRUE(ValidateLayout(rotating, GAME_MODE::DINO_ROTATE).empty());
    EXPECT_EQ(ValidateLayout(rotating, GAME_MODE::DINO).size(), 0u) << "unshifted it fits the ordinary grid too";
    // 25 + 10 = 35, past the last column, 30.
    const MapInfo tooFar = Level({{174, 5, 3}, {0, 25, 1}}, {{"type_2", 1}});
    EXPECT_EQ(ValidateLayout(tooFar, GAME_MODE::DINO_ROTATE).size(), 1u) << "column 35 after the shift";
}

TEST_F(SetupTest, PerLevelStateIsResetAndThePreviousLevelCleared) {
    Play(Level({{0, 1, 1}, {0, 2, 1}, {0, 3, 1}}));
    EXPECT_EQ(PlacedBubbles(), 3);
    // Every value touched here is made different from its reset state; otherwise the checks below
    // would pass without a reset.
    board.perLevel.comboCount = board.perLevel.moveLeftCount = board.perLevel.shootCount = board.perLevel.magnetCount =
        4;
    board.perLevel.forceLose = true;
    board.perLevel.ignoreColors = {C::RED};
    board.perLevel.timeCollectRemaining = 2;

    board.m_CurrentMapInfo = nullptr;
    MapInfo next = Level({{0, 4, 1}});
    board.m_CurrentMapInfo = &next;
    // Called directly and not through Play(), because this test also needs a character type and a
    // booster to be passed on.
    board.OnPlay(3, {BOOSTER_TYPE::PREBOOST1});

    EXPECT_EQ(PlacedBubbles(), 1) << "the previous level's objects went back to their pool";
    EXPECT_EQ(ObjectAt(1, 1), nullptr);
    // One sum covers the four counters, which were all set to 4 above and would give 16 if nothing
    // were reset.
    EXPECT_EQ(board.perLevel.comboCount + board.perLevel.moveLeftCount + board.perLevel.shootCount +
                  board.perLevel.magnetCount,
              0);
    EXPECT_FALSE(board.perLevel.forceLose);
    EXPECT_FALSE(board.IsFirstScroll());
    EXPECT_TRUE(board.perLevel.ignoreColors.empty());
    EXPECT_EQ(board.perLevel.timeCollectRemaining, 0.0f);
    EXPECT_EQ(board.perLevel.m_Preboosters, std::vector<BOOSTER_TYPE>{BOOSTER_TYPE::PREBOOST1});
    EXPECT_TRUE(gun.ActiveSelf());
    EXPECT_EQ(hooks.characters.back(), 3);
    // One call for each of the two levels played.
    EXPECT_EQ(hooks.tutorialHides, 2);
}

TEST_F(SetupTest, OpeningScrollEndsWithThePreplayPopupOnce) {
    // 20 rows in use, 12 in view: the goal is 8 rows up from the start.
    std::vector<BubbleInfo> entries;
    // One bubble in each of rows 1 to 19, so the lowest row index is 19 and 20 rows are in use.
    for (int32_t row = 1; row < 20; ++row) entries.push_back({0, 1, row});
    Play(Level(entries));
    ASSERT_EQ(board.boardHeightAvailable, 20);
    EXPECT_TRUE(camera.scrolling);
    EXPECT_EQ(hooks.preplays, 0);

    const float goal = board.cameraStartPos - board.offsetY * 8;
    // The popup is counted at the end of the scroll, which also covers the stretch in which the
    // camera is already close to the goal but still moving.
    ASSERT_TRUE(backend.RunUntil([&] { return !camera.scrolling; }, 10.0));
    EXPECT_EQ(hooks.preplays, 1);
    EXPECT_TRUE(board.IsFirstScroll());
    EXPECT_FLOAT_EQ(camera.Position().y, goal);

    // Reports a scroll end by hand, as scrolls later in the level do. IsFirstScroll() is already
    // true, so the popup must not come again.
    board.OnCameraScrollComplete();
    EXPECT_EQ(hooks.preplays, 1) << "later scroll ends do nothing";
}

TEST_F(SetupTest, ALevelThatFitsOnScreenBringsThePreplayPopupAtOnce) {
    Play(Level({{0, 1, 1}, {0, 1, 5}}));
    // Play() alone does not bring the popup: the scroll has no distance to cover, but its
    // completion is noticed in the next frame. A rotating level, which has no opening scroll,
    // shows it during the setup.
    EXPECT_EQ(hooks.preplays, 0);
    backend.RunFrames(1);
    EXPECT_EQ(hooks.preplays, 1);
}

TEST_F(SetupTest, WithoutALevelRecordNothingIsBuilt) {
    // With no record, setup has to stop after logging one error and before taking anything from
    // the pools.
    board.m_CurrentMapInfo = nullptr;
    board.OnPlay(0, {});
    EXPECT_EQ(PlacedBubbles(), 0);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace hexpop
