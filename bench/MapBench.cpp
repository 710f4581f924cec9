// The level map scrolled from level 1 to the last level and back, a wheel
// step a frame, on the real frame loop: the time of a frame of the map's
// logic (scrolling, page recycling, the buttons' animations) and the heap
// allocations per frame after start-up, which must be none.
#include <benchmark/benchmark.h>

#include "core/AllocationCounter.h"
#include "core/GlobalConfig.h"
#include "flow/GameServices.h"
#include "platform/FrameLoop.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Scene.h"
#include "progress/PlayerInfo.h"
#include "progress/ProgressMap.h"

namespace hexpop {
namespace {

void BM_MapWheelToTheLastLevelAndBack(benchmark::State& state) {
    Scene scene;
    const GameServices services;
    FrameLoop loop(scene);
    MemorySettingsStore store;
    PlayerInfo profile(store);
    profile.Load();
    ProgressMap& map = scene.Create<ProgressMap>(profile);
    map.Refresh();
    const float top = ProgressMap::LevelPosition(GlobalConfig::MAX_LEVEL).y;
    int64_t frames = 0;
    auto tour = [&] {
        for (float direction : {1.0f, -1.0f}) {
            map.m_Input.wheel = direction * 4;
            for (int i = 0; i < 100000; ++i, ++frames) {
                loop.RunFrame(1.0f / 60.0f);
                if (direction > 0 ? map.CameraHeight() >= top : map.CameraHeight() <= 0) break;
            }
        }
        map.m_Input.wheel = 0;
    };
    tour();  // warm-up
    const int32_t recycledBefore = map.Recycled();
    const uint64_t before = AllocationCount();
    frames = 0;
    for (auto _ : state) tour();
    const double allocs = double(AllocationCount() - before);
    if (map.Recycled() == recycledBefore) state.SkipWithError("the tour recycled no page");
    state.counters["frames"] = double(frames) / double(state.iterations());
    state.counters["allocs_per_frame"] = allocs / double(frames);
    state.counters["pages_moved"] = double(map.Recycled() - recycledBefore) / double(state.iterations());
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_MapWheelToTheLastLevelAndBack)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace hexpop
