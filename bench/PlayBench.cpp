// Play on the headless backend: resolving one shot (Collised through
// CheckLinked) on full boards, game-logic time per frame during the
// heaviest cascade, heap allocations per frame during play, and scripted
// shots per second through hexpop-sim's session.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/Board.h"
#include "core/AllocationCounter.h"
#include "core/Random.h"
#include "flow/GameScene.h"
#include "level/LevelChecks.h"
#include "level/LevelLayout.h"
#include "level/MapIds.h"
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

// A really full rotating field: the centre dino at (15, 17) and a bubble
// on every cell of the 31 x 31 grid that stays between the side walls
// (the game pops what touches them at load: on odd rows columns 10 and 20).
MapInfo FullRotating(int colours) {
    MapInfo map;
    map.steps_num = 999;
    map.target_scores = std::vector<int32_t>{1000, 100000, 1000000};
    map.target_bubbles = {{"type_2", 1}};
    map.bubbles.push_back({ROTATE_CENTER_MAP_ID, ROTATING_CENTER_X, ROTATING_CENTER_Y, false});
    std::set<std::pair<int, int>> taken{{ROTATING_CENTER_X, ROTATING_CENTER_Y}};
    for (const auto& [dx, dy] : FootprintOffsets(MapIdToObjectid(ROTATE_CENTER_MAP_ID), ROTATING_CENTER_Y & 1))
        taken.insert({ROTATING_CENTER_X + dx, ROTATING_CENTER_Y + dy});
    Random rng(3);
    for (int y = ROTATING_CENTER_Y - ROTATING_REACH_ROWS; y <= ROTATING_CENTER_Y + ROTATING_REACH_ROWS; ++y) {
        const int left = ROTATING_CENTER_X - ROTATING_REACH_COLUMNS + (y % 2 == 1 ? 1 : 0);
        const int right = ROTATING_CENTER_X + ROTATING_REACH_COLUMNS - 1;
        for (int x = left; x <= right; ++x)
            if (!taken.count({x, y})) map.bubbles.push_back({colours == 1 ? 1 : rng.Range(0, colours), x, y, false});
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

// Objects standing in the grid.
int PlacedCount(Board& b) {
    int n = 0;
    for (int y = 0; y < b.RowsInUse(); ++y)
        for (int x = 0; x < b.ColumnsInUse(); ++x) n += b.IsOccupied(b.At(x, y)) ? 1 : 0;
    return n;
}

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

bool IsPlainBubble(Board& b, CellXY c) {
    const Tile& t = b.At(c.X, c.Y);
    return b.IsOccupied(t) && t.BoardObject->m_Id == OBJECT_ID::BUBBLE;
}

bool SameColour(Board& b, CellXY c, OBJECT_COLOR color) {
    return IsPlainBubble(b, c) && b.At(c.X, c.Y).BoardObject->m_Color == color;
}

// The colour that pops at least three with a shot landing on the free
// `cell` (a neighbour of that colour with a neighbour of its colour), or
// nullopt.
std::optional<OBJECT_COLOR> PoppingColour(Board& b, const Tile& cell) {
    for (const CellXY n : b.Neighbours(cell.X, cell.Y)) {
        if (!IsPlainBubble(b, n)) continue;
        const OBJECT_COLOR color = b.At(n.X, n.Y).BoardObject->m_Color;
        for (const CellXY m : b.Neighbours(n.X, n.Y))
            if ((m.X != cell.X || m.Y != cell.Y) && SameColour(b, m, color)) return color;
    }
    return std::nullopt;
}

// The fields the benchmarks shoot into, and what their shot must do.
enum class Field {
    Plain,     // pops at least three
    Specials,  // sets off the chain of twenty specials
    Rotating,  // pops at least three and spins the field
};

int LeastCleared(Field field) { return field == Field::Specials ? 20 : 3; }

// Under column 0, touching the lowest special, with the colour above it.
Tile* LandingUnderColumnZero(Board& b, OBJECT_COLOR& color) {
    Tile& t = b.At(0, b.boardHeightAvailable);
    for (const CellXY n : b.Neighbours(0, b.boardHeightAvailable))
        if (b.IsOccupied(b.At(n.X, n.Y))) {
            color = b.At(n.X, n.Y).BoardObject->m_Color;
            return &t;
        }
    return nullptr;
}

// A free cell touching the field where a shot of the returned colour does
// what `field` asks: for a plain field under its lowest row, for the
// rotating field the lowest such cell that still lies above the shooter's
// lost-shot line.
Tile* LandingCell(Session& s, Field field, OBJECT_COLOR& color) {
    Board& b = s.GetBoard();
    if (field == Field::Specials) return LandingUnderColumnZero(b, color);
    const bool rotating = field == Field::Rotating;
    const float lostLine = s.GetGun().Position().y + 2.0f;
    const int lowest = rotating ? b.RowsInUse() - 1 : b.boardHeightAvailable;
    for (int y = lowest; y >= 0; --y)
        for (int x = 0; x < b.ColumnsInUse(); ++x) {
            Tile& t = b.At(x, y);
            if (b.IsOccupied(t) || (rotating && t.Position.y < lostLine)) continue;
            if (!rotating && y != lowest) continue;
            if (const std::optional<OBJECT_COLOR> c = PoppingColour(b, t)) {
                color = *c;
                return &t;
            }
        }
    return nullptr;
}

// A shot's outcome, checked once its cascade has run: it cleared what the
// field's shot must clear and, on the rotating field, the field spun.
struct ShotCheck {
    int placedBefore = 0;
    float angleBefore = 0;

    explicit ShotCheck(Board& b) : placedBefore(PlacedCount(b)), angleBefore(b.bubbleGroup->LocalRotation()) {}
    // An error text, or null when the shot did what the benchmark claims.
    const char* Failure(Board& b, Field field) const {
        if (Cleared(b) < LeastCleared(field)) return "the shot cleared less than it must";
        if (field == Field::Rotating && Spun(b) == 0) return "the rotating field did not spin";
        return nullptr;
    }
    int Cleared(Board& b) const { return placedBefore - PlacedCount(b); }
    float Spun(Board& b) const { return std::abs(b.bubbleGroup->LocalRotation() - angleBefore); }
};

// Loads the level, picks the landing cell and readies the shot; null (with
// the state told why) when the level cannot give the shot the benchmark
// claims.
PlayerBubble* ReadyShot(benchmark::State& state, Session& s, Field field, int fileCount) {
    if (!s.Load()) {
        state.SkipWithError("level did not load");
        return nullptr;
    }
    if (fileCount >= 0 && PlacedCount(s.GetBoard()) < fileCount) {
        state.SkipWithError("the field is not full: the level lost cells at load");
        return nullptr;
    }
    // Half a second of play before the shot, as when a player aims: the
    // frames in between keep the board's objects as warm as in a game (a
    // reload alone would leave everything cold).
    s.sim.Backend()->RunFrames(30);
    OBJECT_COLOR color = OBJECT_COLOR::RED;
    Tile* cell = LandingCell(s, field, color);
    if (!cell) {
        state.SkipWithError("no landing cell that pops");
        return nullptr;
    }
    return PrepareShot(s, *cell, color);
}

// Cells the level file fills (the centre dino covers more than its entry).
int FileCount(const MapInfo& map) { return static_cast<int>(map.bubbles.size()); }

void ResolveShot(benchmark::State& state, const MapInfo& map, const std::string& name, Field field) {
    Session s(WriteLevel(map, name));
    uint64_t allocs = 0;
    bool warm = false;
    double cleared = 0, spun = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PlayerBubble* shot = ReadyShot(state, s, field, FileCount(map));
        if (!shot) break;
        Board& b = s.GetBoard();
        const ShotCheck check(b);
        state.ResumeTiming();
        const uint64_t before = AllocationCount();
        b.Collised(shot);
        // The first shot of the run warms the pools up.
        allocs += warm ? AllocationCount() - before : 0;
        warm = true;
        state.PauseTiming();
        s.sim.Backend()->RunFor(3.0);
        if (const char* failure = check.Failure(b, field)) {
            state.SkipWithError(failure);
            break;
        }
        cleared += check.Cleared(b);
        spun += check.Spun(b);
        state.ResumeTiming();
    }
    const double shots = std::max<double>(1, double(state.iterations()));
    state.counters["cleared_per_shot"] = cleared / shots;
    if (field == Field::Rotating) state.counters["spun_deg_per_shot"] = spun / shots;
    state.counters["allocs_per_warm_shot"] = double(allocs) / std::max(1.0, shots - 1);
}

void BM_ShotFull11x99(benchmark::State& state) { ResolveShot(state, FullField(99, 5, 1, 999), "11x99", Field::Plain); }
BENCHMARK(BM_ShotFull11x99)->Unit(benchmark::kMicrosecond)->Iterations(40);

void BM_ShotChainOfTwentySpecials(benchmark::State& state) {
    ResolveShot(state, SpecialsField(), "specials", Field::Specials);
}
BENCHMARK(BM_ShotChainOfTwentySpecials)->Unit(benchmark::kMicrosecond)->Iterations(40);

void BM_ShotFull31x31Rotating(benchmark::State& state) {
    ResolveShot(state, FullRotating(5), "31x31", Field::Rotating);
}
BENCHMARK(BM_ShotFull31x31Rotating)->Unit(benchmark::kMicrosecond)->Iterations(40);

// The heaviest cascade a field of plain bubbles can give: one shot that
// matches the whole field. Measures every frame until the game waits for
// the player again, with the sim's recorder and the sound player on as
// hexpop-sim runs; the first cascade warms the pools and buffers up.
void Cascade(benchmark::State& state, const MapInfo& map, const std::string& name, Field field) {
    Session s(WriteLevel(map, name));
    double worstMs = 0, totalMs = 0;
    uint64_t frames = 0, allocs = 0, shotAllocs = 0;
    int popped = 0;
    float spun = 0;
    for (int round = 0; round < 2; ++round) {
        PlayerBubble* shot = ReadyShot(state, s, field, -1);
        if (!shot) return;
        Board& b = s.GetBoard();
        HeadlessBackend* backend = s.sim.Backend();
        const ShotCheck check(b);
        const uint64_t beforeShot = AllocationCount();
        b.Collised(shot);
        const uint64_t before = AllocationCount();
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
        if (const char* failure = check.Failure(b, field)) {
            state.SkipWithError(failure);
            return;
        }
        allocs = AllocationCount() - before;
        shotAllocs = before - beforeShot;
        popped = check.Cleared(b);
        spun = check.Spun(b);
        // The replies of a shot drain the record: so does the next load.
        s.sim.Execute("state");
    }
    for (auto _ : state) benchmark::DoNotOptimize(frames);
    state.counters["cleared"] = popped;
    if (field == Field::Rotating) state.counters["spun_deg"] = spun;
    state.counters["worst_frame_ms"] = worstMs;
    state.counters["mean_frame_ms"] = frames ? totalMs / double(frames) : 0;
    state.counters["allocs_in_collised"] = double(shotAllocs);
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0;
}

void BM_CascadeWhole11x99(benchmark::State& state) {
    Cascade(state, FullField(99, 1, 1, 999), "red11x99", Field::Plain);
}
BENCHMARK(BM_CascadeWhole11x99)->Iterations(1);

void BM_CascadeChainOfTwentySpecials(benchmark::State& state) {
    Cascade(state, SpecialsField(), "specials", Field::Specials);
}
BENCHMARK(BM_CascadeChainOfTwentySpecials)->Iterations(1);

void BM_CascadeWhole31x31Rotating(benchmark::State& state) {
    Cascade(state, FullRotating(1), "red31x31", Field::Rotating);
}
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

// The recorded level-500 game of the golden replays, replayed whole through
// the sim's session (seed, load, 30 shots and a swap), replies included.
// Only the shots the game plays count: the last ones are refused, as in the
// recording, once the level is over.
void BM_SimReplayLevel500(benchmark::State& state) {
    const std::string dir = std::string(HEXPOP_SOURCE_DIR) + "/tests/golden/";
    std::ifstream script(dir + "dino_500.sim");
    std::vector<std::string> lines;
    for (std::string line; std::getline(script, line);)
        lines.push_back(line.rfind("load-file ", 0) == 0 ? "load-file " + dir + line.substr(10) : line);
    SimSession sim{SimSession::Options{}};
    int64_t shots = 0;
    for (auto _ : state)
        for (const std::string& line : lines) {
            const std::optional<std::string> reply = sim.Execute(line);
            const bool played = reply && reply->find("\"ok\":true") != std::string::npos;
            shots += played && line.rfind("shoot", 0) == 0 ? 1 : 0;
        }
    if (shots == 0) state.SkipWithError("no shot of the level-500 script was played");
    state.counters["shots_per_s"] = benchmark::Counter(double(shots), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimReplayLevel500)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// One frame of a level waiting for the player's shot, nothing moving (the
// level-500 field after its opening).
void BM_IdleHeadlessFrameInLevel500(benchmark::State& state) {
    Session s(std::string(HEXPOP_SOURCE_DIR) + "/tests/golden/levels/level_500.txt");
    if (!s.Load()) {
        state.SkipWithError("level did not load");
        return;
    }
    HeadlessBackend* backend = s.sim.Backend();
    backend->RunFor(5.0);
    s.sim.Execute("state");
    const uint64_t before = AllocationCount();
    for (auto _ : state) backend->RunFrames(1);
    state.counters["allocs_per_frame"] = double(AllocationCount() - before) / double(state.iterations());
    state.counters["update_nodes"] = double(backend->GetScene().UpdateNodeCount());
}
BENCHMARK(BM_IdleHeadlessFrameInLevel500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hexpop
