// hexpop: the game. Today it runs the game's start-up on the headless
// backend (level bundle, lives, object pools, profile on the durable
// settings store), lets the life clock run one frame, and reports what it
// found. The windowed front end joins with the SDL backend.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "board/LevelLibrary.h"
#include "board/LevelLayout.h"
#include "core/DebugLog.h"
#include "core/EventManager.h"
#include "flow/DefaultPools.h"
#include "flow/GameManager.h"
#include "flow/SimplePool.h"
#include "platform/MemorySettingsStore.h"
#include "platform/WallClock.h"
#include "platform/desktop/DataPaths.h"
#include "platform/desktop/SqliteSettingsStore.h"
#include "platform/desktop/ZipLevelBundle.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

struct Options {
    std::string bundle = hexpop::DefaultBundlePath();
    std::string settings = hexpop::SqliteSettingsStore::DefaultPath();
    bool debug = false;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--bundle" || a == "--settings") && i + 1 < argc) {
            (a == "--bundle" ? o.bundle : o.settings) = argv[++i];
        } else if (a == "--debug") {
            o.debug = true;
        } else {
            std::fprintf(stderr,
                         "usage: hexpop [--bundle PATH] [--settings PATH] [--debug]\n"
                         "  --bundle    level bundle (default %s)\n"
                         "  --settings  settings file (default %s)\n"
                         "  --debug     write the debug log to standard error\n",
                         hexpop::DefaultBundlePath().c_str(), hexpop::SqliteSettingsStore::DefaultPath().c_str());
            return a == "--help" || a == "-h";
        }
    }
    return true;
}

std::unique_ptr<hexpop::SettingsStore> OpenStore(const std::string& path) {
    std::string error;
    if (auto store = hexpop::SqliteSettingsStore::Open(path, &error)) return store;
    std::fprintf(stderr, "hexpop: settings unavailable (%s); progress of this run will not be kept\n",
                 error.c_str());
    return std::make_unique<hexpop::MemorySettingsStore>();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace hexpop;
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) return 0;
    GlobalConfig::isDebugMode = options.debug;

    HeadlessBackend backend;
    Scene& scene = backend.GetScene();
    auto store = OpenStore(options.settings);
    SystemWallClock clock;
    EventManager events;
    EventManager::SetCurrent(&events);
    int status = 0;
    {
        GameManager manager(scene, *store, clock, events);
        AddDefaultPools(manager, scene);
        std::string bundleError;
        manager.SetBundleOpener([&]() -> std::unique_ptr<LevelBundle> {
            return ZipLevelBundle::Open(options.bundle, &bundleError);
        });
        manager.Start();
        if (!manager.bundle) {
            std::fprintf(stderr, "hexpop: the level bundle failed to load: %s\n", bundleError.c_str());
            status = 1;
        } else {
            backend.RunFrames(1);
            const PlayerInfo& p = manager.m_PlayerInfo;
            LevelLibrary library(manager.bundle, nullptr,
                                 [](const std::string& m) { std::fprintf(stderr, "hexpop: %s\n", m.c_str()); });
            std::printf("hexpop: %zu levels in %s\n", manager.bundle->Names().size(), options.bundle.c_str());
            std::printf("profile: level %d reached, playing %d, %d coins\n", p.m_CurrentLevel,
                        p.m_PlayingLevel, p.m_Gold);
            std::printf("lives: %d (%s)\n", manager.GetCurrentLife(), manager.GetTimeToNextAddLife().c_str());
            if (auto map = library.GetMapInfo(p.m_PlayingLevel)) {
                std::printf("next level %d: %d moves, %zu placements, %d rows\n", p.m_PlayingLevel,
                            map->steps_num, map->bubbles.size(), RowsInUse(*map));
            }
            std::printf("pools: %d bubbles parked\n", SimplePool::GetInactiveCount("BUBBLE"));
        }
        SimplePool::Reset();
    }
    EventManager::SetCurrent(nullptr);
    return status;
}
