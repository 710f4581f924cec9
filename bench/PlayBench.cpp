// Play on the headless backend: resolving one shot (Collised through
// CheckLinked) on full boards, game-logic time per frame during the
// heaviest cascade, heap allocations per frame during play, and scripted
// shots per second through hexpop-sim's session.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "AllocCounter.h"
#include "board/Board.h"
#include "core/Random.h"
#include "flow/GameScene.h"
#include "level/MapInfo.h"
#include "objects/BoardObject.h"
#include "platform/GameEvents.h"
#include "platform/headless/HeadlessBackend.h"
#include "shooting/Gun.h"
#include "shooting/PlayerBubble.h"
#include "sim/SimSession.h"

namespace hexpop {
namespace {

// A full field of the given colours (map ids 0..6), rows 1..rows.
MapInfo FullField(int rows, int colours, int seed, int moves) {
    MapInfo map;
    map.steps_num = moves;
    map.target_scores = std::vector<int32_t>{1000, 100000, 1000000};
    map.target_bubbles = {{"type_4", 1000}};
    Random rng(static_cast<uint64_t>(seed));
    for (int y = 1; y <= rows; ++y)
        for (int x = 0; x < (y % 2 == 1 ? 11 : 10); ++x)
            map.bubbles.push_back({colours == 1 ? 1 : rng.Range(0, colours), x, y, false});
    return map;
}

// A full rotating field: the centre dino and bubbles on every other cell
// of the 31 x 31 grid (coordinates relative to the centre at (15, 17)).
MapInfo FullRotating(int colours) {
    MapInfo map;
    map.steps_num = 999;
    map.target_scores = std::vector<int32_t>{1000, 100000, 1000000};
    map.target_bubbles = {{"type_2", 1}};
    Random rng(3);
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 31; ++x) {
            if (y % 2 == 0 && x == 30) continue;
            const bool centre = x == 15 && y == 17;
            map.bubbles.push_back({centre ? 174 : (colours == 1 ? 1 : rng.Range(0, colours)), x, y, false});
        }
    return map;
}

// A full field of 40 rows whose lowest ten rows hold twenty specials in
// columns 0 and 1, bombs and lightnings in turn: a shot landing under
// column 0 sets off a chain through all of them.
MapInfo SpecialsField() {
    MapInfo map = FullField(40, 5, 2, 999);
    int n = 0;
    for (BubbleInfo& b : map.bubbles)
        if (b.y > 30 && b.x <= 1) b.id = n++ % 2 == 0 ? 109 : 101;
    return map;
}

std::string WriteLevel(const MapInfo& map, const std::string& name) {
    const auto path = std::filesystem::temp_directory_path() / ("hexpop-bench-" + name + ".txt");
    std::ofstream(path) << ToJson(map);
    return path.string();
}

struct Session {
    SimSession sim{SimSession::Options{}};
    std::string file;
    explicit Session(std::string levelFile) : file(std::move(levelFile)) {}
    bool Load() { return sim.Execute("load-file " + file)->find("\"ok\":true") != std::string::npos; }
    Board& GetBoard() { return *sim.Game()->board; }
    Gun& GetGun() { return *sim.Game()->gun; }
};

// Takes the loaded bubble out of the shooter as a shot about to land on
// `cell` with `color`.
PlayerBubble* PrepareShot(Session& s, Tile& cell, OBJECT_COLOR color) {
    Gun& gun = s.GetGun();
    PlayerBubble* shot = gun.playerBubble;
    gun.playerBubble = nullptr;
    shot->SetParent(nullptr, true);
    shot->SetPosition(Vec3(cell.Position, 0));
    shot->m_Id = OBJECT_ID::BUBBLE;
    shot->m_Color = color;
    shot->snapTile = &cell;
    return shot;
}

// A free landing cell under the lowest row whose neighbours above hold a
// bubble; returns that bubble's colour.
Tile* LandingUnder(Board& b, OBJECT_COLOR& color) {
    const int row = b.boardHeightAvailable;
    for (int x = 0; x < b.boardWidth - 1; ++x) {
        Tile& t = b.At(x, row);
        for (const CellXY n : b.Neighbours(x, row)) {
            const Tile& above = b.At(n.X, n.Y);
            if (n.Y < row && b.IsOccupied(above)) {
                color = above.BoardObject->m_Color;
                return &t;
            }
        }
    }
    return nullptr;
}

// A free cell on the rotating cluster's lower right, touching it, with
// the colour of its first coloured neighbour.
Tile* LandingOnCluster(Board& b, OBJECT_COLOR& color) {
    for (int y = 30; y >= 0; --y)
        for (int x = 30; x >= 0; --x)
            if (!b.IsOccupied(b.At(x, y)) && b.CheckNearbyLink(b.At(x, y))) {
                color = b.GetNearbyColor(b.At(x, y));
                return &b.At(x, y);
            }
    return nullptr;
}

Tile* LandingCell(Board& b, bool rotating, OBJECT_COLOR& color) {
    return rotating ? LandingOnCluster(b, color) : LandingUnder(b, color);
}

void ResolveShot(benchmark::State& state, const MapInfo& map, const std::string& name, bool rotating) {
    Session s(WriteLevel(map, name));
    for (auto _ : state) {
        state.PauseTiming();
        if (!s.Load()) {
            state.SkipWithError("level did not load");
            break;
        }
        Board& b = s.GetBoard();
        OBJECT_COLOR color = OBJECT_COLOR::RED;
        Tile* cell = LandingCell(b, rotating, color);
        if (!cell) {
            state.SkipWithError("no landing cell");
            break;
        }
        PlayerBubble* shot = PrepareShot(s, *cell, color);
        // Half a second of play before the shot, as when a player aims: the
        // frames in between keep the board's objects as warm as in a game
        // (a reload alone would leave everything cold).
        s.sim.Backend()->RunFrames(30);
        state.ResumeTiming();
        b.Collised(shot);
    }
}

void BM_ShotFull11x99(benchmark::State& state) { ResolveShot(state, FullField(99, 5, 1, 999), "11x99", false); }
BENCHMARK(BM_ShotFull11x99)->Unit(benchmark::kMicrosecond)->Iterations(40);

void BM_ShotChainOfTwentySpecials(benchmark::State& state) { ResolveShot(state, SpecialsField(), "specials", false); }
BENCHMARK(BM_ShotChainOfTwentySpecials)->Unit(benchmark::kMicrosecond)->Iterations(40);

void BM_ShotFull31x31Rotating(benchmark::State& state) { ResolveShot(state, FullRotating(5), "31x31", true); }
BENCHMARK(BM_ShotFull31x31Rotating)->Unit(benchmark::kMicrosecond)->Iterations(40);

// The heaviest cascade a field of plain bubbles can give: one shot that
// matches the whole field. Measures every frame until the game waits for
// the player again; the first cascade warms the pools up.
void Cascade(benchmark::State& state, const MapInfo& map, const std::string& name, bool rotating) {
    Session s(WriteLevel(map, name));
    double worstMs = 0, totalMs = 0;
    uint64_t frames = 0, allocs = 0;
    for (int round = 0; round < 2; ++round) {
        if (!s.Load()) {
            state.SkipWithError("level did not load");
            return;
        }
        Board& b = s.GetBoard();
        OBJECT_COLOR color = OBJECT_COLOR::RED;
        Tile* cell = LandingCell(b, rotating, color);
        if (!cell) {
            state.SkipWithError("no landing cell");
            return;
        }
        PlayerBubble* shot = PrepareShot(s, *cell, OBJECT_COLOR::RED);
        HeadlessBackend* backend = s.sim.Backend();
        // Count what play allocates, not what the sim's recorder keeps.
        GameEvents* recorder = GameEvents::Current();
        s.sim.Services().SetGameEvents(nullptr);
        s.sim.Services().SetSoundPlayer(nullptr);
        b.Collised(shot);
        const uint64_t before = bench::AllocationCount();
        for (int f = 0; f < 60 * 8; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            backend->RunFrames(1);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            if (round == 1) {
                worstMs = std::max(worstMs, ms);
                totalMs += ms;
                ++frames;
            }
        }
        if (round == 1) allocs = bench::AllocationCount() - before;
        s.sim.Services().SetGameEvents(recorder);
        s.sim.Services().SetSoundPlayer(backend);
    }
    for (auto _ : state) benchmark::DoNotOptimize(frames);
    state.counters["worst_frame_ms"] = worstMs;
    state.counters["mean_frame_ms"] = frames ? totalMs / double(frames) : 0;
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0;
}

void BM_CascadeWhole11x99(benchmark::State& state) { Cascade(state, FullField(99, 1, 1, 999), "red11x99", false); }
BENCHMARK(BM_CascadeWhole11x99)->Iterations(1);

void BM_CascadeChainOfTwentySpecials(benchmark::State& state) { Cascade(state, SpecialsField(), "specials", false); }
BENCHMARK(BM_CascadeChainOfTwentySpecials)->Iterations(1);

void BM_CascadeWhole31x31Rotating(benchmark::State& state) { Cascade(state, FullRotating(1), "red31x31", true); }
BENCHMARK(BM_CascadeWhole31x31Rotating)->Iterations(1);

// Scripted play: `shoot` commands at a fan of angles through the sim's
// session, every frame simulated, reloading the level when it ends.
void BM_SimShotsPerSecond(benchmark::State& state) {
    Session s(WriteLevel(FullField(12, 4, 2, 60), "sim"));
    s.Load();
    int shots = 0;
    int angle = 0;
    for (auto _ : state) {
        const std::string reply = *s.sim.Execute("shoot " + std::to_string((angle++ * 37) % 140 - 70));
        if (reply.find("\"outcome\":\"playing\"") == std::string::npos) {
            state.PauseTiming();
            s.Load();
            state.ResumeTiming();
        }
        ++shots;
    }
    state.counters["shots_per_s"] = benchmark::Counter(shots, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimShotsPerSecond)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
}  // namespace hexpop
