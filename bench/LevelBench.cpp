// Reading levels: opening the zip bundle and parsing every level text of it
// through the level library, on a bundle of 3304 levels shaped like real
// ones (full rows of bubbles with specials, up to 60 rows).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GlobalConfig.h"
#include "core/Random.h"
#include "level/LevelLibrary.h"
#include "level/MapInfo.h"
#include "platform/desktop/ZipLevelBundle.h"

namespace hexpop {
namespace {

// Draws from the caller's generator, which runs on from level to level, so a level's text depends
// on the levels made before it.
std::string SyntheticLevel(Random& rng, int level) {
    MapInfo map;
    map.steps_num = 20 + level % 30;
    map.target_scores = std::vector<int32_t>{1000, 3000, 6000};
    map.id = 1;
    map.target_bubbles = {{"type_1", 3}};
    map.targets = map.target_bubbles;
    // Gives 10 to 59 rows: level 49 has 59, level 50 drops back to 10.
    const int rows = 10 + level % 50;
    for (int y = 1; y <= rows; ++y) {
        // Odd rows hold 11 bubbles and even rows 10, so 59 rows make 30 * 11 + 29 * 10 = 620
        // bubbles.
        const int width = (y % 2 == 1) ? 11 : 10;
        for (int x = 0; x < width; ++x) {
            const int roll = rng.Range(0, 100);
            // A roll of 40 draws a second number for the id, 90 gives 171 and 97 gives 102. Only
            // the first case draws again, so moving a threshold changes all that follows.
            const int id = roll < 85 ? rng.Range(0, 7) : roll < 95 ? 171 : 102;
            map.bubbles.push_back({id, x, y, false});
        }
    }
    return ToJson(map);
}

// Owns the temporary zip: the constructor writes it, the destructor deletes it. `bytes` sums the
// level texts before they are packed.
struct BundleFile {
    std::string path;
    std::size_t bytes = 0;
    BundleFile() {
        path = (std::filesystem::temp_directory_path() / "hexpop-bench-maps.zip").string();
        // A fixed seed gives the same levels on every run, which keeps timings comparable.
        Random rng(7);
        std::vector<std::pair<std::string, std::string>> entries;
        for (int level = 1; level <= GlobalConfig::MAX_LEVEL; ++level) {
            entries.emplace_back(LevelLibrary::AssetName(level), SyntheticLevel(rng, level));
            bytes += entries.back().second.size();
        }
        std::string error;
        if (!WriteZipBundle(path, entries, &error)) throw std::runtime_error(error);
    }
    ~BundleFile() { std::filesystem::remove(path); }
};

// Built on the first call and shared by both benchmarks, which call it ahead of their loops so
// that writing the zip is not timed; the file goes when the program exits.
BundleFile& Bundle() {
    static BundleFile file;
    return file;
}

void BM_ParseAllLevels(benchmark::State& state) {
    const std::string& path = Bundle().path;
    std::string error;
    auto bundle = ZipLevelBundle::Open(path, &error);
    // The library gets a bare pointer, so `bundle` is declared first and is destroyed after it.
    LevelLibrary library(bundle.get(), nullptr);
    std::size_t entries = 0;
    for (auto _ : state) {
        for (int level = 1; level <= GlobalConfig::MAX_LEVEL; ++level) {
            auto map = library.GetMapInfo(level);
            entries += map ? map->bubbles.size() : 0;
        }
    }
    benchmark::DoNotOptimize(entries);
    state.SetItemsProcessed(state.iterations() * GlobalConfig::MAX_LEVEL);
    // Rate with invert turns levels per second into seconds per level: 3304 levels in 33.04 ms
    // give 10 microseconds.
    state.counters["us_per_level"] = benchmark::Counter(double(state.iterations()) * GlobalConfig::MAX_LEVEL,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                        benchmark::Counter::OneK::kIs1000);
    state.counters["bundle_text_MB"] = double(Bundle().bytes) / 1e6;
}
BENCHMARK(BM_ParseAllLevels)->Unit(benchmark::kMillisecond);

void BM_OpenBundle(benchmark::State& state) {
    const std::string& path = Bundle().path;
    for (auto _ : state) {
        std::string error;
        // The bundle is destroyed at the end of each pass, so closing it is part of the time.
        auto bundle = ZipLevelBundle::Open(path, &error);
        benchmark::DoNotOptimize(bundle.get());
    }
}
BENCHMARK(BM_OpenBundle)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hexpop
