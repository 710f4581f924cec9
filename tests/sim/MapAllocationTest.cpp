// Scrolling the home screen's map allocates nothing once warm: the wheel
// scrolls the bare map (menu bar only) up a long way and back, the pages
// recycling as they go, and neither the game's frames nor the view's
// frames with the popups over the map allocate on the game's thread the
// second time.
#include <gtest/gtest.h>

#include "SimReplies.h"
#include "core/AllocationCounter.h"
#include "flow/GameScene.h"
#include "platform/headless/HeadlessBackend.h"
#include "progress/ProgressMap.h"
#include "sim/SimSession.h"
#include "view/MapView.h"

namespace hexpop {
namespace {

// `frames` frames, each with a wheel step (`steps`) and the map drawn.
uint64_t WheelFrames(SimSession& sim, MapView& view, int frames, float steps) {
    GameScene& game = *sim.Game();
    const uint64_t before = ThreadAllocationCount();
    for (int i = 0; i < frames; ++i) {
        InputState wheel;
        wheel.wheel = steps;
        game.input = wheel;
        sim.Backend()->RunFrames(1);
        view.Build(*game.playScene->progressMap, 1080, 1920, 0, &game);
    }
    game.input = InputState{};
    return ThreadAllocationCount() - before;
}

TEST(MapAllocation, AWarmScrollOfTheHomeMapAllocatesNothing) {
    SimSession sim{SimSession::Options{}};
    test::SendOk(sim, "set key_first_time 1");
    test::SendOk(sim, "set key_daily_count 7");
    test::SendOk(sim, "start");
    test::SendOk(sim, "back");
    MapView view;
    const ProgressMap& map = *sim.Game()->playScene->progressMap;
    uint64_t allocations = 0;
    for (int round = 0; round < 2; ++round) {
        allocations = WheelFrames(sim, view, 600, 1) + WheelFrames(sim, view, 600, -1);
    }
    EXPECT_GT(map.Recycled(), 100) << "the pages recycled on the way";
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace hexpop
