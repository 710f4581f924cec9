/*
 * Works out the game's folders and files from environment variables, with a compiled-in bundle
 * path as the fallback. It only builds strings and creates nothing on disk.
 */
#include "platform/desktop/DataPaths.h"

#include <cstdlib>
#include <filesystem>

#ifndef HEXPOP_DEFAULT_BUNDLE
#define HEXPOP_DEFAULT_BUNDLE "data/maps"
#endif

namespace hexpop {

namespace {

constexpr const char* kAppFolder = "hexpop";

// An unset variable and an empty one both come back empty, so callers treat them alike.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

std::string UserDataDir() {
    const std::string xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && std::filesystem::path(xdg).is_absolute()) {
        return (std::filesystem::path(xdg) / kAppFolder).string();
    }
    const std::string home = Env("HOME");
    if (!home.empty()) {
        return (std::filesystem::path(home) / ".local" / "share" / kAppFolder).string();
    }
    return std::string();
}

std::string AppDataDir() {
    const std::string dir = Env("HEXPOP_DATA_DIR");
    if (!dir.empty()) return dir;
    // Takes the parent of the compiled-in path, so "data/maps" gives "data". HEXPOP_BUNDLE has no
    // influence here.
    return std::filesystem::path(HEXPOP_DEFAULT_BUNDLE).parent_path().string();
}

std::string DefaultBundlePath() {
    const std::string bundle = Env("HEXPOP_BUNDLE");
    if (!bundle.empty()) return bundle;
    return HEXPOP_DEFAULT_BUNDLE;
}

}  // namespace hexpop
