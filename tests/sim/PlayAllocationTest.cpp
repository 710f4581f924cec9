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
#include "platform/TempDir.h"
#include "platform/headless/HeadlessBackend.h"
#include "shooting/Gun.h"
#include "shooting/PlayerBubble.h"
#include "sim/SimSession.h"

namespace hexpop {
namespace {

// Twelve full rows of one colour.
std::string OneColourField() {
    std::string bubbles;
    for (int y = 1; y <= 12; ++y)
        for (int x = 0; x < (y % 2 == 1 ? 11 : 10); ++x)
            bubbles += std::string(bubbles.empty() ? "" : ",") + R"({"id":1,"x":)" + std::to_string(x) + R"(,"y":)" +
                       std::to_string(y) + "}";
    return R"({"steps_num":99,"target_scores":[100,200,300],"target_bubbles":{"type_4":1000},"bubbles":[)" + bubbles +
           "]}";
}

// Lands the loaded bubble under column 0 with the field's colour and runs
// eight seconds of play; the allocations that took on this thread.
uint64_t PlayCascade(SimSession& sim) {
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
    sim.Backend()->RunFrames(8 * 60);
    return ThreadAllocationCount() - before;
}

TEST(PlayAllocation, AWarmWholeFieldCascadeAllocatesNothing) {
    test::TempDir dir;
    test::WriteBytes(dir.Path() / "field.txt", OneColourField());
    SimSession sim{SimSession::Options{}};
    uint64_t allocations = 0;
    for (int round = 0; round < 2; ++round) {
        test::SendOk(sim, "load-file " + dir.File("field.txt"));
        sim.Backend()->RunFrames(30);
        allocations = PlayCascade(sim);
        const SimJson state = test::SendOk(sim, "state");
        EXPECT_LT(state["cells"].size(), 10u) << "the shot cleared the field";
    }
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
