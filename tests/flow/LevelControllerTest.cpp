/*
 * Runs levels from the start to the result on a headless backend and checks what the controller
 * opens, plays and reports, and at which game time. GameServices routes the game events into
 * RecordingEvents and the sounds into the backend, where the tests read them afterwards. Most
 * tests call StartLevel, step the backend until IsPlaying and then trigger the case in question.
 * Times are compared with a tolerance of a frame or two, because a change is noticed only from one
 * frame to the next.
 */
#include "flow/LevelController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/Random.h"
#include "flow/GameScene.h"
#include "flow/GameServices.h"
#include "platform/GameEvents.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SimplePool.h"
#include "platform/WallClock.h"
#include "platform/headless/HeadlessBackend.h"
#include "shooting/PlayerBubble.h"
#include "support/SmallPools.h"

namespace hexpop {
namespace {

struct PopupEvent {
    std::string name;
    bool shown;
    double time;
    // Leaves out the time, so that expected lists can be written with 0 in its place; times are
    // checked separately through TimeOf.
    bool operator==(const PopupEvent& o) const { return name == o.name && shown == o.shown; }
};

class RecordingEvents final : public GameEvents {
public:
    explicit RecordingEvents(const Scene& scene) : m_Scene(scene) {}
    void OnEffect(EFFECT_ID, Vec2) override {}
    void OnScore(int) override {}
    void OnPopup(std::string_view name, bool shown) override {
        popups.push_back({std::string(name), shown, m_Scene.Time().time});
    }
    void OnAnalytics(std::string_view name, const std::vector<std::pair<std::string, std::string>>&) override {
        analytics.emplace_back(name);
    }

    // Game time of the last report of `name` being shown or hidden, or -1.
    double TimeOf(const std::string& name, bool shown) const {
        // Searches from the back, so that after several starts in one test the latest report
        // counts and not the first.
        for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
            if (it->name == name && it->shown == shown) return it->time;
        }
        return -1;
    }

    std::vector<PopupEvent> popups;
    std::vector<std::string> analytics;

private:
    const Scene& m_Scene;
};

// Rows 1 to `rows` of alternating red and blue bubbles.
MapInfo PlainLevel(int32_t rows, TargetCounts target = {{"type_1", 1}}) {
    MapInfo map;
    map.steps_num = 15;
    map.target_scores = std::vector<int32_t>{100, 200, 300};
    map.target_bubbles = std::move(target);
    for (int32_t row = 1; row <= rows; ++row) {
        // (row + column) % 2 shifts the pattern by one from row to row: row 1 begins 1, 0, 1 and
        // row 2 begins 0, 1, 0.
        for (int32_t column = 0; column < 10; ++column) map.bubbles.push_back({(row + column) % 2, column, row});
    }
    return map;
}

class LevelControllerTest : public ::testing::Test {
protected:
    static constexpr int32_t kPoolSize = 8;

    void SetUp() override {
        // Seeded before the pools and the scene are built, so that random choices made from here
        // on repeat in each run.
        Random::Current().Seed(1);
        test::AddSmallDefaultPools(manager, scene, kPoolSize);
        game = std::make_unique<GameScene>(scene, manager, GameScene::Options{});
    }

    LevelController& Controller() { return *game->controller; }
    Gun& Shooter() { return *game->gun; }
    double Now() { return backend.GetScene().Time().time; }

    // Counts over everything the backend has recorded so far, so a test that wants the sounds of
    // one step has to compare before and after.
    int SoundCount(SoundName name) const {
        const auto& s = backend.Sounds();
        return static_cast<int>(std::count_if(s.begin(), s.end(), [&](const auto& e) { return e.name == name; }));
    }

