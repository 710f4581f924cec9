// Pools and timed sequences during play: after warm-up neither spawning and
// despawning pooled nodes nor starting and resuming waits may allocate.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/AllocationCounter.h"
#include "core/Sequence.h"
#include "flow/GameServices.h"
#include "platform/FrameLoop.h"
#include "platform/Scene.h"
#include "platform/SimplePool.h"

namespace hexpop {
namespace {

constexpr int kCount = 10000;

void BM_PoolSpawnDespawn10k(benchmark::State& state) {
    Scene scene;
    const GameServices services;
    SimplePool::Preload(Prefab::Of<Node>(scene, "BUBBLE"), kCount, "BUBBLE");
    std::vector<Node*> out;
    // Reserved up front so that growth of this vector never counts as an allocation of the pool.
    out.reserve(kCount);
    auto cycle = [&] {
        // All nodes are spawned before the first goes back, so the pool has to hand out 10000 at
        // once and cannot get by on reusing one.
        for (int i = 0; i < kCount; ++i) out.push_back(SimplePool::Spawn("BUBBLE", {float(i % 11), 100, 0}));
        for (Node* n : out) SimplePool::Despawn(n);
        out.clear();
    };
    cycle();  // warm-up
    const uint64_t before = AllocationCount();
    for (auto _ : state) cycle();
    // The count is per cycle, not per node: one allocation in each Spawn would show as 10000.
    state.counters["allocs_per_cycle"] = double(AllocationCount() - before) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PoolSpawnDespawn10k)->Unit(benchmark::kMillisecond);

// The sequence holds a reference to `done`, so the counter must outlive it; the cycle below sees
// to that by running frames until each started sequence has added its one.
Sequence Pop(int& done, double delay) {
    co_await WaitForSeconds(delay);
    co_await WaitForFrame();
    ++done;
}

void BM_Resume10kWaits(benchmark::State& state) {
    Scene scene;
    FrameLoop loop(scene);
    std::vector<Node*> hosts;
    for (int i = 0; i < kCount; ++i) hosts.push_back(&scene.Create<Node>());
    int done = 0;
    auto cycle = [&] {
        done = 0;
        // Delays go from 0 to 0.18 s by i % 10 (host 13 waits 0.06 s), 1000 hosts to each, so the
        // wake-ups spread over several frames.
        for (int i = 0; i < kCount; ++i) hosts[i]->StartSequence(Pop(done, 0.02 * (i % 10)));
        while (done < kCount) loop.RunFrame(1.0f / 60.0f);
    };
    cycle();  // warm-up
    const uint64_t before = AllocationCount();
    for (auto _ : state) cycle();
    state.counters["allocs_per_cycle"] = double(AllocationCount() - before) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Resume10kWaits)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hexpop

BENCHMARK_MAIN();
