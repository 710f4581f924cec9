// Every way the level flow starts a level begins from a scene where nothing
// of the previous level still runs: a shot of the old level is fired, and at
// once (while it flies, or just after it landed with its pops, falls and
// snap still under way) a level of another grid size starts. Run on the
// sanitizer build, a callback or timed sequence of the old level that reads
// its freed grid fails the test outright; one that still runs on the new
// level shows as a score, an effect, a sound or an object left over.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/Random.h"
#include "flow/GameScene.h"
#include "flow/GameServices.h"
#include "flow/PlayFixture.h"
#include "objects/BoardObject.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SimplePool.h"
#include "platform/WallClock.h"
#include "platform/headless/HeadlessBackend.h"
#include "shooting/PlayerBubble.h"
#include "support/RecordingEvents.h"
#include "support/SmallPools.h"

namespace hexpop {
namespace {

// Rows 1 to 8 of bubbles in pairs of columns of one colour: a shot of the
// first pair's colour under it pops a group of sixteen.
MapInfo PairsLevel() {
    MapInfo map;
    map.steps_num = 15;
    map.target_scores = std::vector<int32_t>{100, 200, 300};
    map.target_bubbles = TargetCounts{{"type_1", 1}};
    for (int32_t row = 1; row <= 8; ++row)
        for (int32_t column = 0; column < 10; ++column) map.bubbles.push_back({(column / 2) % 2, column, row});
    map.bubbles.push_back({136, 10, 1});
    return map;
}

// A rotating level: a grid 31 columns wide instead of 11.
MapInfo RotatingLevel() {
    MapInfo map;
    map.steps_num = 25;
    map.target_scores = std::vector<int32_t>{100, 200, 300};
    map.target_bubbles = TargetCounts{{"type_2", 1}};
    map.bubbles.push_back({174, 5, 5});
    for (int32_t column = 3; column <= 7; ++column) map.bubbles.push_back({column % 2, column, 4});
    return map;
}

class LevelStartTest : public test::PlayFixture {
protected:
    LevelStartTest() { m_Seed = 1; }

    void Start(int32_t level, const MapInfo& map) {
        game->controller->StartLevel(level, map, {});
        ASSERT_TRUE(backend.RunUntil([&] { return game->controller->IsPlaying(); }, 10.0));
    }

    // Fires the loaded bubble, as blue, along a straight path to cell (0, 9)
    // under the first pair of columns.
    void FireAtTheFirstPair() {
        Gun& gun = *game->gun;
        Tile& cell = game->board->At(0, 9);
        PlayerBubble* bubble = gun.playerBubble;
        ASSERT_NE(bubble, nullptr);
        bubble->m_Color = OBJECT_COLOR::BLUE;
        const Vec3 muzzle = gun.anchorDots->Position();
        gun.castList = {muzzle, Vec3{cell.Position, muzzle.z}};
        gun.castLength = Distance(muzzle.xy(), cell.Position);
        gun.Fire();
        bubble->snapTile = &cell;
    }

    int SoundsSince(std::size_t from, SoundName name) const {
        const auto& s = backend.Sounds();
        return static_cast<int>(std::count_if(s.begin() + static_cast<std::ptrdiff_t>(from), s.end(),
                                              [&](const auto& e) { return e.name == name; }));
    }

    // Board objects out of their pools that no cell of the board refers to.
    int StrayObjects() const {
        int stray = 0;
        for (const PoolBoardObjectModel& m : manager.m_PoolBoardObjects) {
            for (Node* n : SimplePool::GetActiveInstances(GameManager::GetPoolNameById(m.id))) {
                const auto* obj = static_cast<const BoardObject*>(n);
                const Tile* cell = game->board->TryAt(obj->m_X, obj->m_Y);
                stray += !cell || cell->BoardObject != obj;
            }
        }
        return stray;
    }
};

TEST_F(LevelStartTest, NothingOfTheLastLevelRunsOnInTheNext) {
    const MapInfo pairs = PairsLevel();
    const MapInfo rotating = RotatingLevel();
    struct Way {
        const char* name;
        std::function<void()> start;
        const MapInfo* next;
    };
    // The desktop game's replay and a retry start the same level again
    // through StartLevel; going home resets the board first.
    const Way ways[] = {
        {"next level", [&] { game->controller->StartLevel(21, rotating, {}); }, &rotating},
        {"retry", [&] { game->controller->StartLevel(20, pairs, {}); }, &pairs},
        {"home, then a level",
         [&] {
             game->board->Reset();
             backend.RunFrames(1);
             game->controller->StartLevel(21, rotating, {});
         },
         &rotating},
    };
    struct Moment {
        const char* name;
        std::function<bool()> reached;
        std::function<bool()> underWay;
    };
    const Moment moments[] = {
        {"in flight", [] { return true; }, [] { return PlayerBubble::FlyingCount() == 1; }},
        {"landed", [this] { return game->board->perLevel.shootCount == 1; },
         [] { return BoardObject::LeavingCount() > 0; }},
    };
    for (const Way& way : ways) {
        for (const Moment& moment : moments) {
            const std::string name = std::string(way.name) + ", " + moment.name;
            Start(20, pairs);
            FireAtTheFirstPair();
            backend.RunFrames(3);
            ASSERT_TRUE(backend.RunUntil(moment.reached, 2.0)) << name;
            ASSERT_TRUE(moment.underWay()) << name << ": the shot is still under way";

            way.start();
            events.effects.clear();
            events.scores.clear();
            const std::size_t sounds = backend.Sounds().size();
            ASSERT_TRUE(backend.RunUntil([&] { return game->controller->IsPlaying(); }, 10.0)) << name;
            backend.RunFor(3.0);

            EXPECT_EQ(game->board->perLevel.shootCount, 0) << name << ": the old shot never lands";
            EXPECT_EQ(game->uiOrder->m_Score, 0) << name;
            EXPECT_EQ(game->uiOrder->m_Moves, way.next->steps_num) << name;
            EXPECT_TRUE(events.scores.empty()) << name;
            EXPECT_TRUE(events.effects.empty()) << name;
            for (SoundName s : {SoundName::BubblePop, SoundName::BubbleImpact, SoundName::MouseBreak})
                EXPECT_EQ(SoundsSince(sounds, s), 0) << name << ": " << EnumName(s);
            EXPECT_EQ(BoardObject::LeavingCount(), 0) << name;
            EXPECT_EQ(StrayObjects(), 0) << name;
        }
    }
}

// The game manager's reward flyers are not the level's: a coin flying when a
// level starts still arrives and credits its coins.
TEST_F(LevelStartTest, RewardFlyersOutliveALevelStart) {
    Start(20, PairsLevel());
    const int32_t gold = manager.m_PlayerInfo.m_Gold;
    manager.FlyerCoinEffect(1, 7);
    backend.RunFrames(2);
    game->controller->StartLevel(21, RotatingLevel(), {});
    backend.RunFor(3.0);
    EXPECT_EQ(manager.m_PlayerInfo.m_Gold, gold + 7);
}

}  // namespace
}  // namespace hexpop
