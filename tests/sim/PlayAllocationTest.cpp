// Play allocates nothing once warm, with the sim's recorder and the sound
// recording on as hexpop-sim runs: the same whole-field cascade is played
// twice and the second time its shot (Collised) and its frames must not
// allocate on the game's thread.
#include <gtest/gtest.h>

#include <string>

#include "SimReplies.h"
#include "board/Board.h"
#include "core/AllocationCounter.h"
#include "flow/GameScene.h"
#include "objects/BoardObject.h"
#include "objects/PoolNames.h"
#include "platform/SimplePool.h"
#include "platform/TempDir.h"
#include "platform/headless/HeadlessBackend.h"
#include "shooting/Gun.h"
#include "shooting/PlayerBubble.h"
#include "sim/SimSession.h"

namespace hexpop {
namespace {

// Twelve full rows of one colour, 99 moves. With a dino in the middle the
// level is won once the field is cleared; without, it goes on.
std::string OneColourField(bool withDino) {
    std::string bubbles;
    for (int y = 1; y <= 12; ++y)
        for (int x = 0; x < (y % 2 == 1 ? 11 : 10); ++x) {
            const int id = withDino && x == 5 && y == 6 ? 136 : 1;
            bubbles += std::string(bubbles.empty() ? "" : ",") + R"({"id":)" + std::to_string(id) + R"(,"x":)" +
                       std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}";
        }
    const std::string target = withDino ? R"({"type_1":1})" : R"({"type_4":1000})";
    return R"({"steps_num":99,"target_scores":[100,200,300],"target_bubbles":)" + target + R"(,"bubbles":[)" + bubbles +
           "]}";
}

// Lands the loaded bubble under column 0 with the field's colour and runs
// `seconds` of play; the allocations that took on this thread.
uint64_t PlayCascade(SimSession& sim, double seconds) {
    Board& board = *sim.Game()->board;
    Gun& gun = *sim.Game()->gun;
    Tile& cell = board.At(0, board.boardHeightAvailable);
    PlayerBubble* shot = gun.playerBubble;
    gun.playerBubble = nullptr;
    shot->SetParent(nullptr, true);
    shot->SetPosition(Vec3(cell.Position, 0));
    shot->m_Id = OBJECT_ID::BUBBLE;
    shot->m_Color = board.At(0, board.boardHeightAvailable - 1).BoardObject->m_Color;
    shot->snapTile = &cell;
    const uint64_t before = ThreadAllocationCount();
    board.Collised(shot);
    sim.Backend()->RunFor(seconds);
    return ThreadAllocationCount() - before;
}

TEST(PlayAllocation, AWarmWholeFieldCascadeAllocatesNothing) {
    test::TempDir dir;
    test::WriteBytes(dir.Path() / "field.txt", OneColourField(false));
    SimSession sim{SimSession::Options{}};
    uint64_t allocations = 0;
    for (int round = 0; round < 2; ++round) {
        test::SendOk(sim, "load-file " + dir.File("field.txt"));
        sim.Backend()->RunFrames(30);
        allocations = PlayCascade(sim, 8.0);
        const SimJson state = test::SendOk(sim, "state");
        EXPECT_LT(state["cells"].size(), 10u) << "the shot cleared the field";
    }
    EXPECT_EQ(allocations, 0u);
}

// A win with 98 moves left: the bonus bubbles (more in the air at once
// than the pool starts with) and the result, whose analytics event is a
// new entry of the sim's store, allocate nothing the second time.
TEST(PlayAllocation, AWinsMoveBonusAndResultAllocateNothing) {
    test::TempDir dir;
    test::WriteBytes(dir.Path() / "won.txt", OneColourField(true));
    SimSession sim{SimSession::Options{}};
    const std::string pool = EffectPoolName(EFFECT_ID::MOVE_LEFT);
    uint64_t allocations = 0;
    for (int round = 0; round < 2; ++round) {
        test::SendOk(sim, "load-file " + dir.File("won.txt"));
        sim.Backend()->RunFrames(30);
        const int made = SimplePool::GetCreatedCount(pool);
        allocations = PlayCascade(sim, 12.0);
        EXPECT_EQ(SimplePool::GetCreatedCount(pool), made) << "the level's start made room for the bonus";
        const SimJson state = test::SendOk(sim, "state");
        EXPECT_EQ(state["outcome"], "won");
        EXPECT_NE(state.dump().find("level_completed"), std::string::npos);
    }
    EXPECT_GT(SimplePool::GetPeakActive(pool), 40);
    EXPECT_EQ(allocations, 0u);
}

// The in-game bar refreshes its booster marks every frame without
// allocating: a level of the full flow waiting for its shot.
TEST(PlayAllocation, TheInGameBarAllocatesNothingOnceWarm) {
    SimSession sim{SimSession::Options{.bundlePath = HEXPOP_FLOW_BUNDLE}};
    for (const char* line : {"set key_first_time 1", "set key_daily_count 7", "set key_current_level 19",
                             "set key_boosterBOOST1 12", "start", "press PopupLevelInfo StartGame"})
        test::SendOk(sim, line);
    sim.Backend()->RunFrames(60);
    const uint64_t before = ThreadAllocationCount();
    sim.Backend()->RunFrames(120);
    EXPECT_EQ(ThreadAllocationCount() - before, 0u);
}

}  // namespace
}  // namespace hexpop