    // The order of these members matters. The scene belongs to the backend, `events` refers to the
    // scene, `services` points to `events` and the backend, and the manager takes the scene,
    // store, clock and event bus. Destruction runs backwards, so the game goes first, while
    // everything it was built on still exists.
    HeadlessBackend backend;
    Scene& scene = backend.GetScene();
    MemorySettingsStore store;
    // Starts from a fixed time, so that the real date has no influence on the tests.
    ManualWallClock clock{WallTime{std::chrono::hours(24 * 365 * 50)}};
    EventManager eventBus;
    RecordingEvents events{scene};
    GameServices services{{.gameEvents = &events, .sounds = &backend}};
    GameManager manager{scene, store, clock, eventBus};
    std::unique_ptr<GameScene> game;
};

TEST_F(LevelControllerTest, StartLevelRunsUntilTheShooterIsLoaded) {
    const MapInfo map = PlainLevel(3);
    // The call returns before the level can be played: number, board and map are set at once,
    // while the popups and the loading of the shooter take further frames.
    Controller().StartLevel(20, map, {});
    EXPECT_FALSE(Controller().IsPlaying());
    EXPECT_EQ(Controller().Level(), 20);
    EXPECT_EQ(game->board->m_PlayingLevel, 20);
    ASSERT_NE(Controller().CurrentMap(), nullptr);
    EXPECT_EQ(game->board->m_CurrentMapInfo, Controller().CurrentMap()) << "the board reads the controller's copy";

    ASSERT_TRUE(backend.RunUntil([&] { return Controller().IsPlaying(); }, 10.0));
    EXPECT_EQ(Controller().Popups(), std::vector<std::string>{"PopupIngame"});
    EXPECT_EQ(Controller().GetOutcome(), LevelController::Outcome::Playing);
    ASSERT_NE(Shooter().playerBubble, nullptr);
    EXPECT_EQ(Shooter().playerBubble->m_Id, OBJECT_ID::BUBBLE);
    const auto& colors = game->board->perLevel.startColors;
    // The colour is drawn at random, so the test only asks that it is one of the level's start
    // colours.
    EXPECT_NE(std::find(colors.begin(), colors.end(), Shooter().playerBubble->m_Color), colors.end());
    EXPECT_TRUE(Shooter().ActiveSelf());

    // The times here are placeholders that the comparison ignores. The preplay popup is shown and
    // hidden again, while PopupIngame is never reported hidden because it stays open during play.
    const std::vector<PopupEvent> expected{
        {"PopupIngame", true, 0}, {"PopupPreplay", true, 0}, {"PopupPreplay", false, 0}};
    EXPECT_EQ(events.popups, expected);
    EXPECT_NEAR(events.TimeOf("PopupPreplay", false) - events.TimeOf("PopupPreplay", true), Controller().m_PreplayTime,
                backend.FrameSeconds());
}

TEST_F(LevelControllerTest, PreplayWaitsForTheOpeningScroll) {
    const MapInfo tall = PlainLevel(25);
    Controller().StartLevel(20, tall, {});
    // After ten frames the camera is still scrolling through the tall level, so the preplay popup
    // must not be open yet.
    backend.RunFrames(10);
    EXPECT_EQ(Controller().Popups(), std::vector<std::string>{"PopupIngame"});
    EXPECT_TRUE(game->camera->scrolling);

    ASSERT_TRUE(backend.RunUntil([&] { return Controller().IsPlaying(); }, 20.0));
    EXPECT_GT(events.TimeOf("PopupPreplay", true), 1.0) << "13 rows of scroll at 5 units a second";
    EXPECT_TRUE(game->board->IsFirstScroll());
}

TEST_F(LevelControllerTest, RotatingLevelShowsThePreplayAtOnce) {
    MapInfo map = PlainLevel(2, {{"type_2", 1}});
    map.bubbles.push_back({174, 5, 5});
    Controller().StartLevel(20, map, {});
    // No frame has run since StartLevel, so the preplay popup was opened within the call itself,
    // without waiting for a scroll as the tall level does.
    EXPECT_EQ(Controller().Popups(), (std::vector<std::string>{"PopupIngame", "PopupPreplay"}));
    EXPECT_TRUE(game->wallBot->ActiveSelf());
    ASSERT_TRUE(backend.RunUntil([&] { return Controller().IsPlaying(); }, 10.0));
    EXPECT_EQ(Controller().Popups(), std::vector<std::string>{"PopupIngame"});
}

TEST_F(LevelControllerTest, TripleSwapLoadsHalfASecondLaterWithItsSound) {
    const MapInfo map = PlainLevel(3);
    Controller().StartLevel(20, map, {BOOSTER_TYPE::PREBOOST1});
    // TimeOf gives -1 until the popup has been reported hidden, so this waits for the close, from
    // which the half second is measured.
    ASSERT_TRUE(backend.RunUntil([&] { return events.TimeOf("PopupPreplay", false) >= 0; }, 10.0));
    const double closed = events.TimeOf("PopupPreplay", false);
    // At the moment of closing nothing is loaded and nothing has sounded; both come with the
    // delayed load.
    EXPECT_EQ(Shooter().playerBubble, nullptr);
    EXPECT_EQ(SoundCount(SoundName::Booster), 0);

    ASSERT_TRUE(backend.RunUntil([&] { return Controller().IsPlaying(); }, 10.0));
    // Allows two frames, since the close and the start of play may each be noticed up to a frame
    // late.
    EXPECT_NEAR(Now() - closed, 0.5, 2 * backend.FrameSeconds());
    EXPECT_EQ(SoundCount(SoundName::Booster), 1);
    EXPECT_TRUE(Shooter().IsThreeSlots());
}

TEST_F(LevelControllerTest, ResultPopupFollowsTheOutcome) {
    struct Case {
        const char* name;
        bool win;
        float delay;
        int32_t tokensInFlight;  // counted targets still flying to the panel
        GAME_MODE mode;
        double popupAfter;
        LevelController::Outcome outcome;
        const char* analytics;
    };
    // A loss waits 1.5 s more; tokens in flight make either wait 1 s + 1.3 s
    // (1.3 s in RUBY mode), then the token queue's remaining time + 1 s,
    // and then the loss no longer waits its own 1.5 s.
    const Case cases[] = {
        {"win", true, 0.4f, 0, GAME_MODE::DINO, 0.4, LevelController::Outcome::Won, "level_completed"},
        {"loss", false, 0.4f, 0, GAME_MODE::DINO, 1.9, LevelController::Outcome::Lost, "level_failed"},
        {"win, token flying", true, 0.4f, 1, GAME_MODE::DINO, 3.7, LevelController::Outcome::Won, "level_completed"},
        {"loss, tokens flying", false, 0.4f, 2, GAME_MODE::DINO, 3.7, LevelController::Outcome::Lost, "level_failed"},
        {"ruby loss, token flying", false, 0.4f, 1, GAME_MODE::RUBY, 2.7, LevelController::Outcome::Lost,
         "level_failed"},
    };
    // The expected times add up as follows: the plain loss is 0.4 + 1.5 = 1.9; a flying token
    // gives 0.4 + 1 + 1.3 + 1 = 3.7 for a win and a loss alike; and RUBY mode drops the first 1 s,
    // 0.4 + 1.3 + 1 = 2.7. The number of tokens makes no difference, as the case with two shows.
    for (const Case& c : cases) {
        const MapInfo map = PlainLevel(3);
        Controller().StartLevel(20, map, {});
        ASSERT_TRUE(backend.RunUntil([&] { return Controller().IsPlaying(); }, 10.0)) << c.name;
        // Clears what the start of the level reported, so that the list compared below holds the
        // result's report alone.
        events.analytics.clear();
        // Set after the level has started, so that the start cannot overwrite the mode of this
        // case.
        game->board->gameMode = c.mode;
        // Raises the counted progress without a token having arrived, which is how the controller
        // comes to see tokens in flight.
        game->uiOrder->m_OrderProgress += c.tokensInFlight;
        // With nothing left in the token queue, its share of the wait is 0 and the expected times
        // stay fixed.
        game->board->perLevel.timeCollectRemaining = 0;

        const double start = Now();
        Controller().ShowResult(c.win, c.delay);
        // The outcome is set within the call, while the popup waits for its delay, so code that
        // asks in between already gets the final answer.
        EXPECT_EQ(Controller().GetOutcome(), c.outcome) << c.name << ": decided at once";
        ASSERT_TRUE(backend.RunUntil(
            [&] {
                const auto& p = Controller().Popups();
                return std::find(p.begin(), p.end(), "PopupResult") != p.end();
            },
            10.0))
            << c.name;
        EXPECT_NEAR(Now() - start, c.popupAfter, 2 * backend.FrameSeconds()) << c.name;
        EXPECT_EQ(Controller().Popups(), (std::vector<std::string>{"PopupIngame", "PopupResult"})) << c.name;
        EXPECT_EQ(events.analytics, std::vector<std::string>{c.analytics}) << c.name;
    }
}

TEST_F(LevelControllerTest, WinAndLoseSequencesPlayTheirSounds) {
    Controller().StartWinSequence();
    EXPECT_EQ(Controller().GetOutcome(), LevelController::Outcome::Won);
    // Follows directly on the win, without a new level, and shows that the sequence started last
    // decides the outcome.
    Controller().StartLoseSequence();
    EXPECT_EQ(Controller().GetOutcome(), LevelController::Outcome::Lost);
    EXPECT_EQ(SoundCount(SoundName::Win), 1);
    EXPECT_EQ(SoundCount(SoundName::LoseDorothy), 1);
}

TEST_F(LevelControllerTest, StartingAgainDropsWhatThePreviousLevelLeft) {
    const MapInfo first = PlainLevel(3);
    Controller().StartLevel(20, first, {});
    ASSERT_TRUE(backend.RunUntil([&] { return Controller().IsPlaying(); }, 10.0));
    // Leaves a result popup due in 3 s, and the next level starts before that time is up.
    Controller().ShowResult(true, 3.0f);

    const MapInfo second = PlainLevel(2);
    Controller().StartLevel(21, second, {});
    EXPECT_EQ(Controller().GetOutcome(), LevelController::Outcome::Playing);
    EXPECT_EQ(Controller().Popups(), std::vector<std::string>{"PopupIngame"});
    EXPECT_EQ(Shooter().playerBubble, nullptr) << "the shooter is emptied between levels";
    ASSERT_TRUE(backend.RunUntil([&] { return Controller().IsPlaying(); }, 10.0));
    // Four seconds are longer than the 3 s the old result was waiting for, so it would have
    // appeared by now if the new start had not dropped it.
    backend.RunFor(4.0);
    EXPECT_EQ(Controller().Popups(), std::vector<std::string>{"PopupIngame"}) << "the old result never shows";

    // Restarting the level being played from the controller's own copy.
    Controller().StartLevel(21, *Controller().CurrentMap(), {});
    // The map passed in is the controller's own copy, the very one StartLevel stores into. It must
    // not be cleared before it has been read, or the bubbles would be gone and the counts would
    // differ.
    EXPECT_EQ(Controller().CurrentMap()->bubbles.size(), second.bubbles.size());
    ASSERT_TRUE(backend.RunUntil([&] { return Controller().IsPlaying(); }, 10.0));
}

TEST_F(LevelControllerTest, SceneIsWiredWithTheDefaultValues) {
    const Board& board = *game->board;
    EXPECT_EQ(board.gun, game->gun.get());
    EXPECT_EQ(board.uiOrder, game->uiOrder.get());
    EXPECT_EQ(board.cameraScaler, game->camera.get());
    EXPECT_EQ(board.hooks, game->controller.get());
    EXPECT_EQ(board.bottomWall, game->wallBot.get());
    EXPECT_EQ(board.m_PowerBooster2, &game->powerBooster2);
    EXPECT_EQ(game->camera->Position(), Vec3(0.0f, board.cameraStartPos, -20.0f));
    EXPECT_EQ(Shooter().Parent(), game->camera.get());
    // The shooter is a child of the camera, so its place on the board is the sum of the two start
    // positions. The camera stands at z = -20 and the shooter at 0, so its offset from the camera
    // has to make up for those 20.
    EXPECT_FLOAT_EQ(Shooter().Position().y, board.cameraStartPos + board.gunStartPos);
    EXPECT_FLOAT_EQ(Shooter().Position().z, 0.0f);
    ASSERT_NE(game->uiOrder->m_OrderImage, nullptr);
    const Vec2 image = game->uiOrder->m_OrderImage->Position().xy();
    EXPECT_LT(image.x, 0.0f);
    EXPECT_GT(image.y, board.cameraStartPos);

    // Runs over the enum values instead of a written list, so an effect inserted before
    // ENERGY_DOT_2 is expected to have a pool without a change here. The loop over the object ids
    // works the same way.
    for (int32_t i = 1; i <= ToInt(EFFECT_ID::ENERGY_DOT_2); ++i) {
        EXPECT_TRUE(SimplePool::HasPool(EnumName(static_cast<EFFECT_ID>(i)))) << i;
    }
    for (int32_t i = 1; i <= ToInt(OBJECT_ID::BUBBLE_PLANE); ++i) {
        const auto id = static_cast<OBJECT_ID>(i);
        // RUBY is left out, so this test makes no statement about a pool for it.
        if (id != OBJECT_ID::RUBY) {
            EXPECT_TRUE(SimplePool::HasPool(EnumName(id))) << EnumName(id);
        }
    }
    // Kinds that can be shot have a second pool under the prefixed name, apart from the pool of
    // the same kind on the board.
    for (OBJECT_ID id : {OBJECT_ID::BUBBLE, OBJECT_ID::BOMB_FIVE, OBJECT_ID::LIGHTING, OBJECT_ID::METEOR,
                         OBJECT_ID::BOOMERANG, OBJECT_ID::BUBBLE_PLANE}) {
        EXPECT_TRUE(SimplePool::HasPool("PlayerBubble" + EnumName(id))) << EnumName(id);
    }
}

TEST_F(LevelControllerTest, ShooterTakesTheFingerOnlyWithTheBarAloneOpen) {
    const MapInfo map = PlainLevel(3);
    Controller().StartLevel(20, map, {});
    ASSERT_TRUE(backend.RunUntil([&] { return Controller().IsPlaying(); }, 10.0));

    // Touches are simulated by writing the input state, and a frame has to run before the shooter
    // reacts to it.
    game->input.phase = TouchPhase::Began;
    game->input.screenPosition = {540, 1500};
    backend.RunFrames(1);
    EXPECT_TRUE(Shooter().IsLooking());

    // The finger stays down and goes on moving, so this checks that a popup over the bar ends an
    // aim already begun and does not just prevent a new one.
    Controller().OpenPopup("PopupPause");
    game->input.phase = TouchPhase::Moved;
    backend.RunFrames(1);
    EXPECT_FALSE(Shooter().IsLooking());

    // Leaving the level empties and parks the shooter.
    game->board->Reset();
    EXPECT_EQ(Shooter().playerBubble, nullptr);
    EXPECT_FALSE(Shooter().ActiveSelf());
}

TEST_F(LevelControllerTest, PopupsOpenOnceAndCloseOnce) {
    Controller().OpenPopup("PopupPause");
    Controller().OpenPopup("PopupPause");
    Controller().ClosePopup("PopupPause");
    Controller().ClosePopup("PopupPause");
    // One event for each direction: a repeated open or close must change nothing and must not be
    // reported again.
    const std::vector<PopupEvent> expected{{"PopupPause", true, 0}, {"PopupPause", false, 0}};
    EXPECT_EQ(events.popups, expected);
    EXPECT_TRUE(Controller().Popups().empty());
}

}  // namespace
}  // namespace hexpop
